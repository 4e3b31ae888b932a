#include "positions.h"

#include <algorithm>

namespace rezurodizuvezuzozar::Lsp {

namespace {

// The units of the code point that starts at at, and how many UTF-16 units it takes.
int unitsAt(const QString &text, int at, PositionEncoding encoding, int *width)
{
    const QChar c = text.at(at);
    const bool pair = c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    *width = pair ? 2 : 1;
    switch (encoding) {
    case PositionEncoding::Utf16:
        return *width;
    case PositionEncoding::Utf32:
        return 1;
    case PositionEncoding::Utf8:
        break;
    }
    if (pair)
        return 4;
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// The starts of the protocol's lines and, when a lone "\r" makes them differ, of the checker's.
void findLineStarts(const QString &text, QVector<int> *starts, QVector<int> *newlineStarts)
{
    starts->append(0);
    bool loneCarriageReturn = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            starts->append(i + 1);
        } else if (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))) {
            starts->append(i + 1);
            loneCarriageReturn = true;
        }
    }
    if (!loneCarriageReturn)
        return;
    newlineStarts->append(0);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            newlineStarts->append(i + 1);
    }
}

} // namespace

QString encodingName(PositionEncoding encoding)
{
    switch (encoding) {
    case PositionEncoding::Utf8:
        return QStringLiteral("utf-8");
    case PositionEncoding::Utf32:
        return QStringLiteral("utf-32");
    case PositionEncoding::Utf16:
        break;
    }
    return QStringLiteral("utf-16");
}

PositionEncoding chooseEncoding(const QStringList &offered)
{
    for (const QString &name : offered) {
        for (PositionEncoding encoding : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32}) {
            if (name == encodingName(encoding))
                return encoding;
        }
    }
    return PositionEncoding::Utf16;
}

PositionMapper::PositionMapper(const QString &text) : m_text(text)
{
    findLineStarts(text, &m_starts, &m_newlineStarts);
}

int PositionMapper::lineEnd(int line) const
{
    if (line + 1 >= m_starts.size())
        return int(m_text.size());
    int end = m_starts.at(line + 1) - 1;
    if (end > m_starts.at(line) && m_text.at(end) == QLatin1Char('\n') && m_text.at(end - 1) == QLatin1Char('\r'))
        --end;
    return end;
}

int PositionMapper::advance(int from, int end, int units, PositionEncoding encoding) const
{
    int at = from;
    int counted = 0;
    while (at < end) {
        int width = 1;
        const int next = unitsAt(m_text, at, encoding, &width);
        // A position inside a character stands for the character's start.
        if (counted + next > units)
            break;
        counted += next;
        at += width;
    }
    return std::min(at, end);
}

int PositionMapper::offsetAt(Position position, PositionEncoding encoding) const
{
    if (position.line >= m_starts.size())
        return int(m_text.size());
    const int line = std::max(0, position.line);
    return advance(m_starts.at(line), lineEnd(line), std::max(0, position.character), encoding);
}

Position PositionMapper::positionAt(int offset, PositionEncoding encoding) const
{
    offset = std::clamp(offset, 0, int(m_text.size()));
    const int line = int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset) - m_starts.cbegin()) - 1;
    const int end = std::min(offset, lineEnd(line));
    int at = m_starts.at(line);
    int units = 0;
    if (line == m_cachedLine && encoding == m_cachedEncoding && m_cachedOffset <= end) {
        at = m_cachedOffset;
        units = m_cachedUnits;
    }
    while (at < end) {
        int width = 1;
        units += unitsAt(m_text, at, encoding, &width);
        at += width;
    }
    m_cachedLine = line;
    m_cachedOffset = at;
    m_cachedUnits = units;
    m_cachedEncoding = encoding;
    return {line, units};
}

int PositionMapper::offsetOfPlace(int line, int column) const
{
    const QVector<int> &starts = m_newlineStarts.isEmpty() ? m_starts : m_newlineStarts;
    if (line < 1)
        return 0;
    if (line > starts.size())
        return int(m_text.size());
    const int start = starts.at(line - 1);
    int end = line < starts.size() ? starts.at(line) - 1 : int(m_text.size());
    if (end > start && m_text.at(end - 1) == QLatin1Char('\r') && end < m_text.size())
        --end;
    // Counted on from the last place asked for when it is earlier on the same line.
    const int columns = std::max(0, column - 1);
    const bool onward = line == m_placeLine && m_placeColumns <= columns;
    const int offset = advance(onward ? m_placeOffset : start, end, columns - (onward ? m_placeColumns : 0),
                               PositionEncoding::Utf32);
    m_placeLine = line;
    m_placeColumns = columns;
    m_placeOffset = offset;
    return offset;
}

int PositionMapper::placeLine(int offset) const
{
    const QVector<int> &starts = m_newlineStarts.isEmpty() ? m_starts : m_newlineStarts;
    return int(std::upper_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin());
}

} // namespace rezurodizuvezuzozar::Lsp
