// check's findings as GitHub's workflow commands, which a workflow's log turns into annotations
// on the lines of the pull request: ::warning file=F,line=L,col=C,title=RULE::MESSAGE.
#include <QtCore/QDir>
#include <QtCore/QStringList>

#include "reports.h"

namespace rezurodizuvezuzozar {

namespace {

const char *commandOf(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Error:
        return "error";
    case Diagnostic::Warning:
        return "warning";
    case Diagnostic::Note:
        break;
    }
    return "notice";
}

QString property(const char *name, const QString &value)
{
    return QLatin1String(name) + QLatin1Char('=') + githubPropertyText(value);
}

QString command(const char *name, const QStringList &properties, const QString &message)
{
    return QStringLiteral("::%1 %2::%3\n")
        .arg(QLatin1String(name), properties.join(QLatin1Char(',')), githubMessageText(message));
}

// The message with the places that explain it, as the text report's note lines say them.
QString messageOf(const Diagnostic &diagnostic, const LineIndex &lines)
{
    QString message = diagnostic.message;
    for (const RelatedPlace &place : diagnostic.related) {
        const TextPosition at = lines.position(place.offset);
        message += QStringLiteral("\nline %1, column %2: %3").arg(at.line).arg(at.column).arg(place.message);
    }
    return message;
}

QString annotation(const QString &file, const Diagnostic &diagnostic, const LineIndex &lines)
{
    const TextPosition at = lines.position(diagnostic.offset);
    const QStringList properties{property("file", file), property("line", QString::number(at.line)),
                                 property("col", QString::number(at.column)), property("title", diagnostic.rule)};
    return command(commandOf(diagnostic.severity), properties, messageOf(diagnostic, lines));
}

} // namespace

// The escapes GitHub's runner undoes: in a message %, CR and LF; in a property also : and ,,
// which end a property otherwise.
QString githubMessageText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return escaped;
}

QString githubPropertyText(const QString &text)
{
    QString escaped = githubMessageText(text);
    escaped.replace(QLatin1Char(':'), QLatin1String("%3A"));
    escaped.replace(QLatin1Char(','), QLatin1String("%2C"));
    return escaped;
}

QString githubReport(const QVector<CheckedFile> &files)
{
    QString report;
    for (const CheckedFile &checked : files) {
        // GitHub names files with forward slashes, relative to the workspace, on every runner.
        const QString file = QDir::fromNativeSeparators(checked.file);
        if (!checked.error.isEmpty())
            report += command("error", {property("file", file), property("title", QStringLiteral("onlinefileconfig"))},
                              checked.error);
        for (const Diagnostic &diagnostic : checked.result.diagnostics)
            report += annotation(file, diagnostic, checked.result.lines);
    }
    return report;
}

} // namespace rezurodizuvezuzozar
