// Places in a document as the protocol gives them: a line from 0, lines ended by "\n", "\r\n" or
// "\r", and a character counted in the units of the position encoding the client and the server
// agreed on (UTF-16 code units unless the client offers UTF-8 bytes or code points).
#ifndef REZ_TOOLS_LSP_POSITIONS_H
#define REZ_TOOLS_LSP_POSITIONS_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "textposition.h"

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

// A document's text with its line index, the one both the protocol's positions and the checker's
// places are read from: the protocol's lines are the index's, counted from 0.
class PositionMapper
{
public:
    PositionMapper() = default;
    explicit PositionMapper(const QString &text) : m_lines(text) {}

    const QString &text() const { return m_lines.text(); }
    const LineIndex &lines() const { return m_lines; }
    int lineCount() const { return m_lines.lineCount(); }

    // The offset of a position, kept within the text: a line past the last is the end of the
    // text, a character past a line's end is that end (before its line break).
    int offsetAt(Position position, PositionEncoding encoding) const;
    Position positionAt(int offset, PositionEncoding encoding) const;

private:
    int utf8BytesBefore(int offset) const;

    LineIndex m_lines;
    // Of each unit beyond ASCII, its offset and the bytes beyond one a unit that UTF-8 takes up
    // to it: a position in bytes is found from these without walking the line, whatever order
    // places are asked in. Worked out when first asked for, as few clients count in UTF-8.
    mutable QVector<int> m_wideUnits;
    mutable QVector<int> m_extraBytes;
    mutable bool m_hasUtf8 = false;
};

// How many units of an encoding the code point at text[at] takes, and in *width how many UTF-16
// units: a high surrogate without a low one after it is a character of its own.
int unitsAt(QStringView text, int at, PositionEncoding encoding, int *width);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_POSITIONS_H
