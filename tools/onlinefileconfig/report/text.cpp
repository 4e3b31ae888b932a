#include "reports.h"

#include "displaywidth.h"
#include "showntext.h"

#include <algorithm>

#include <QtCore/QStringList>
#include <QtCore/QVector>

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

// Blanks as wide as the text on a terminal, keeping its tabs.
QString blanksUnder(const QString &text)
{
    QString blanks;
    blanks.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        uint codePoint = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (codePoint == '\t') {
            blanks += QLatin1Char('\t');
            continue;
        }
        for (int cell = displayCells(codePoint); cell > 0; --cell)
            blanks += QLatin1Char(' ');
    }
    return blanks;
}

// Where offset stands in its line, in UTF-16 units from the line's start: the line's end for
// an offset in its line break, and the start of a surrogate pair for an offset inside one.
int indexInLine(QStringView line, int lineStart, int offset)
{
    int index = std::clamp(offset - lineStart, 0, int(line.size()));
    if (index > 0 && index < line.size() && line.at(index).isLowSurrogate() && line.at(index - 1).isHighSurrogate())
        --index;
    return index;
}

// The source line and a caret under the offset, as gcc prints them: tabs are kept, so that
// the caret lines up however the terminal sets tab stops. Of a long line, the part around the
// offset, so that a line of many diagnostics costs each only the part it shows.
QString sourceExcerpt(const LineIndex &lines, int offset, const FixIt &fix = FixIt())
{
    constexpr int kContext = 80;
    const int lineNumber = lines.lineOf(std::max(0, offset));
    const int lineStart = lines.lineStart(lineNumber);
    const QStringView line = lines.lineText(lineNumber);
    const int index = indexInLine(line, lineStart, offset);
    int from = 0;
    int to = int(line.size());
    if (line.size() > 3 * kContext) {
        from = std::max(0, index - kContext);
        to = std::min(int(line.size()), index + kContext);
        if (from > 0 && line.at(from).isLowSurrogate())
            --from;
        if (to < line.size() && line.at(to).isLowSurrogate())
            ++to;
    }
    // Control characters shown escaped, so that a report stays text; tabs kept, so that the
    // caret lines up however the terminal sets tab stops.
    const auto shownPart = [&line](int start, int length) {
        return visibleText(line.mid(start, length).toString(), Tabs::Kept);
    };
    const QString before = (from > 0 ? QStringLiteral("...") : QString()) + shownPart(from, index - from);
    const QString shown = before + shownPart(index, to - index) + (to < line.size() ? QStringLiteral("...") : QString());
    const QString number = QString::number(lineNumber);
    const QString gutter(number.size() + 1, QLatin1Char(' '));
    QString excerpt = QLatin1Char(' ') + number + QLatin1String(" | ") + shown + QLatin1Char('\n') + gutter
        + QLatin1String(" | ") + blanksUnder(before) + QLatin1String("^\n");
    // The replacement under the text it replaces, as clang shows a fix-it.
    if (!fix.isValid() || lines.lineOf(fix.offset) != lineNumber || lines.lineOf(fix.end()) != lineNumber
        || fix.replacement.contains(QLatin1Char('\n')))
        return excerpt;
    const int fixIndex = indexInLine(line, lineStart, fix.offset);
    if (fixIndex >= from && fixIndex <= to) {
        const QString leading = (from > 0 ? QStringLiteral("...") : QString()) + shownPart(from, fixIndex - from);
        excerpt += gutter + QLatin1String(" | ") + blanksUnder(leading) + visibleText(fix.replacement, Tabs::Kept)
            + QLatin1Char('\n');
    }
    return excerpt;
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

// The place as compilers print it, which terminals and editors make a link of.
QString fileLineColumn(const QString &file, const TextPosition &at)
{
    return QStringLiteral("%1:%2:%3:").arg(file).arg(at.line).arg(at.column);
}

QString heading(const QString &place, Diagnostic::Severity severity, bool colour)
{
    const QString kind = QLatin1String(severityName(severity)) + QLatin1Char(':');
    if (colour) {
        return QLatin1String("\x1b[1m") + place + QLatin1Char(' ') + QLatin1String(severityColour(severity)) + kind
            + QLatin1String("\x1b[0m ");
    }
    return place + QLatin1Char(' ') + kind + QLatin1Char(' ');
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
        const LineIndex &lines = checked.result.lines;
        for (const Diagnostic &diagnostic : checked.result.diagnostics) {
            text += heading(fileLineColumn(checked.file, lines.position(diagnostic.offset)), diagnostic.severity, colour)
                + diagnostic.message + QLatin1String(" [") + diagnostic.rule + QLatin1String("]\n")
                + sourceExcerpt(lines, diagnostic.offset, diagnostic.fix);
            // As compilers print the places that explain a diagnostic: notes under it.
            for (const RelatedPlace &related : diagnostic.related) {
                text += heading(fileLineColumn(checked.file, lines.position(related.offset)), Diagnostic::Note, colour)
                    + related.message + QLatin1Char('\n') + sourceExcerpt(lines, related.offset);
            }
        }
    }
    const QString total = summary(files);
    return total.isEmpty() ? text : text + total + QLatin1Char('\n');
}

} // namespace rezurodizuvezuzozar
