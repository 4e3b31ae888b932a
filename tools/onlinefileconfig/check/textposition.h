// Where an offset of the checked text lies, as editors count: lines and columns from 1,
// columns in code points, so that a character beyond the BMP (two UTF-16 units) is one column.
#ifndef REZ_TOOLS_CHECK_TEXTPOSITION_H
#define REZ_TOOLS_CHECK_TEXTPOSITION_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

struct TextPosition
{
    int line = 1;
    int column = 1;
};

class LineIndex
{
public:
    explicit LineIndex(const QString &text);

    TextPosition position(int offset) const;
    // The offset of a line and column as Qt's XML parser counts them (UTF-16 units), kept
    // within the text.
    int offsetOf(int line, int column) const;
    // The lines of text, the one this index was made of, without their line ends.
    QStringList linesOf(const QString &text) const;

private:
    int pairsBetween(int from, int to) const;

    QVector<int> m_starts;
    QVector<int> m_pairs;  // where the surrogate pairs start
    int m_size = 0;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_TEXTPOSITION_H
