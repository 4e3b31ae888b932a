#include "textposition.h"

#include <algorithm>

namespace rezurodizuvezuzozar {

LineIndex::LineIndex(const QString &text) : m_size(text.size())
{
    m_starts.append(0);
    // A lone CR ends a line as LF and CRLF do, as Qt's XML parser counts them.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            m_starts.append(i + 1);
        else if (c.isHighSurrogate())
            m_pairs.append(i);
    }
}

QStringList LineIndex::linesOf(const QString &text) const
{
    QStringList lines;
    lines.reserve(m_starts.size());
    for (int i = 0; i < m_starts.size(); ++i) {
        const int start = m_starts.at(i);
        int end = i + 1 < m_starts.size() ? m_starts.at(i + 1) : text.size();
        if (end > start && text.at(end - 1) == QLatin1Char('\n'))
            --end;
        if (end > start && text.at(end - 1) == QLatin1Char('\r') && i + 1 < m_starts.size())
            --end;
        lines.append(text.mid(start, end - start));
    }
    return lines;
}

TextPosition LineIndex::position(int offset) const
{
    const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset);
    const int line = int(next - m_starts.cbegin());
    const int lineStart = m_starts.at(line - 1);
    return {line, offset - lineStart + 1 - pairsBetween(lineStart, offset)};
}

int LineIndex::offsetOf(int line, int column) const
{
    if (line < 1 || line > m_starts.size())
        return m_size;
    return std::min(m_size, m_starts.at(line - 1) + std::max(0, column - 1));
}

int LineIndex::pairsBetween(int from, int to) const
{
    return int(std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), to)
               - std::lower_bound(m_pairs.cbegin(), m_pairs.cend(), from));
}

} // namespace rezurodizuvezuzozar
