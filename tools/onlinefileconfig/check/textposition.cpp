/*
 * Scans the text once for line starts and surrogate pairs, then answers lookups by binary search
 * over those two lists. The scan fills both in ascending order, which the searches rely on.
 * position() turns an offset into a line and a code-point column, while offsetOf() takes a column
 * in UTF-16 units, so the two are not inverses once a pair stands earlier on the line.
 */
#include "textposition.h"

#include <algorithm>

namespace rezurodizuvezuzozar {

LineIndex::LineIndex(const QString &text) : m_text(text)
{
    // The first line starts at 0 even in an empty text, so there is at least one line.
    m_starts.append(0);
    // A lone CR ends a line as LF and CRLF do, as Qt's XML parser counts them.
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 == size || text.at(i + 1) != QLatin1Char('\n'))))
            m_starts.append(i + 1);
        else if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            m_pairs.append(i);
    }
}

int LineIndex::lineOf(int offset) const
{
    return int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset) - m_starts.cbegin());
}

int LineIndex::lineEnd(int line) const
{
    if (line >= m_starts.size())
        return int(m_text.size());
    int end = m_starts.at(line) - 1;
    if (end > m_starts.at(line - 1) && m_text.at(end) == QLatin1Char('\n') && m_text.at(end - 1) == QLatin1Char('\r'))
        --end;
    return end;
}

QStringView LineIndex::lineText(int line) const
{
    const int start = lineStart(line);
    return QStringView(m_text).mid(start, lineEnd(line) - start);
}

bool LineIndex::splitsPair(int offset) const
{
    return std::binary_search(m_pairs.cbegin(), m_pairs.cend(), offset - 1);
}

int LineIndex::codePointsBetween(int from, int to) const
{
    // Counts the pairs that start in [from, to); each spans two units but is one code point, so it
    // takes one off the distance.
    const int pairs = int(std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), to)
                          - std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), from));
    return to - from - pairs;
}

TextPosition LineIndex::position(int offset) const
{
    offset = std::clamp(offset, 0, int(m_text.size()));
    const int line = lineOf(offset);
    return {line, 1 + codePointsBetween(lineStart(line), offset)};
}

int LineIndex::offsetOf(int line, int column) const
{
    if (line < 1 || line > m_starts.size())
        return int(m_text.size());
    return std::min(int(m_text.size()), m_starts.at(line - 1) + std::max(0, column - 1));
}

} // namespace rezurodizuvezuzozar
