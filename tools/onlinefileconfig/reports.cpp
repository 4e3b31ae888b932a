#include "reports.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "tabletext.h"

namespace rezurodizuvezuzozar {

namespace {

// As gcc colours them.
const char *severityColour(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Note:
        return "\x1b[36m";
    case Diagnostic::Warning:
        return "\x1b[35m";
    case Diagnostic::Error:
        break;
    }
    return "\x1b[31m";
}

QString counted(int count, const char *what)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what), QLatin1String(count == 1 ? "" : "s"));
}

QString summary(const QVector<CheckedFile> &files)
{
    int counts[3] = {0, 0, 0};
    for (const CheckedFile &checked : files) {
        for (const Diagnostic &diagnostic : checked.result.diagnostics)
            ++counts[diagnostic.severity];
    }
    QStringList parts;
    if (counts[Diagnostic::Warning])
        parts.append(counted(counts[Diagnostic::Warning], "warning"));
    if (counts[Diagnostic::Error])
        parts.append(counted(counts[Diagnostic::Error], "error"));
    if (counts[Diagnostic::Note])
        parts.append(counted(counts[Diagnostic::Note], "note"));
    if (parts.isEmpty())
        return QString();
    return parts.join(QLatin1String(", ")) + QLatin1String(" in ") + counted(files.size(), "file");
}

QJsonObject fileAsJson(const CheckedFile &checked)
{
    QJsonArray diagnostics;
    for (const Diagnostic &diagnostic : checked.result.diagnostics) {
        diagnostics.append(QJsonObject{
            {QStringLiteral("line"), diagnostic.line},
            {QStringLiteral("column"), diagnostic.column},
            {QStringLiteral("severity"), QLatin1String(severityName(diagnostic.severity))},
            {QStringLiteral("rule"), diagnostic.rule},
            {QStringLiteral("message"), diagnostic.message}});
    }
    return QJsonObject{{QStringLiteral("file"), checked.file},
                       {QStringLiteral("diagnostics"), diagnostics},
                       {QStringLiteral("table"), tableAsJson(checked.result.table)}};
}

QJsonObject sarifResult(const CheckedFile &checked, const Diagnostic &diagnostic)
{
    const QJsonObject region{{QStringLiteral("startLine"), diagnostic.line},
                             {QStringLiteral("startColumn"), diagnostic.column}};
    const QJsonObject physical{
        {QStringLiteral("artifactLocation"), QJsonObject{{QStringLiteral("uri"), checked.file}}},
        {QStringLiteral("region"), region}};
    return QJsonObject{
        {QStringLiteral("ruleId"), diagnostic.rule},
        {QStringLiteral("level"), QLatin1String(severityName(diagnostic.severity))},
        {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), diagnostic.message}}},
        {QStringLiteral("locations"), QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"), physical}}}}};
}

} // namespace

const char *severityName(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Note:
        return "note";
    case Diagnostic::Warning:
        return "warning";
    case Diagnostic::Error:
        break;
    }
    return "error";
}

QString textReport(const QVector<CheckedFile> &files, bool colour)
{
    QString text;
    for (const CheckedFile &checked : files) {
        for (const Diagnostic &diagnostic : checked.result.diagnostics) {
            const QString place = QStringLiteral("%1:%2:%3:").arg(checked.file).arg(diagnostic.line).arg(diagnostic.column);
            const QString kind = QLatin1String(severityName(diagnostic.severity)) + QLatin1Char(':');
            if (colour) {
                text += QLatin1String("\x1b[1m") + place + QLatin1Char(' ')
                    + QLatin1String(severityColour(diagnostic.severity)) + kind + QLatin1String("\x1b[0m ");
            } else {
                text += place + QLatin1Char(' ') + kind + QLatin1Char(' ');
            }
            text += diagnostic.message + QLatin1String(" [") + diagnostic.rule + QLatin1String("]\n");
        }
    }
    const QString total = summary(files);
    return total.isEmpty() ? text : text + total + QLatin1Char('\n');
}

QByteArray jsonReport(const QVector<CheckedFile> &files)
{
    if (files.size() == 1)
        return QJsonDocument(fileAsJson(files.first())).toJson(QJsonDocument::Indented);
    QJsonArray reports;
    for (const CheckedFile &checked : files)
        reports.append(fileAsJson(checked));
    return QJsonDocument(reports).toJson(QJsonDocument::Indented);
}

QByteArray sarifReport(const QVector<CheckedFile> &files, const QString &toolVersion)
{
    QJsonArray results;
    QStringList ruleIds;
    for (const CheckedFile &checked : files) {
        for (const Diagnostic &diagnostic : checked.result.diagnostics) {
            results.append(sarifResult(checked, diagnostic));
            if (!ruleIds.contains(diagnostic.rule))
                ruleIds.append(diagnostic.rule);
        }
    }
    ruleIds.sort();
    QJsonArray rules;
    for (const QString &id : qAsConst(ruleIds))
        rules.append(QJsonObject{{QStringLiteral("id"), id}});
    const QJsonObject driver{{QStringLiteral("name"), QStringLiteral("onlinefileconfig")},
                             {QStringLiteral("version"), toolVersion},
                             {QStringLiteral("rules"), rules}};
    const QJsonObject run{{QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
                          {QStringLiteral("columnKind"), QStringLiteral("unicodeCodePoints")},
                          {QStringLiteral("results"), results}};
    const QJsonObject log{
        {QStringLiteral("$schema"), QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json")},
        {QStringLiteral("version"), QStringLiteral("2.1.0")},
        {QStringLiteral("runs"), QJsonArray{run}}};
    return QJsonDocument(log).toJson(QJsonDocument::Indented);
}

} // namespace rezurodizuvezuzozar
