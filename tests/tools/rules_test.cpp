// The rule table holds: every rule fires on its own example, where its documentation says, and
// stays silent on the example beside it; silencing comments are checked like the rules.
#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "rccwriter.h"
#include "casename.h"
#include "checker.h"
#include "addonpaths.h"
#include "qtprinters.h"
#include "readfile.h"
#include "rules.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

// Splits a space-separated list from the rule table into names. A null list gives none, and
// skipped empty parts let two spaces in a row count as one, so a listed name can't itself hold a
// space.
QStringList filesOf(const char *list)
{
    return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The example's add-on, with its install folder when it names one.
class ExampleAddon
{
public:
    // Lays the example out on disk before the first check. A field left null leaves its part out,
    // so an example states only the files its rule looks at.
    explicit ExampleAddon(const RuleExample &example)
    {
        m_addon.writeConfig(QByteArray(example.config));
        // Built from a C string, so the bytes end at the first zero byte; a null pointer gives an
        // empty array.
        const QByteArray iconBytes(example.iconBytes);
        for (const QString &file : filesOf(example.resFiles)) {
            // The pointer is tested, not the bytes, so an example can ask for icon files of zero
            // length. Without iconBytes, addResFile chooses the content.
            if (example.iconBytes)
                writeFileAt(m_addon.resFolder() + QLatin1Char('/') + file, iconBytes);
            else
                m_addon.addResFile(file);
        }
        const QStringList bundled = filesOf(example.bundleFiles);
        if (!bundled.isEmpty() && example.iconBytes) {
            // The callback ignores the name it is asked for: each bundled icon gets the same
            // bytes.
            writeRes(QStringLiteral("icon.rcc"), RccWriter::bundleOf(bundled, RccWriter::qtHash, 0,
                                                                     [&iconBytes](const QString &) { return iconBytes; }));
        } else if (!bundled.isEmpty()) {
            writeRes(QStringLiteral("icon.rcc"), RccWriter::bundleOfIcons(bundled));
        }
        // Comes after the built bundle on purpose of order: raw bytes replace an icon.rcc written
        // just above, so they win when an example gives both.
        if (example.bundleBytes)
            writeRes(QStringLiteral("icon.rcc"), QByteArray(example.bundleBytes));
        if (example.qrc)
            writeRes(QStringLiteral("icon.qrc"), QByteArray(example.qrc));
        // Tested as a pointer too: an empty list still sets the install root but puts no file in
        // it, while null leaves the root empty.
        if (example.installFiles) {
            m_installRoot = m_install.path();
            for (const QString &file : filesOf(example.installFiles))
                touchFile(installedResFolder(m_installRoot) + QLatin1Char('/') + file);
        }
    }

    // Reads the config back from disk each time and changes nothing, so one add-on can be checked
    // repeatedly with different ignored rules.
    CheckResult check(const QStringList &ignored = QStringList()) const
    {
        return checkConfiguration(QByteArray(readConfig()), m_addon.folder(), m_installRoot, ignored);
    }

private:
    // WriteOnly truncates, so a second call with the same name replaces the first file's content.
    void writeRes(const QString &name, const QByteArray &content) const
    {
        QFile file(m_addon.resFolder() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QByteArray readConfig() const
    {
        return readFile(configFilePath(m_addon.folder()));
    }

    TestAddon m_addon;
    // Made on construction, even for examples without install files, and removed with this object,
    // so a check must run while the object lives.
    QTemporaryDir m_install;
    QString m_installRoot;
};

// Lists diagnostics for failure messages, one to a line, as in "3:7 [flag-text] message". The
// index must belong to the text in which the offsets were counted.
QString described(const QVector<Diagnostic> &diagnostics, const LineIndex &lines)
{
    QString text;
    for (const Diagnostic &diagnostic : diagnostics) {
        const TextPosition at = lines.position(diagnostic.offset);
        // Rule and message go in through one two-argument call, which fills both places in a
        // single pass. Chained calls would treat a "%1" inside the rule or message as another
        // place to fill.
        text += QStringLiteral("%1:%2 [%3] %4\n").arg(at.line).arg(at.column).arg(diagnostic.rule, diagnostic.message);
    }
    return text;
}

struct ExampleCase
{
    std::string name;
    // Points into the table of Rules::all(), which must stay in place from the making of the cases
    // until the last test has run.
    const Rule *rule;
    bool fires;
};

// Gives two cases for each rule. Test names may not hold a hyphen, so the words are joined with
// capitals: "flag-text" becomes FlagTextFires and FlagTextPasses.
std::vector<ExampleCase> everyExample()
{
    std::vector<ExampleCase> cases;
    for (const Rule &rule : Rules::all()) {
        std::string name;
        for (const QString &word : QString::fromLatin1(rule.name).split(QLatin1Char('-')))
            name += (word.left(1).toUpper() + word.mid(1)).toStdString();
        cases.push_back({name + "Fires", &rule, true});
        cases.push_back({name + "Passes", &rule, false});
    }
    return cases;
}

class RuleExamples : public ::testing::TestWithParam<ExampleCase>
{
};

// Looks only at findings of the rule under test; an example may set off other rules without
// failing here. A firing example must give exactly one finding, at the line and column in the
// table.
TEST_P(RuleExamples, FireExactlyWhereTheTableSays)
{
    const Rule &rule = *GetParam().rule;
#ifdef _WIN32
    if (rule.offWindowsOnly)
        GTEST_SKIP() << "a rule with nothing to tell on Windows";
#endif
    const RuleExample &example = GetParam().fires ? rule.fires : rule.passes;
    // The add-on is a temporary, and its install folder is gone when this statement ends. What
    // follows may use only what the result itself holds.
    const CheckResult result = ExampleAddon(example).check();
    QVector<Diagnostic> ofRule;
    for (const Diagnostic &diagnostic : result.diagnostics) {
        if (diagnostic.rule == QLatin1String(rule.name))
            ofRule.append(diagnostic);
    }
    if (!GetParam().fires) {
        EXPECT_TRUE(ofRule.isEmpty()) << qPrintable(described(ofRule, result.lines));
        return;
    }
    // Has to be an ASSERT: first() below needs an element. The message lists the findings of all
    // rules, to show what was reported instead.
    ASSERT_EQ(ofRule.size(), 1) << qPrintable(described(result.diagnostics, result.lines));
    const TextPosition at = result.lines.position(ofRule.first().offset);
    EXPECT_EQ(at.line, example.line) << qPrintable(described(ofRule, result.lines));
    EXPECT_EQ(at.column, example.column) << qPrintable(described(ofRule, result.lines));
    // Checked both ways: a fixable rule must bring a fix, and a rule not marked fixable must not.
    EXPECT_EQ(ofRule.first().fix.isValid(), rule.fixable) << qPrintable(described(ofRule, result.lines));
    // Only what follows from another finding is told in a lower severity than the rule's own.
    EXPECT_TRUE(ofRule.first().severity == rule.severity || ofRule.first().severity == Diagnostic::Note);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, RuleExamples, ::testing::ValuesIn(everyExample()), CaseName());

// Only an example where the rule fires has anything for --ignore to silence.
std::vector<ExampleCase> everyFiringExample()
{
    std::vector<ExampleCase> cases = everyExample();
    // remove_if moves the kept cases to the front in their order and returns their end; erase then
    // cuts off the leftovers.
    cases.erase(std::remove_if(cases.begin(), cases.end(), [](const ExampleCase &c) { return !c.fires; }),
                cases.end());
    return cases;
}

// Shares the parameter type of RuleExamples but has its own suite name, so it can be given firing
// cases alone and does not run the tests of its base again.
class FiringExamples : public RuleExamples
{
};

int findingsOf(const Rule &rule, const CheckResult &result)
{
    return int(std::count_if(result.diagnostics.cbegin(), result.diagnostics.cend(),
                             [&rule](const Diagnostic &d) { return d.rule == QLatin1String(rule.name); }));
}

TEST_P(FiringExamples, AreSilencedByIgnore)
{
    const Rule &rule = *GetParam().rule;
#ifdef _WIN32
    if (rule.offWindowsOnly)
        GTEST_SKIP() << "a rule with nothing to tell on Windows";
#endif
    // One add-on serves both checks, so the ignored name is the only difference between them.
    const ExampleAddon addon(rule.fires);
    // Without this, an example that finds nothing would pass the next check too.
    ASSERT_GT(findingsOf(rule, addon.check()), 0) << "nothing to silence";
    EXPECT_EQ(findingsOf(rule, addon.check({QLatin1String(rule.name)})), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FiringExamples, ::testing::ValuesIn(everyFiringExample()), CaseName());

TEST(RuleTable, NamesEachRuleOnceInTheOrderOfItsIds)
{
    QStringList names;
    for (int i = 0; i < Rules::all().size(); ++i) {
        const Rule &rule = Rules::all().at(i);
        // An id must equal its rule's position in the table, so a rule added in the middle needs
        // its id at the same place in the enumeration.
        EXPECT_EQ(int(rule.id), i) << rule.name;
        EXPECT_FALSE(names.contains(QLatin1String(rule.name))) << rule.name;
        names.append(QLatin1String(rule.name));
        // Compares addresses: find must return the table's own entry, not a copy.
        EXPECT_EQ(Rules::find(QLatin1String(rule.name)), &rule);
        EXPECT_GT(qstrlen(rule.summary), 0u);
        EXPECT_GT(qstrlen(rule.explanation), qstrlen(rule.summary));
    }
    // One letter short of "flag-text": find matches exactly and leaves guessing to nearestName.
    EXPECT_EQ(Rules::find(QStringLiteral("flag-txt")), nullptr);
}

struct Misspelling
{
    const char *name;
    const char *written;
    const char *nearest;  // empty: none is close enough to offer
};

class RuleSpelling : public ::testing::TestWithParam<Misspelling>
{
};

TEST_P(RuleSpelling, OffersTheNearestRule)
{
    EXPECT_EQ(Rules::nearestName(QLatin1String(GetParam().written)), QLatin1String(GetParam().nearest));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RuleSpelling,
    ::testing::Values(Misspelling{"DroppedLetter", "flag-txt", "flag-text"},
                      Misspelling{"LetterCase", "Missing-Icon", "missing-icon"},
                      Misspelling{"SwappedLetters", "empyt-flag", "empty-flag"},
                      Misspelling{"NothingClose", "frobnicate", ""}), CaseName());

// Comments that silence rules, where they stand and what they name.
struct SilencingCase
{
    const char *name;
    QByteArray config;
    // Compared as a whole list, so a finding too many, one missing or two swapped all fail the
    // case.
    QStringList rules;  // of the diagnostics left, in file order
};

class Silencing : public ::testing::TestWithParam<SilencingCase>
{
};

TEST_P(Silencing, LeavesTheseDiagnostics)
{
    const TestAddon addon;
    addon.writeConfig(GetParam().config);
    const CheckResult result = checkConfiguration(GetParam().config, addon.folder());
    QStringList rules;
    for (const Diagnostic &diagnostic : result.diagnostics)
        rules.append(diagnostic.rule);
    EXPECT_EQ(rules, GetParam().rules) << qPrintable(described(result.diagnostics, result.lines));
}

// A comment before an entry covers that entry alone, so in ForOneEntryOnly the finding of b
// remains; a comment above the root covers the file. Names are parted by commas or spaces and
// judged one by one: in OneOfTwoNamesUnused, flag-text silences its finding while empty-flag meets
// none and is reported. After the last entry or inside one, a comment silences nothing, and its
// own report follows that of the earlier entry.
INSTANTIATE_TEST_SUITE_P(
    Comments, Silencing,
    ::testing::Values(
        SilencingCase{"ForOneEntryOnly",
                      configWith("<!-- onlinefileconfig-ignore: flag-text -->\n<a allowShare=\"no\"/>\n"
                                 "<b allowShare=\"no\"/>"),
                      {QStringLiteral("flag-text")}},
        SilencingCase{"ForTheFile",
                      "<!-- onlinefileconfig-ignore: flag-text -->\n<r><t><a allowShare=\"no\"/><b allowShare=\"no\"/>"
                      "</t></r>",
                      {}},
        SilencingCase{"SeveralRulesInOneComment",
                      configWith("<!-- onlinefileconfig-ignore: flag-text, empty-flag -->\n"
                                 "<a allowShare=\"no\" allowCopy=\"\"/>"),
                      {}},
        SilencingCase{"OneOfTwoNamesUnused",
                      configWith("<!-- onlinefileconfig-ignore: flag-text empty-flag -->\n<a allowShare=\"no\"/>"),
                      {QStringLiteral("unused-suppression")}},
        SilencingCase{"AfterTheLastEntry",
                      configWith("<a allowShare=\"no\"/>\n<!-- onlinefileconfig-ignore: flag-text -->"),
                      {QStringLiteral("flag-text"), QStringLiteral("unused-suppression")}},
        SilencingCase{"InsideAnEntry",
                      configWith("<a allowShare=\"no\"><!-- onlinefileconfig-ignore: flag-text --></a>"),
                      {QStringLiteral("flag-text"), QStringLiteral("unused-suppression")}},
        SilencingCase{"UnknownRuleInAnEntryComment",
                      configWith("<!-- onlinefileconfig-ignore: flag-txt -->\n<a allowShare=\"no\"/>"),
                      {QStringLiteral("unknown-rule"), QStringLiteral("flag-text")}},
        SilencingCase{"AnUnknownRuleSilencesNothingAndIsNotUnused",
                      "<!-- onlinefileconfig-ignore: frobnicate -->\n<r><t><a/></t></r>",
                      {QStringLiteral("unknown-rule")}}), CaseName());

TEST(Silencing, UnknownRuleOffersTheNearestAsItsFix)
{
    const QByteArray config = "<!-- onlinefileconfig-ignore: flag-txt -->\n<r><t><a allowShare=\"no\"/></t></r>";
    const TestAddon addon;
    const CheckResult result = checkConfiguration(config, addon.folder());
    ASSERT_FALSE(result.diagnostics.isEmpty());
    // The comment stands before the entry, so its finding comes first, ahead of the one for
    // allowShare.
    const Diagnostic &unknown = result.diagnostics.first();
    EXPECT_EQ(unknown.rule, QStringLiteral("unknown-rule"));
    EXPECT_EQ(unknown.fix.replacement, QStringLiteral("flag-text"));
    // The fix must cover the misspelt name alone, not the whole comment. Its offset and length
    // count in result.text, not in the bytes of config.
    EXPECT_EQ(result.text.mid(unknown.fix.offset, unknown.fix.length), QStringLiteral("flag-txt"));
}

} // namespace
