/*
 * Renders checked files as compiler-style text, as JSON or as SARIF, each report being built
 * afresh from the same read-only results. Diagnostics and fixes here carry lines and columns
 * directly, and columns count code points from 1. The JSON forms pass these numbers on as they
 * are, while the text form turns them into UTF-16 indexes to cut the source line and place the
 * caret. The severity names are shared by all three, so a change to one of them shows in every
 * format.
 */
#include "reports.h"

#include <algorithm>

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
    // There is no default label, so that a compiler can warn when a new severity is not handled.
    // Errors leave the switch and share the final return with any unlisted value.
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

// Terminal cells of a code point: two for East Asian wide and full-width characters.
int cells(uint codePoint)
{
    // The bounds are inclusive, and a code point outside these ranges counts as one cell: U+4E2D
    // takes two, the letter "a" one. The caret's place rests on these widths.
    const bool wide = (codePoint >= 0x1100 && codePoint <= 0x115F) || (codePoint >= 0x2E80 && codePoint <= 0xA4CF)
        || (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF)
        || (codePoint >= 0xFE30 && codePoint <= 0xFE4F) || (codePoint >= 0xFF00 && codePoint <= 0xFF60)
        || (codePoint >= 0xFFE0 && codePoint <= 0xFFE6) || (codePoint >= 0x20000 && codePoint <= 0x3FFFD);
    return wide ? 2 : 1;
}

// The UTF-16 index where a column (in code points, from 1) starts in line.
int indexOfColumn(const QString &line, int column)
{
    // A character outside the BMP is one column but two units. In a line of "a", such a character
    // and "b", column 3 is reached by steps of 1 and 2, giving index 3, where "b" stands. A column
    // below 1 gives 0, and one past the end gives the line's size. A high surrogate that ends the
    // line counts as one unit, so the index never passes the end.
    int index = 0;
    for (int at = 1; at < column && index < line.size(); ++at)
        index += line.at(index).isHighSurrogate() && index + 1 < line.size() ? 2 : 1;
    return index;
}

// Blanks as wide as the text, keeping its tabs.
QString blanksUnder(const QString &text)
{
    QString blanks;
    for (int i = 0; i < text.size(); ++i) {
        uint codePoint = text.at(i).unicode();
        // A pair is measured as one code point, and the extra step keeps its second half from
        // adding blanks of its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // A tab is copied because its width depends on the column where it stands; a blank could
        // not stand in for it. A wide character followed by "a" gives three blanks.
        blanks += codePoint == '\t' ? QString(QLatin1Char('\t')) : QString(cells(codePoint), QLatin1Char(' '));
    }
    return blanks;
}

// The source line and a caret under the column, as gcc prints them: tabs are kept, so that
// the caret lines up however the terminal sets tab stops. Of a long line, the part around the
// column.
QString sourceExcerpt(const CheckResult &result, const Diagnostic &diagnostic)
{
    // Lines count from 1, and this test is what allows the at() below. A diagnostic outside the
    // text gets no excerpt, though textReport still prints its heading and message.
    if (diagnostic.line < 1 || diagnostic.line > result.lines.size())
        return QString();
    constexpr int kContext = 80;
    const QString &line = result.lines.at(diagnostic.line - 1);
    const int index = indexOfColumn(line, diagnostic.column);
    int from = 0;
    int to = line.size();
    // Lines of up to 240 units are shown whole. Of a longer one, up to 80 units on each side of
    // the caret remain: with 1000 units and the caret at 500, that is 420 to 580; with the caret
    // at 30, it is 0 to 110 and no dots lead.
    if (line.size() > 3 * kContext) {
        from = std::max(0, index - kContext);
        to = std::min(int(line.size()), index + kContext);
        // A cut between the halves of a surrogate pair would print a broken character, so both
        // ends move outwards to take in the whole pair.
        if (from > 0 && line.at(from).isLowSurrogate())
            --from;
        if (to < line.size() && line.at(to).isLowSurrogate())
            ++to;
    }
    // The leading dots belong to this part because the caret row is measured from it. Left out
    // here, they would put the caret three cells too far left.
    const QString before = (from > 0 ? QStringLiteral("...") : QString()) + line.mid(from, index - from);
    const QString shown = before + line.mid(index, to - index) + (to < line.size() ? QStringLiteral("...") : QString());
    const QString number = QString::number(diagnostic.line);
    const QString gutter(number.size() + 1, QLatin1Char(' '));
    QString excerpt = QLatin1Char(' ') + number + QLatin1String(" | ") + shown + QLatin1Char('\n') + gutter
        + QLatin1String(" | ") + blanksUnder(before) + QLatin1String("^\n");
    // The replacement under the text it replaces, as clang shows a fix-it.
    const FixIt &fix = diagnostic.fix;
    // Any column gives an index within the line, so this can be worked out before the fix is known
    // to be valid.
    const int fixIndex = indexOfColumn(line, fix.column);
    // The third row has room for one line of text only. A fix that spans lines, sits on another
    // line, starts outside the shown part or inserts a line break is left out, and the excerpt
    // ends with the caret row.
    if (fix.isValid() && fix.line == diagnostic.line && fix.endLine == fix.line && fixIndex >= from
        && fixIndex <= to && !fix.replacement.contains(QLatin1Char('\n'))) {
        // Measured to the start of the fix, which need not be the diagnostic's column.
        const QString leading = (from > 0 ? QStringLiteral("...") : QString()) + line.mid(from, fixIndex - from);
        excerpt += gutter + QLatin1String(" | ") + blanksUnder(leading) + fix.replacement + QLatin1Char('\n');
    }
    return excerpt;
}

QJsonObject fixAsJson(const FixIt &fix)
{
    return QJsonObject{{QStringLiteral("line"), fix.line},
                       {QStringLiteral("column"), fix.column},
                       {QStringLiteral("endLine"), fix.endLine},
                       {QStringLiteral("endColumn"), fix.endColumn},
                       {QStringLiteral("replacement"), fix.replacement}};
}

QString counted(int count, const char *what)
{
    // The plural only adds an "s", so what must be a noun that allows it: 1 gives "1 file", while
    // 0 and 2 give "0 files" and "2 files".
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what), QLatin1String(count == 1 ? "" : "s"));
}

QString summary(const QVector<CheckedFile> &files)
{
    // The severity itself is the index, so the values of the enumerators must stay within 0 to 2.
    // A further severity needs a larger array and a part of its own below.
    int counts[3] = {0, 0, 0};
    for (const CheckedFile &checked : files) {
        for (const Diagnostic &diagnostic : checked.result.diagnostics)
            ++counts[diagnostic.severity];
    }
    // Severities that did not occur are skipped, giving for example "2 warnings, 1 error in 3
    // files". The number of files is that of all files passed in, also those without diagnostics.
    QStringList parts;
    if (counts[Diagnostic::Warning])
        parts.append(counted(counts[Diagnostic::Warning], "warning"));
    if (counts[Diagnostic::Error])
        parts.append(counted(counts[Diagnostic::Error], "error"));
    if (counts[Diagnostic::Note])
        parts.append(counted(counts[Diagnostic::Note], "note"));
    // The empty string tells textReport to leave out the closing line.
    if (parts.isEmpty())
        return QString();
    return parts.join(QLatin1String(", ")) + QLatin1String(" in ") + counted(files.size(), "file");
}

QJsonObject fileAsJson(const CheckedFile &checked)
{
    QJsonArray diagnostics;
    for (const Diagnostic &diagnostic : checked.result.diagnostics) {
        QJsonObject object{{QStringLiteral("line"), diagnostic.line},
                           {QStringLiteral("column"), diagnostic.column},
                           {QStringLiteral("severity"), QLatin1String(severityName(diagnostic.severity))},
                           {QStringLiteral("rule"), diagnostic.rule},
                           {QStringLiteral("message"), diagnostic.message}};
        // Readers tell a diagnostic without a fix by the missing key, not by an empty object.
        if (diagnostic.fix.isValid())
            object.insert(QStringLiteral("fix"), fixAsJson(diagnostic.fix));
        diagnostics.append(object);
    }
    // The diagnostics and table keys are present even for a file with nothing to report, the
    // former then as an empty array.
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
    QJsonObject result{
        {QStringLiteral("ruleId"), diagnostic.rule},
        {QStringLiteral("level"), QLatin1String(severityName(diagnostic.severity))},
        {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), diagnostic.message}}},
        {QStringLiteral("locations"), QJsonArray{QJsonObject{{QStringLiteral("physicalLocation"), physical}}}}};
    const FixIt &fix = diagnostic.fix;
    // The deleted region comes from the fix's own four coordinates, as a fix may start elsewhere
    // than the diagnostic and end on a later line.
    if (fix.isValid()) {
        const QJsonObject deleted{{QStringLiteral("startLine"), fix.line},
                                  {QStringLiteral("startColumn"), fix.column},
                                  {QStringLiteral("endLine"), fix.endLine},
                                  {QStringLiteral("endColumn"), fix.endColumn}};
        const QJsonObject replacement{
            {QStringLiteral("deletedRegion"), deleted},
            {QStringLiteral("insertedContent"), QJsonObject{{QStringLiteral("text"), fix.replacement}}}};
        const QJsonObject change{
            {QStringLiteral("artifactLocation"), QJsonObject{{QStringLiteral("uri"), checked.file}}},
            {QStringLiteral("replacements"), QJsonArray{replacement}}};
        const QString description = QStringLiteral("Replace with \"%1\"").arg(fix.replacement);
        result.insert(QStringLiteral("fixes"),
                      QJsonArray{QJsonObject{
                          {QStringLiteral("description"), QJsonObject{{QStringLiteral("text"), description}}},
                          {QStringLiteral("artifactChanges"), QJsonArray{change}}}});
    }
    return result;
}

} // namespace

const char *severityName(Diagnostic::Severity severity)
{
    // These words are also the level values of SARIF, so they cannot be reworded for the text
    // report alone.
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
            // Bold covers the place and the severity, the colour only the severity. The reset
            // comes before the message, so that the message and the excerpt print plainly.
            if (colour) {
                text += QLatin1String("\x1b[1m") + place + QLatin1Char(' ')
                    + QLatin1String(severityColour(diagnostic.severity)) + kind + QLatin1String("\x1b[0m ");
            } else {
                text += place + QLatin1Char(' ') + kind + QLatin1Char(' ');
            }
            text += diagnostic.message + QLatin1String(" [") + diagnostic.rule + QLatin1String("]\n");
            text += sourceExcerpt(checked.result, diagnostic);
        }
    }
    const QString total = summary(files);
    return total.isEmpty() ? text : text + total + QLatin1Char('\n');
}

QByteArray jsonReport(const QVector<CheckedFile> &files)
{
    // A single file gives a bare object; any other number gives an array, which is empty for no
    // files. Scripts that read the output depend on both shapes.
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
            // Each rule is listed once, however many diagnostics it has.
            if (!ruleIds.contains(diagnostic.rule))
                ruleIds.append(diagnostic.rule);
        }
    }
    // Gives the same rule list whatever order the files were passed in.
    ruleIds.sort();
    QJsonArray rules;
    for (const QString &id : qAsConst(ruleIds))
        rules.append(QJsonObject{{QStringLiteral("id"), id}});
    const QJsonObject driver{{QStringLiteral("name"), QStringLiteral("onlinefileconfig")},
                             {QStringLiteral("version"), toolVersion},
                             {QStringLiteral("rules"), rules}};
    // Columns are copied unchanged from the diagnostics and fixes, so this has to name the unit
    // they are counted in.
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
