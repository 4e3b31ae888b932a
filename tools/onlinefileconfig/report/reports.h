// The check's findings as people and programs read them: text as compilers print it, JSON,
// and SARIF 2.1.0 for code-scanning services and editors.
#ifndef REZ_TOOLS_REPORTS_H
#define REZ_TOOLS_REPORTS_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "checker.h"
#include "rules.h"

namespace rezurodizuvezuzozar {

struct CheckedFile
{
    CheckedFile() = default;
    CheckedFile(const QString &name, const CheckResult &checked, const QString &failure = QString())
        : file(name), result(checked), error(failure)
    {
    }

    QString file;  // as the author named it, for messages
    CheckResult result;
    QString error; // why the file could not be read (then result is empty) or its fixes written
};

// The version of check's JSON report, which goes up with any change a script would notice.
constexpr int kJsonReportVersion = 2;

const char *severityName(Diagnostic::Severity severity);

// FILE:LINE:COLUMN: warning: message [rule] lines, then "3 warnings, 1 error in 2 files"
// (nothing when all is well); in colour with ANSI sequences when asked.
QString textReport(const QVector<CheckedFile> &files, bool colour);

// {"version": 2, "files": [...]}: per file its diagnostics and the table as the host reads it,
// or the error that kept it from being read.
QByteArray jsonReport(const QVector<CheckedFile> &files);

// One run of the tool with a result per diagnostic, and a tool execution notification per file
// that could not be read; columns count Unicode code points. The rules
// that fired are described from the rule table, with a link into documentation when its address
// is given.
QByteArray sarifReport(const QVector<CheckedFile> &files, const QString &toolVersion,
                       const QString &documentation = QString());

// One workflow command per diagnostic (::error, ::warning, ::notice for notes) and per file that
// could not be read, for GitHub's annotations.
QString githubReport(const QVector<CheckedFile> &files);
// Text escaped as GitHub's workflow commands take it: a message, and a property's value.
QString githubMessageText(const QString &text);
QString githubPropertyText(const QString &text);

// Where documentation, the address of the rules' page, describes a rule.
QString ruleDocumentationAddress(const QString &documentation, const Rule &rule);

// The rule table as a Markdown page: every rule with its explanation and both examples.
QString rulesMarkdown();
// One rule for a terminal: its id, severity, summary, explanation and examples.
QString ruleText(const Rule &rule);
// Every rule on a line: id, severity, whether it can be fixed, summary.
QString rulesList();
// {"version": 1, "rules": [{"id", "severity", "fixable", "summary", "explanation"}, ...]}, each
// with its "documentation" address when the rules' page has one.
QByteArray rulesJson(const QString &documentation);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_REPORTS_H
