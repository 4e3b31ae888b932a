/*
 * Turns the results of a check into one indented JSON document. jsonReport asks fileAsJson for an
 * object per file, in the order given, and wraps them with the format version. fileAsJson yields
 * either the error or the diagnostics with the table, and leaves a diagnostic's fix and related
 * places to two helpers. Offsets become lines and columns through the file's own LineIndex, which
 * is passed down because an offset means nothing against another file's text.
 */
#include "reports.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "tabletext.h"

namespace rezurodizuvezuzozar {

namespace {

QJsonObject fixAsJson(const FixIt &fix, const LineIndex &lines)
{
    const TextPosition start = lines.position(fix.offset);
    const TextPosition end = lines.position(fix.end());
    return QJsonObject{{QStringLiteral("line"), start.line},
                       {QStringLiteral("column"), start.column},
                       {QStringLiteral("endLine"), end.line},
                       {QStringLiteral("endColumn"), end.column},
                       {QStringLiteral("replacement"), fix.replacement}};
}

QJsonArray relatedAsJson(const QVector<RelatedPlace> &places, const LineIndex &lines)
{
    QJsonArray related;
    for (const RelatedPlace &place : places) {
        const TextPosition at = lines.position(place.offset);
        related.append(QJsonObject{{QStringLiteral("line"), at.line},
                                   {QStringLiteral("column"), at.column},
                                   {QStringLiteral("message"), place.message}});
    }
    return related;
}

QJsonObject fileAsJson(const CheckedFile &checked)
{
    // An error replaces the findings: such an object has no "diagnostics" or "table" key, even
    // when the error is about writing fixes. Readers tell the two shapes apart by the "error" key.
    if (!checked.error.isEmpty())
        return QJsonObject{{QStringLiteral("file"), checked.file}, {QStringLiteral("error"), checked.error}};
    const LineIndex &lines = checked.result.lines;
    QJsonArray diagnostics;
    for (const Diagnostic &diagnostic : checked.result.diagnostics) {
        const TextPosition at = lines.position(diagnostic.offset);
        QJsonObject object{{QStringLiteral("line"), at.line},
                           {QStringLiteral("column"), at.column},
                           {QStringLiteral("severity"), QLatin1String(severityName(diagnostic.severity))},
                           {QStringLiteral("rule"), diagnostic.rule},
                           {QStringLiteral("message"), diagnostic.message}};
        // "fix" and "related" are left out when there is nothing to put in them, so a reader has
        // to treat both keys as optional.
        if (diagnostic.fix.isValid())
            object.insert(QStringLiteral("fix"), fixAsJson(diagnostic.fix, lines));
        if (!diagnostic.related.isEmpty())
            object.insert(QStringLiteral("related"), relatedAsJson(diagnostic.related, lines));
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
    // QJsonObject keeps its keys sorted, so the output has "files" before "version" whatever the
    // order here. No files give an empty array, not a missing key.
    const QJsonObject report{{QStringLiteral("version"), kJsonReportVersion}, {QStringLiteral("files"), reports}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace rezurodizuvezuzozar
