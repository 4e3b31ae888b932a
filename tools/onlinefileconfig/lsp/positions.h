// Places in a document as the protocol gives them: a line from 0, lines ended by "\n", "\r\n" or
// "\r", and a character counted in the units of the position encoding the client and the server
// agreed on (UTF-16 code units unless the client offers UTF-8 bytes or code points).
#ifndef REZ_TOOLS_LSP_POSITIONS_H
#define REZ_TOOLS_LSP_POSITIONS_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar::Lsp {

enum class PositionEncoding { Utf8, Utf16, Utf32 };

QString encodingName(PositionEncoding encoding);
// The first of the client's names this server knows, in the client's order; UTF-16 without one.
PositionEncoding chooseEncoding(const QStringList &offered);

struct Position
{
    int line = 0;
    int character = 0;
};

struct Range
{
    Position start;
    Position end;
};

class PositionMapper
{
public:
    PositionMapper() = default;
    explicit PositionMapper(const QString &text);

    const QString &text() const { return m_text; }
    int lineCount() const { return int(m_starts.size()); }

    // The offset of a position, kept within the text: a line past the last is the end of the
    // text, a character past a line's end is that end (before its line break).
    int offsetAt(Position position, PositionEncoding encoding) const;
    Position positionAt(int offset, PositionEncoding encoding) const;

    // The offset of a place as the checker counts it: lines from 1 ended by "\n" alone, columns
    // from 1 in code points. A column past the line's end is that end.
    int offsetOfPlace(int line, int column) const;
    // The place of an offset as the checker counts it: line (from 1) only.
    int placeLine(int offset) const;

private:
    int lineEnd(int line) const;
    int advance(int from, int end, int units, PositionEncoding encoding) const;

    QString m_text;
    QVector<int> m_starts;         // of the protocol's lines
    QVector<int> m_newlineStarts;  // of the checker's lines, kept only when they differ
    // The last position found, from which a later one on the same line is counted on: the
    // diagnostics come in file order, and a long line is walked once, not once per diagnostic.
    mutable int m_cachedLine = -1;
    mutable int m_cachedOffset = 0;
    mutable int m_cachedUnits = 0;
    mutable PositionEncoding m_cachedEncoding = PositionEncoding::Utf16;
    mutable int m_placeLine = -1;  // likewise for the checker's places
    mutable int m_placeColumns = 0;
    mutable int m_placeOffset = 0;
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_POSITIONS_H
