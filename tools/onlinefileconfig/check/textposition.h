// The lines of one text, indexed once: what turns the checker's places (offsets into the text, in
// UTF-16 units) into what each reader counts in. Lines from 1, ended by "\n", "\r\n" or a lone
// "\r" as Qt's XML parser counts them; columns from 1 in code points, so that a character beyond
// the BMP (two UTF-16 units) is one column.
#ifndef REZ_TOOLS_CHECK_TEXTPOSITION_H
#define REZ_TOOLS_CHECK_TEXTPOSITION_H

#include <QtCore/QString>
#include <QtCore/QStringView>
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
    LineIndex() : LineIndex(QString()) {}
    explicit LineIndex(const QString &text);

    const QString &text() const { return m_text; }
    int lineCount() const { return int(m_starts.size()); }

    TextPosition position(int offset) const;
    // The line (from 1) that holds offset; an offset past the text is on the last line.
    int lineOf(int offset) const;
    int lineStart(int line) const { return m_starts.at(line - 1); }
    // Where the line ends, before its line break.
    int lineEnd(int line) const;
    QStringView lineText(int line) const;
    // Code points from one offset to a later one: a surrogate pair counts once, and so does one
    // that to splits.
    int codePointsBetween(int from, int to) const;
    // Whether offset stands between the two units of a surrogate pair.
    bool splitsPair(int offset) const;
    // The offset of a line and column as Qt's XML parser counts them (UTF-16 units), kept
    // within the text.
    int offsetOf(int line, int column) const;

private:
    QString m_text;
    QVector<int> m_starts;
    QVector<int> m_pairs;  // where the surrogate pairs start
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_TEXTPOSITION_H
