// check --format=github: one workflow command per diagnostic, escaped as GitHub's runner reads
// it, so that no message or file name can end a property or the command early.
#include <gtest/gtest.h>

#include "casename.h"
#include "qtprinters.h"
#include "reports.h"

using namespace rezurodizuvezuzozar;

namespace {

struct EscapeCase
{
    const char *name;
    const char *text;
    const char *asMessage;
    const char *asProperty;
};

class GithubEscapes : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(GithubEscapes, AsTheRunnerUndoesThem)
{
    const EscapeCase &c = GetParam();
    EXPECT_EQ(githubMessageText(QString::fromUtf8(c.text)), QString::fromUtf8(c.asMessage));
    EXPECT_EQ(githubPropertyText(QString::fromUtf8(c.text)), QString::fromUtf8(c.asProperty));
}

INSTANTIATE_TEST_SUITE_P(
    Text, GithubEscapes,
    ::testing::Values(EscapeCase{"Plain", "res/a b.xml", "res/a b.xml", "res/a b.xml"},
                      // The percent sign first, so that the escapes after it stay as they are.
                      EscapeCase{"Percent", "100%0A", "100%250A", "100%250A"},
                      EscapeCase{"LineEnds", "a\r\nb", "a%0D%0Ab", "a%0D%0Ab"},
                      EscapeCase{"ColonAndComma", "C:\\x,y::z", "C:\\x,y::z", "C%3A\\x%2Cy%3A%3Az"},
                      EscapeCase{"NonAscii", "\xE2\x86\x92 \xC3\xA9", "\xE2\x86\x92 \xC3\xA9", "\xE2\x86\x92 \xC3\xA9"}),
    CaseName());

TEST(GithubReport, NamesEachFindingWithItsSeverityPlaceAndRule)
{
    CheckResult result;
    // Eight lines, the fifth with a character beyond the BMP first: columns count code points.
    QStringList text;
    for (int line = 1; line <= 8; ++line)
        text.append(QString(30, QLatin1Char('a')));
    text[4].prepend(QString::fromUtf8("\xF0\x9F\x98\x80"));
    result.text = text.join(QLatin1Char('\n'));
    result.lines = LineIndex(result.text);
    Diagnostic warning;
    warning.severity = Diagnostic::Warning;
    warning.rule = QStringLiteral("flag-text");
    warning.offset = result.lines.lineStart(5) + 18;  // after the pair and 16 more: column 18
    warning.message = QStringLiteral("50% \"no\"\nis true");
    warning.related.append({result.lines.lineStart(7) + 2, QStringLiteral("there, too")});
    Diagnostic note = warning;
    note.severity = Diagnostic::Note;
    note.related.clear();
    note.message = QStringLiteral("a note");
    result.diagnostics = {warning, note};
    const QVector<CheckedFile> files{CheckedFile(QStringLiteral("add,on:1/res/onlinefileconfig.xml"), result),
                                     CheckedFile(QStringLiteral("gone/res/onlinefileconfig.xml"), CheckResult(),
                                                 QStringLiteral("cannot read gone: no such file"))};
    EXPECT_EQ(githubReport(files),
              QStringLiteral("::warning file=add%2Con%3A1/res/onlinefileconfig.xml,line=5,col=18,title=flag-text::"
                             "50%25 \"no\"%0Ais true%0Aline 7, column 3: there, too\n"
                             "::notice file=add%2Con%3A1/res/onlinefileconfig.xml,line=5,col=18,title=flag-text::"
                             "a note\n"
                             "::error file=gone/res/onlinefileconfig.xml,title=onlinefileconfig::"
                             "cannot read gone: no such file\n"));
}

} // namespace
