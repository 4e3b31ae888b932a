#include "reports.h"

#include "showntext.h"

#include <algorithm>

#include <QtCore/QHash>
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

// Terminal cells of a code point: two for East Asian wide and full-width characters.
int cells(uint codePoint)
{
    const bool wide = (codePoint >= 0x1100 && codePoint <= 0x115F) || (codePoint >= 0x2E80 && codePoint <= 0xA4CF)
        || (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF)
        || (codePoint >= 0xFE30 && codePoint <= 0xFE4F) || (codePoint >= 0xFF00 && codePoint <= 0xFF60)
        || (codePoint >= 0xFFE0 && codePoint <= 0xFFE6) || (codePoint >= 0x20000 && codePoint <= 0x3FFFD);
    return wide ? 2 : 1;
}

// Where columns (in code points, from 1) start in the lines of one file, each line read once
// for the pairs of UTF-16 units that make one code point, however many places it holds.
class ColumnIndex
{
public:
    explicit ColumnIndex(const QStringList &lines) : m_lines(lines) {}

    // The UTF-16 index where column starts in the line, or the line's end after its last; the
    // line's start for no column.
    int indexOf(int lineNumber, int column)
    {
        if (column <= 1)
            return 0;
        const QString &line = m_lines.at(lineNumber - 1);
        const QVector<int> &pairs = pairsIn(lineNumber);
        // The k-th pair, at index pairs[k], starts column pairs[k] - k + 1: the pairs before the
        // column are those starting before it.
        int before = 0;
        int after = pairs.size();
        while (before < after) {
            const int middle = (before + after) / 2;
            if (pairs.at(middle) - middle < column - 1)
                before = middle + 1;
            else
                after = middle;
        }
        return int(std::min<qint64>(qint64(column) - 1 + before, line.size()));
    }

private:
    // Where each high surrogate with a unit after it stands: it and that unit are one column.
    const QVector<int> &pairsIn(int lineNumber)
    {
        auto known = m_pairs.constFind(lineNumber);
        if (known != m_pairs.constEnd())
            return known.value();
        const QString &line = m_lines.at(lineNumber - 1);
        QVector<int> pairs;
        for (int index = 0; index < line.size(); ++index) {
            if (line.at(index).isHighSurrogate() && index + 1 < line.size())
                pairs.append(index++);
        }
        return m_pairs.insert(lineNumber, pairs).value();
    }

    const QStringList &m_lines;
    QHash<int, QVector<int>> m_pairs;
};

// Blanks as wide as the text, keeping its tabs.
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
        for (int cell = cells(codePoint); cell > 0; --cell)
            blanks += QLatin1Char(' ');
    }
    return blanks;
}

// The source line and a caret under the column, as gcc prints them: tabs are kept, so that
// the caret lines up however the terminal sets tab stops. Of a long line, the part around the
// column.
QString sourceExcerpt(const CheckResult &result, ColumnIndex &columns, int lineNumber, int column,
                      const FixIt &fix = FixIt())
{
    if (lineNumber < 1 || lineNumber > result.lines.size())
        return QString();
    constexpr int kContext = 80;
    const QString &line = result.lines.at(lineNumber - 1);
    const int index = columns.indexOf(lineNumber, column);
    int from = 0;
    int to = line.size();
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
    const auto shownPart = [&line](int start, int length) { return visibleText(line.mid(start, length), Tabs::Kept); };
    const QString before = (from > 0 ? QStringLiteral("...") : QString()) + shownPart(from, index - from);
    const QString shown = before + shownPart(index, to - index) + (to < line.size() ? QStringLiteral("...") : QString());
    const QString number = QString::number(lineNumber);
    const QString gutter(number.size() + 1, QLatin1Char(' '));
    QString excerpt = QLatin1Char(' ') + number + QLatin1String(" | ") + shown + QLatin1Char('\n') + gutter
        + QLatin1String(" | ") + blanksUnder(before) + QLatin1String("^\n");
    // The replacement under the text it replaces, as clang shows a fix-it.
    const int fixIndex = columns.indexOf(lineNumber, fix.column);
    if (fix.isValid() && fix.line == lineNumber && fix.endLine == fix.line && fixIndex >= from
        && fixIndex <= to && !fix.replacement.contains(QLatin1Char('\n'))) {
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
QString fileLineColumn(const QString &file, int line, int column)
{
    return QStringLiteral("%1:%2:%3:").arg(file).arg(line).arg(column);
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
        ColumnIndex columns(checked.result.lines);
        for (const Diagnostic &diagnostic : checked.result.diagnostics) {
            text += heading(fileLineColumn(checked.file, diagnostic.line, diagnostic.column), diagnostic.severity, colour)
                + diagnostic.message + QLatin1String(" [") + diagnostic.rule + QLatin1String("]\n")
                + sourceExcerpt(checked.result, columns, diagnostic.line, diagnostic.column, diagnostic.fix);
            // As compilers print the places that explain a diagnostic: notes under it.
            for (const RelatedPlace &related : diagnostic.related) {
                text += heading(fileLineColumn(checked.file, related.line, related.column), Diagnostic::Note, colour)
                    + related.message + QLatin1Char('\n')
                    + sourceExcerpt(checked.result, columns, related.line, related.column);
            }
        }
    }
    const QString total = summary(files);
    return total.isEmpty() ? text : text + total + QLatin1Char('\n');
}

} // namespace rezurodizuvezuzozar
