// The nearest name: the cheap bounds before the edit distance leave every suggestion as the
// whole edit distance against every candidate gives it.
#include <algorithm>
#include <random>

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <gtest/gtest.h>

#include "casename.h"
#include "qtprinters.h"
#include "spelling.h"

using namespace rezurodizuvezuzozar;

namespace {

// The plain definition: the whole table for every pair, letter case aside, the single closest
// within a third of the name's length (two at least), none when two are as close.
int fullDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
        std::swap(previous, current);
    }
    return previous[b.size()];
}

QString plainNearest(const QString &name, const QStringList &candidates)
{
    QString best;
    bool tied = false;
    int bestDistance = std::max(2, int(name.size()) / 3) + 1;
    for (const QString &candidate : candidates) {
        const int distance = fullDistance(name.toLower(), candidate.toLower());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
            tied = false;
        } else if (distance == bestDistance && !best.isEmpty()) {
            tied = true;
        }
    }
    return tied ? QString() : best;
}

struct NearestCase
{
    const char *name;
    QString written;
    QStringList candidates;
    QString nearest;
};

class NearestTest : public ::testing::TestWithParam<NearestCase>
{
};

TEST_P(NearestTest, IsTheSingleClosest)
{
    const NearestCase &c = GetParam();
    EXPECT_EQ(NearestNames(c.candidates).nearestTo(c.written), c.nearest);
    EXPECT_EQ(plainNearest(c.written, c.candidates), c.nearest);
}

const QString kDoc = QStringLiteral(":/onlinefile/doc.svg");

INSTANTIATE_TEST_SUITE_P(
    Names, NearestTest,
    ::testing::Values(
        NearestCase{"OneLetterOff", QStringLiteral(":/onlinefile/dox.svg"),
                    {QStringLiteral(":/onlinefile/sheet.svg"), kDoc}, kDoc},
        NearestCase{"LetterCaseAside", QStringLiteral(":/ONLINEFILE/DOC.SVG"), {kDoc}, kDoc},
        NearestCase{"TwoAsCloseGiveNone", QStringLiteral(":/onlinefile/do.svg"),
                    {QStringLiteral(":/onlinefile/dog.svg"), kDoc}, QString()},
        NearestCase{"SpellingsApartOnlyInCaseTie", QStringLiteral(":/onlinefile/dox.svg"),
                    {QStringLiteral(":/onlinefile/Doc.svg"), kDoc}, QString()},
        NearestCase{"ACloserOneAfterATieWins", QStringLiteral(":/onlinefile/dcc.svg"),
                    {QStringLiteral(":/onlinefile/dxx.svg"), QStringLiteral(":/onlinefile/dyy.svg"), kDoc}, kDoc},
        NearestCase{"FarOnesAreNoSuggestion", QStringLiteral(":/onlinefile/doc.svg"),
                    {QStringLiteral(":/other/sheet.png")}, QString()},
        NearestCase{"LengthAloneWithinTheBound", QStringLiteral("abcdefghi"), {QStringLiteral("abcdefghiXYZ")},
                    QStringLiteral("abcdefghiXYZ")},
        NearestCase{"LengthOneBeyondTheBound", QStringLiteral("abcdefghi"), {QStringLiteral("abcdefghiWXYZ")}, QString()},
        NearestCase{"RepeatedLettersAtBothEnds", QStringLiteral("aaaa"), {QStringLiteral("aaaaaa")},
                    QStringLiteral("aaaaaa")},
        NearestCase{"LoweringThatChangesTheLength", QString(QChar(0x130)) + QStringLiteral("con.svg"),
                    {QStringLiteral("xcon.svg"), QStringLiteral("icon.svg")},
                    QStringLiteral("icon.svg")},
        NearestCase{"OutsideTheBasicPlane", QStringLiteral("\U0001F600doc"), {QStringLiteral("\U0001F601doc")},
                    QStringLiteral("\U0001F601doc")}),
    CaseName());

// Random names, many of them near each other, against the plain definition: whatever a bound
// prunes must be what the whole table would have dropped. Long ones share a stem, so that both
// sides of 64 characters are compared, the most one machine word holds a column of.
struct RandomCase
{
    const char *name;
    int stem;       // characters all names start with
    int longestTail;
    int rounds;
};

class NearestOnRandomNames : public ::testing::TestWithParam<RandomCase>
{
};

TEST_P(NearestOnRandomNames, AgreesWithTheWholeTable)
{
    const RandomCase &c = GetParam();
    std::mt19937 random(26);
    const QString stem = QStringLiteral(":/onlinefile/").repeated(5).left(c.stem);
    const auto randomName = [&](int length) {
        static const QString letters = QStringLiteral("abcAB/._\u00e9\u0130");
        QString name = stem;
        for (int i = 0; i < length; ++i)
            name += letters.at(int(random() % letters.size()));
        return name;
    };
    int suggested = 0;
    int asked = 0;
    for (int round = 0; round < c.rounds; ++round) {
        QStringList candidates;
        for (int i = 0; i < 40; ++i)
            candidates.append(randomName(1 + int(random() % c.longestTail)));
        const NearestNames nearest(candidates);
        for (int i = 0; i < 20; ++i, ++asked) {
            const QString name = randomName(int(random() % (c.longestTail + 1)));
            const QString expected = plainNearest(name, candidates);
            ASSERT_EQ(nearest.nearestTo(name), expected) << qPrintable(name);
            suggested += expected.isEmpty() ? 0 : 1;
        }
    }
    // Both outcomes were seen often, so that the comparison meant something.
    EXPECT_GT(suggested, asked / 10);
    EXPECT_LT(suggested, asked * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NearestOnRandomNames,
                         ::testing::Values(RandomCase{"Short", 0, 9, 100}, RandomCase{"AroundAWord", 56, 14, 15}),
                         CaseName());

} // namespace
