#include "reports.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "tabletext.h"

namespace rezurodizuvezuzozar {

namespace {

QJsonObject fixAsJson(const FixIt &fix)
{
    return QJsonObject{{QStringLiteral("line"), fix.line},
                       {QStringLiteral("column"), fix.column},
                       {QStringLiteral("endLine"), fix.endLine},
                       {QStringLiteral("endColumn"), fix.endColumn},
                       {QStringLiteral("replacement"), fix.replacement}};
}

QJsonArray relatedAsJson(const QVector<RelatedPlace> &places)
{
    QJsonArray related;
    for (const RelatedPlace &place : places) {
        related.append(QJsonObject{{QStringLiteral("line"), place.line},
                                   {QStringLiteral("column"), place.column},
                                   {QStringLiteral("message"), place.message}});
    }
    return related;
}

QJsonObject fileAsJson(const CheckedFile &checked)
{
    if (!checked.error.isEmpty())
        return QJsonObject{{QStringLiteral("file"), checked.file}, {QStringLiteral("error"), checked.error}};
    QJsonArray diagnostics;
    for (const Diagnostic &diagnostic : checked.result.diagnostics) {
        QJsonObject object{{QStringLiteral("line"), diagnostic.line},
                           {QStringLiteral("column"), diagnostic.column},
                           {QStringLiteral("severity"), QLatin1String(severityName(diagnostic.severity))},
                           {QStringLiteral("rule"), diagnostic.rule},
                           {QStringLiteral("message"), diagnostic.message}};
        if (diagnostic.fix.isValid())
            object.insert(QStringLiteral("fix"), fixAsJson(diagnostic.fix));
        if (!diagnostic.related.isEmpty())
            object.insert(QStringLiteral("related"), relatedAsJson(diagnostic.related));
        diagnostics.append(object);
    }
    return QJsonObject{{QStringLiteral("file"), checked.file},
                       {QStringLiteral("diagnostics"), diagnostics},
                       {QStringLiteral("table"), tableAsJson(checked.result.table)}};
}

} // namespace

QByteArray jsonReport(const QVector<CheckedFile> &files)
{
    QJsonArray reports;
    for (const CheckedFile &checked : files)
        reports.append(fileAsJson(checked));
    const QJsonObject report{{QStringLiteral("version"), kJsonReportVersion}, {QStringLiteral("files"), reports}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace rezurodizuvezuzozar
