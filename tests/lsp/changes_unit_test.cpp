// The content changes of one didChange, made one after another: each range counts in the text
// the changes before it left, in the position encoding agreed on.
#include <random>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "documents.h"

namespace {

using rezurodizuvezuzozar::Lsp::applyChanges;
using rezurodizuvezuzozar::Lsp::Position;
using rezurodizuvezuzozar::Lsp::PositionEncoding;
using rezurodizuvezuzozar::Lsp::PositionMapper;

// Lines and characters count from zero and the end is exclusive. Equal start and end insert, an
// empty text removes. What a character is depends on the encoding of the case: a byte, a UTF-16
// unit or a code point.
struct Change
{
    int startLine;
    int startCharacter;
    int endLine;
    int endCharacter;
    QString text;
    // When true, the four numbers above are not looked at; the rows fill them with zeros.
    bool whole = false;  // the whole text, with no range
};

QJsonObject asJson(const Change &change)
{
    // The missing range is the whole difference between the two forms, so it must be left out here
    // and not sent as an empty one.
    if (change.whole)
        return QJsonObject{{QStringLiteral("text"), change.text}};
    const auto position = [](int line, int character) {
        return QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("character"), character}};
    };
    return QJsonObject{{QStringLiteral("range"),
                        QJsonObject{{QStringLiteral("start"), position(change.startLine, change.startCharacter)},
                                    {QStringLiteral("end"), position(change.endLine, change.endCharacter)}}},
                       {QStringLiteral("text"), change.text}};
}

// All changes go through one mapper in one call, as in one didChange. That way the lines the
// mapper knows must keep up with each edit, or the next range lands in the wrong place.
QString applied(const QString &text, const QVector<Change> &changes, PositionEncoding encoding)
{
    QJsonArray json;
    for (const Change &change : changes)
        json.append(asJson(change));
    PositionMapper mapper(text);
    QString problem;
    // Not ASSERT_TRUE, which needs a function that returns nothing. After a refusal the mapper's
    // text is still returned, and the caller's comparison says how it differs.
    EXPECT_TRUE(applyChanges(&mapper, json, encoding, &problem)) << qPrintable(problem);
    return mapper.text();
}

struct ChangesCase
{
    const char *name;
    PositionEncoding encoding;
    QString text;
    QVector<Change> changes;
    QString expected;
};

class Changes : public ::testing::TestWithParam<ChangesCase>
{
};

TEST_P(Changes, AreMadeOneAfterAnother)
{
    const ChangesCase &c = GetParam();
    EXPECT_EQ(applied(c.text, c.changes, c.encoding), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Changes,
    ::testing::Values(
        // Line 1 of the text the first change leaves is "ab"; of the original, "cd".
        ChangesCase{"ALineAddedMovesTheNextChange", PositionEncoding::Utf16, QStringLiteral("ab\ncd"),
                    {{0, 0, 0, 0, QStringLiteral("X\n")}, {1, 0, 1, 2, QStringLiteral("Z")}},
                    QStringLiteral("X\nZ\ncd")},
        ChangesCase{"ALineRemovedMovesTheNextChange", PositionEncoding::Utf16, QStringLiteral("a\nb\nc"),
                    {{0, 1, 1, 1, QString()}, {1, 0, 1, 1, QStringLiteral("C")}}, QStringLiteral("a\nC")},
        // As an editor sends the edits of several cursors: from the last to the first.
        ChangesCase{"CursorsFromTheEndOfALine", PositionEncoding::Utf16, QStringLiteral("a=1 b=2 c=3"),
                    {{0, 10, 0, 11, QStringLiteral("33")}, {0, 6, 0, 7, QStringLiteral("22")},
                     {0, 2, 0, 3, QStringLiteral("11")}},
                    QStringLiteral("a=11 b=22 c=33")},
        ChangesCase{"CursorsFromTheStartOfALine", PositionEncoding::Utf16, QStringLiteral("a=1 b=2 c=3"),
                    {{0, 2, 0, 3, QStringLiteral("11")}, {0, 7, 0, 8, QStringLiteral("22")},
                     {0, 12, 0, 13, QStringLiteral("33")}},
                    QStringLiteral("a=11 b=22 c=33")},
        // Removing what stands between "\r" and "\n" joins them into one line end.
        ChangesCase{"ACarriageReturnAndLineFeedJoined", PositionEncoding::Utf16, QStringLiteral("a\rx\nb"),
                    {{1, 0, 1, 1, QString()}, {1, 0, 1, 1, QStringLiteral("B")}}, QStringLiteral("a\r\nB")},
        ChangesCase{"ALineFeedAfterALoneCarriageReturn", PositionEncoding::Utf32, QStringLiteral("a\rb"),
                    {{1, 0, 1, 0, QStringLiteral("\n")}, {1, 0, 1, 1, QStringLiteral("B")}}, QStringLiteral("a\r\nB")},
        ChangesCase{"ACarriageReturnAndLineFeedParted", PositionEncoding::Utf16, QStringLiteral("a\r\nb"),
                    {{0, 1, 0, 1, QStringLiteral("\r")}, {1, 0, 1, 0, QStringLiteral("y")}, {2, 0, 2, 1, QStringLiteral("B")}},
                    QStringLiteral("a\ry\r\nB")},
        ChangesCase{"TheWholeTextBetweenRanges", PositionEncoding::Utf16, QStringLiteral("old"),
                    {{0, 0, 0, 3, QStringLiteral("older")}, {0, 0, 0, 0, QStringLiteral("new\ntext"), true},
                     {1, 0, 1, 4, QStringLiteral("line")}},
                    QStringLiteral("new\nline")},
        // U+1F600 is four UTF-8 bytes, two UTF-16 units, one code point; a position inside it
        // stands for its start.
        ChangesCase{"BytesAfterAPair", PositionEncoding::Utf8, QStringLiteral("\U0001F600a\U0001F600b"),
                    {{0, 9, 0, 10, QStringLiteral("B")}, {0, 2, 0, 5, QStringLiteral("A")}},
                    QStringLiteral("A\U0001F600B")},
        ChangesCase{"CodePointsAfterAPair", PositionEncoding::Utf32, QStringLiteral("\U0001F600a\U0001F600b"),
                    {{0, 1, 0, 2, QStringLiteral("A")}, {0, 3, 0, 4, QStringLiteral("B")}},
                    QStringLiteral("\U0001F600A\U0001F600B")},
        ChangesCase{"UnitsInsideAPair", PositionEncoding::Utf16, QStringLiteral("\U0001F600a"),
                    {{0, 1, 0, 1, QStringLiteral("x")}}, QStringLiteral("x\U0001F600a")}),
    CaseName());

// The same text as changing a copy of the whole text change by change, on random texts and
// changes of every kind: line ends of each style, pairs, wide characters, in each encoding.
TEST(Changes, GiveWhatChangingTheWholeTextEachTimeGives)
{
    // A fixed seed, and remainders instead of a standard distribution, whose results differ
    // between libraries: a failing round comes again on each run. One generator feeds the whole
    // test, so one more draw anywhere changes what follows it.
    std::mt19937 random(26);
    // "\r" and "\n" are pieces of their own besides "\r\n", so edits can join the two into one
    // line end or part them.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("\n"), QStringLiteral("\r"),
                                QStringLiteral("\r\n"), QStringLiteral("\u00e9"), QStringLiteral("\u4e2d"),
                                QStringLiteral("\U0001F600"), QStringLiteral(" ")};
    const auto someText = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += pieces.at(int(random() % pieces.size()));
        return text;
    };
    for (PositionEncoding encoding : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32}) {
        for (int round = 0; round < 200; ++round) {
            const QString original = someText(int(random() % 40));
            QString expected = original;
            QVector<Change> changes;
            for (int i = 0; i < 12; ++i) {
                // A mapper built anew from the whole text is the yardstick: it has no earlier
                // edits to have gone wrong on. The mapper under test sees the same edits without
                // being rebuilt by the test.
                const PositionMapper current(expected);
                const auto somePosition = [&] {
                    // Goes up to one line past the last, and the character to 11, often past the
                    // end of its line. Such positions must come to the same offset in both
                    // mappers.
                    const int line = int(random() % (current.lineCount() + 1));
                    return Position{line, int(random() % 12)};
                };
                Position start = somePosition();
                Position end = somePosition();
                // Ordered by offset and not by line and character, since a range that ends before
                // it starts is refused. Two positions past the end of one line may have the same
                // offset and stay as drawn, say 11 before 9.
                if (current.offsetAt(end, encoding) < current.offsetAt(start, encoding))
                    std::swap(start, end);
                const QString text = someText(int(random() % 4));
                // The positions go in as drawn, not brought back into the text, so applyChanges
                // has to do that itself.
                changes.append({start.line, start.character, end.line, end.character, text});
                const int from = current.offsetAt(start, encoding);
                // Offsets are indexes into the QString whatever the encoding, so the expected text
                // needs no conversion.
                expected.replace(from, current.offsetAt(end, encoding) - from, text);
            }
            // Twelve changes in one call, 200 rounds for each of the three encodings. An
            // assertion, so the first wrong round ends the test.
            ASSERT_EQ(applied(original, changes, encoding), expected) << "round " << round;
        }
    }
}

// All or nothing: the first change is sound and alone would give "xbc", but the text must still be
// "abc". The number in the message counts from zero, so "change 1" is the second.
TEST(Changes, ARangeThatEndsBeforeItStartsChangesNothing)
{
    PositionMapper mapper(QStringLiteral("abc"));
    const QJsonArray changes{asJson({0, 0, 0, 1, QStringLiteral("x")}), asJson({0, 2, 0, 1, QStringLiteral("y")})};
    QString problem;
    EXPECT_FALSE(applyChanges(&mapper, changes, PositionEncoding::Utf16, &problem));
    EXPECT_EQ(problem, QStringLiteral("change 1: its range ends before it starts"));
    EXPECT_EQ(mapper.text(), QStringLiteral("abc"));
}

} // namespace
