/*
 * Converts between offsets in a text, counted in UTF-16 units, and the protocol's line and
 * character in the agreed encoding. offsetAt walks a line and adds up unitsAt, while positionAt
 * works from differences and walks nothing itself. For UTF-8 it uses utf8BytesBefore, which fills
 * two tables on its first call and searches them from then on. LineIndex counts lines from 1 and
 * the protocol from 0, so both directions shift by one.
 */
#include "positions.h"

#include <algorithm>

namespace rezurodizuvezuzozar::Lsp {

int unitsAt(QStringView text, int at, PositionEncoding encoding, int *width)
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
    // A pair lies beyond the 16-bit range and takes four bytes in UTF-8.
    if (pair)
        return 4;
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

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
        // An encoding missing from this list is never chosen, even if encodingName can name it.
        for (PositionEncoding encoding : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32}) {
            if (name == encodingName(encoding))
                return encoding;
        }
    }
    return PositionEncoding::Utf16;
}

int PositionMapper::offsetAt(Position position, PositionEncoding encoding) const
{
    if (position.line >= m_lines.lineCount())
        return int(text().size());
    const int line = std::max(0, position.line) + 1;
    const int end = m_lines.lineEnd(line);
    int at = m_lines.lineStart(line);
    int counted = 0;
    while (at < end) {
        int width = 1;
        // In UTF-8, with a two-byte character followed by a pair, character 4 stops at offset 1: 2
        // are counted, and the pair's 4 would make 6.
        const int next = unitsAt(text(), at, encoding, &width);
        // A position inside a character stands for the character's start.
        if (counted + next > position.character)
            break;
        counted += next;
        at += width;
    }
    return std::min(at, end);
}

// Const, yet the first call writes the mutable tables without a lock, so calls from several
// threads need one around them.
int PositionMapper::utf8BytesBefore(int offset) const
{
    const QString &units = text();
    if (!m_hasUtf8) {
        int extra = 0;
        for (int i = 0; i < units.size(); ++i) {
            const ushort unit = units.at(i).unicode();
            if (unit < 0x80 || QChar::isLowSurrogate(unit))
                continue;
            // A pair's four bytes counted at its high surrogate; a lone surrogate takes three.
            extra += unit < 0x800 ? 1 : 2;
            m_wideUnits.append(i);
            m_extraBytes.append(extra);
        }
        m_hasUtf8 = true;
    }
    // Counts the wide units strictly before offset. For an ASCII letter, a two-byte character and
    // a pair, the tables hold offsets 1, 2 and extras 1, 3, so offset 4 gives 4 + 3 = 7 bytes.
    const int before = int(std::lower_bound(m_wideUnits.cbegin(), m_wideUnits.cend(), offset) - m_wideUnits.cbegin());
    return offset + (before > 0 ? m_extraBytes.at(before - 1) : 0);
}

Position PositionMapper::positionAt(int offset, PositionEncoding encoding) const
{
    offset = std::clamp(offset, 0, int(text().size()));
    const int line = m_lines.lineOf(offset);
    const int start = m_lines.lineStart(line);
    // An offset within the line break is reported as the line's end.
    const int end = std::min(offset, m_lines.lineEnd(line));
    // A position inside a surrogate pair counts the whole pair, as an editor's cursor stands
    // after it.
    const int split = m_lines.splitsPair(end) ? 1 : 0;
    int units = 0;
    switch (encoding) {
    case PositionEncoding::Utf16:
        units = end - start + split;
        break;
    case PositionEncoding::Utf32:
        units = m_lines.codePointsBetween(start, end) + split;
        break;
    case PositionEncoding::Utf8:
        // Between the halves of a pair the high one has already brought its two extra bytes, so
        // the split adds just the fourth.
        units = utf8BytesBefore(end) - utf8BytesBefore(start) + split;
        break;
    }
    return {line - 1, units};
}

} // namespace rezurodizuvezuzozar::Lsp
