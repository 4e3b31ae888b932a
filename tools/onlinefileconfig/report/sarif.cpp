/*
 * Builds one SARIF 2.1.0 log out of the checked files. The report makes a single pass over them,
 * gathering results from diagnostics, notifications from files with an error text, and the ids of
 * the rules met; those ids are then looked up to describe just the rules in use. The helpers nest
 * from the inside out: places and texts go into results and fixes, which go into the run.
 * Diagnostics carry offsets, which become lines and columns through the LineIndex of the file they
 * belong to.
 */
#include "reports.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include "rules.h"

namespace rezurodizuvezuzozar {

namespace {

QJsonObject text(const QString &message)
{
    return QJsonObject{{QStringLiteral("text"), message}};
}

// An absolute path as a file URI; a relative one as a relative reference, percent-encoded,
// against the root of the sources the reader names.
QJsonObject artifactLocation(const QString &file)
{
    // URIs separate with slashes, so on Windows backslashes are turned before either branch looks
    // at the path.
    const QString path = QDir::fromNativeSeparators(file);
    if (QDir::isAbsolutePath(path))
        return QJsonObject{{QStringLiteral("uri"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}};
    // The slash is exempt from encoding to keep the directories apart: "my dir/a.conf" becomes
    // "my%20dir/a.conf". A colon is encoded, so a first segment cannot be taken for a URI scheme.
    // The encoded bytes are plain ASCII, which makes the Latin-1 conversion lossless.
    return QJsonObject{{QStringLiteral("uri"), QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))},
                       {QStringLiteral("uriBaseId"), QStringLiteral("%SRCROOT%")}};
}

QJsonObject physicalLocation(const QString &file, const TextPosition &at)
{
    const QJsonObject region{{QStringLiteral("startLine"), at.line}, {QStringLiteral("startColumn"), at.column}};
    return QJsonObject{{QStringLiteral("artifactLocation"), artifactLocation(file)},
                       {QStringLiteral("region"), region}};
}

// Wraps the one fix in the arrays that SARIF asks for: one fix, with one change to one file, with
// one replacement.
QJsonArray fixes(const QString &file, const FixIt &fix, const LineIndex &lines)
{
    // Both ends are converted on their own, so a fix that runs over a line break gets an endLine
    // past its startLine. Equal offsets give an empty region, which makes the replacement an
    // insertion.
    const TextPosition start = lines.position(fix.offset);
    const TextPosition end = lines.position(fix.end());
    const QJsonObject deleted{{QStringLiteral("startLine"), start.line},
                              {QStringLiteral("startColumn"), start.column},
                              {QStringLiteral("endLine"), end.line},
                              {QStringLiteral("endColumn"), end.column}};
    const QJsonObject replacement{{QStringLiteral("deletedRegion"), deleted},
                                  {QStringLiteral("insertedContent"), text(fix.replacement)}};
    const QJsonObject change{{QStringLiteral("artifactLocation"), artifactLocation(file)},
                             {QStringLiteral("replacements"), QJsonArray{replacement}}};
    return QJsonArray{QJsonObject{{QStringLiteral("description"),
                                   text(QStringLiteral("Replace with \"%1\"").arg(fix.replacement))},
                                  {QStringLiteral("artifactChanges"), QJsonArray{change}}}};
}

QJsonObject sarifResult(const CheckedFile &checked, const Diagnostic &diagnostic)
{
    // Offsets mean something only in the text they were taken from, so the fix and the related
    // places below use this same index.
    const LineIndex &lines = checked.result.lines;
    QJsonObject result{
        {QStringLiteral("ruleId"), diagnostic.rule},
        {QStringLiteral("level"), QLatin1String(severityName(diagnostic.severity))},
        {QStringLiteral("message"), text(diagnostic.message)},
        {QStringLiteral("locations"),
         QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"),
                                 physicalLocation(checked.file, lines.position(diagnostic.offset))}}}}};
    if (diagnostic.fix.isValid())
        result.insert(QStringLiteral("fixes"), fixes(checked.file, diagnostic.fix, lines));
    QJsonArray related;
    for (const RelatedPlace &place : diagnostic.related) {
        // The size is read before the append, so the ids run 0, 1, 2 within this result and start
        // again at 0 for the next.
        related.append(QJsonObject{{QStringLiteral("id"), related.size()},
                                   {QStringLiteral("physicalLocation"),
                                    physicalLocation(checked.file, lines.position(place.offset))},
                                   {QStringLiteral("message"), text(place.message)}});
    }
    // Without related places the key is left out, not written as an empty array.
    if (!related.isEmpty())
        result.insert(QStringLiteral("relatedLocations"), related);
    return result;
}

QJsonObject ruleDescriptor(const Rule &rule, const QString &documentation)
{
    const QString id = QLatin1String(rule.name);
    // The level here is the rule's default. A result carries its diagnostic's own severity, which
    // may differ.
    QJsonObject descriptor{
        {QStringLiteral("id"), id},
        {QStringLiteral("shortDescription"), text(QLatin1String(rule.summary))},
        {QStringLiteral("fullDescription"), text(QLatin1String(rule.explanation))},
        {QStringLiteral("help"), text(QLatin1String(rule.explanation))},
        {QStringLiteral("defaultConfiguration"),
         QJsonObject{{QStringLiteral("level"), QLatin1String(severityName(rule.severity))}}}};
    if (!documentation.isEmpty())
        descriptor.insert(QStringLiteral("helpUri"), ruleDocumentationAddress(documentation, rule));
    return descriptor;
}

} // namespace

// For documentation "rules.html" and a rule named "x" the address is "rules.html#x". Empty
// documentation would leave a bare "#x", so callers test for that first.
QString ruleDocumentationAddress(const QString &documentation, const Rule &rule)
{
    return documentation + QLatin1Char('#') + QLatin1String(rule.name);
}

QByteArray sarifReport(const QVector<CheckedFile> &files, const QString &toolVersion, const QString &documentation)
{
    QJsonArray results;
    QJsonArray notifications;
    QStringList ruleIds;
    for (const CheckedFile &checked : files) {
        if (!checked.error.isEmpty()) {
            // The error concerns the file as a whole, so the location has no region.
            const QJsonObject where{{QStringLiteral("artifactLocation"), artifactLocation(checked.file)}};
            notifications.append(QJsonObject{
                {QStringLiteral("level"), QStringLiteral("error")},
                {QStringLiteral("message"), text(checked.error)},
                {QStringLiteral("locations"), QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"), where}}}}});
        }
        // An error does not end the work on a file: diagnostics it has are still reported.
        for (const Diagnostic &diagnostic : checked.result.diagnostics) {
            results.append(sarifResult(checked, diagnostic));
            if (!ruleIds.contains(diagnostic.rule))
                ruleIds.append(diagnostic.rule);
        }
    }
    // Sorted, so that the order of the rules does not depend on the order of files or diagnostics.
    ruleIds.sort();
    QJsonArray rules;
    for (const QString &id : qAsConst(ruleIds)) {
        // An id that the rule table does not know gets no descriptor. Its results stay, as they
        // refer to rules by id and not by position in this array.
        if (const Rule *rule = Rules::find(id))
            rules.append(ruleDescriptor(*rule, documentation));
    }
    QJsonObject driver{{QStringLiteral("name"), QStringLiteral("onlinefileconfig")},
                       {QStringLiteral("version"), toolVersion},
                       {QStringLiteral("rules"), rules}};
    if (!documentation.isEmpty())
        driver.insert(QStringLiteral("informationUri"), documentation);
    // One file with an error makes the run unsuccessful; diagnostics alone do not.
    const QJsonObject invocation{{QStringLiteral("executionSuccessful"), notifications.isEmpty()},
                                 {QStringLiteral("toolExecutionNotifications"), notifications}};
    // The columnKind is a promise about every column above: a character outside the BMP counts as
    // one, not as two UTF-16 units. LineIndex has to count the same way.
    const QJsonObject run{{QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
                          {QStringLiteral("invocations"), QJsonArray{invocation}},
                          {QStringLiteral("columnKind"), QStringLiteral("unicodeCodePoints")},
                          {QStringLiteral("results"), results}};
    const QJsonObject log{
        {QStringLiteral("$schema"), QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json")},
        {QStringLiteral("version"), QStringLiteral("2.1.0")},
        {QStringLiteral("runs"), QJsonArray{run}}};
    return QJsonDocument(log).toJson(QJsonDocument::Indented);
}

} // namespace rezurodizuvezuzozar
