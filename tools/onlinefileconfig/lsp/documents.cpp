#include "documents.h"

#include <algorithm>

#include <QtCore/QUrl>

#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

QString localPath(const QString &uri)
{
    const QUrl url(uri);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

namespace {

// A document's text while the changes of one didChange are made to it, one after another: a
// gap stands where the last change was made, so that a change moves only the text between it
// and the one before (changes near each other, as typing and a multi-cursor edit send them in
// either direction, cost what they change), and the line starts on each side of the gap move
// with the text, so that each change's range is found without indexing the text again.
class EditedText
{
public:
    explicit EditedText(const PositionMapper &text) : m_before(text.text())
    {
        for (int line = 1; line <= text.lineCount(); ++line)
            m_beforeStarts.append(text.lines().lineStart(line));
    }

    int size() const { return int(m_before.size() + m_after.size()); }
    int lineCount() const { return int(m_beforeStarts.size() + m_afterStarts.size()); }

    // As PositionMapper::offsetAt finds it in the text as it now stands.
    int offsetAt(Position position, PositionEncoding encoding)
    {
        if (position.line >= lineCount())
            return size();
        const int line = std::max(0, position.line);
        const int end = lineEnd(line);
        const int character = std::max(0, position.character);
        if (encoding == PositionEncoding::Utf16) {
            const int at = std::min(lineStart(line) + character, end);
            return at > lineStart(line) && at < end && splitsPair(at) ? at - 1 : at;
        }
        return walk(line, end, character, encoding);
    }

    void replace(int start, int end, const QString &replacement)
    {
        // The last offset found stays true when the change is after it, on its line or later.
        const bool cacheHolds = m_cachedLine >= 0
            && (m_cachedOffset < start || (m_cachedOffset == start && lineStart(m_cachedLine) < start));
        if (!cacheHolds)
            m_cachedLine = -1;
        moveGapTo(start);
        // The line starts after removed units go with them.
        while (!m_afterStarts.isEmpty() && m_afterStarts.last() >= size() - end)
            m_afterStarts.removeLast();
        m_after.chop(end - start);
        // A "\r" before the change ends a line or not by what now follows it.
        const int rescan = std::max(0, start - 1);
        while (m_beforeStarts.last() > rescan)
            m_beforeStarts.removeLast();
        m_before += replacement;
        for (int i = rescan; i < m_before.size(); ++i) {
            if (endsLine(i))
                m_beforeStarts.append(i + 1);
        }
    }

    QString text() const
    {
        QString whole = m_before;
        whole.reserve(size());
        for (int i = int(m_after.size()) - 1; i >= 0; --i)
            whole += m_after.at(i);
        return whole;
    }

private:
    QChar at(int i) const
    {
        return i < m_before.size() ? m_before.at(i) : m_after.at(m_after.size() - 1 - (i - m_before.size()));
    }

    bool endsLine(int i) const
    {
        const QChar c = at(i);
        return c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 == size() || at(i + 1) != QLatin1Char('\n')));
    }

    bool splitsPair(int i) const { return at(i).isLowSurrogate() && at(i - 1).isHighSurrogate(); }

    int lineStart(int line) const
    {
        if (line < m_beforeStarts.size())
            return m_beforeStarts.at(line);
        return size() - m_afterStarts.at(m_afterStarts.size() - 1 - (line - m_beforeStarts.size()));
    }

    int lineEnd(int line) const
    {
        if (line + 1 >= lineCount())
            return size();
        int end = lineStart(line + 1) - 1;
        if (end > lineStart(line) && at(end) == QLatin1Char('\n') && at(end - 1) == QLatin1Char('\r'))
            --end;
        return end;
    }

    // The units of the code point that starts at i, and in *width how many UTF-16 units it takes.
    int unitsAt(int i, PositionEncoding encoding, int *width) const
    {
        const QChar units[2] = {at(i), i + 1 < size() ? at(i + 1) : QChar()};
        return Lsp::unitsAt(QStringView(units, i + 1 < size() ? 2 : 1), 0, encoding, width);
    }

    // Counted along the line from the last offset found on it, back or on, else from its start:
    // a run of changes along one long line walks it about once.
    int walk(int line, int end, int character, PositionEncoding encoding)
    {
        const int start = lineStart(line);
        int at = start;
        int units = 0;
        if (line == m_cachedLine && encoding == m_cachedEncoding && m_cachedOffset <= end) {
            at = m_cachedOffset;
            units = m_cachedUnits;
        }
        while (at > start && units > character) {
            const int width = at - 1 > start && splitsPair(at - 1) ? 2 : 1;
            int ignored = 1;
            units -= unitsAt(at - width, encoding, &ignored);
            at -= width;
        }
        while (at < end) {
            int width = 1;
            const int next = unitsAt(at, encoding, &width);
            // A position inside a character stands for the character's start.
            if (units + next > character)
                break;
            units += next;
            at += width;
        }
        m_cachedLine = line;
        m_cachedEncoding = encoding;
        m_cachedOffset = at;
        m_cachedUnits = units;
        return at;
    }

    void moveGapTo(int offset)
    {
        while (m_before.size() > offset) {
            m_after += m_before.at(m_before.size() - 1);
            m_before.chop(1);
        }
        while (m_before.size() < offset) {
            m_before += m_after.at(m_after.size() - 1);
            m_after.chop(1);
        }
        while (m_beforeStarts.last() > offset) {
            m_afterStarts.append(size() - m_beforeStarts.last());
            m_beforeStarts.removeLast();
        }
        while (!m_afterStarts.isEmpty() && size() - m_afterStarts.last() <= offset) {
            m_beforeStarts.append(size() - m_afterStarts.last());
            m_afterStarts.removeLast();
        }
    }

    QString m_before;
    QString m_after;  // reversed: its last unit is the first after the gap
    QVector<int> m_beforeStarts;  // the lines' starts up to the gap; 0 first
    QVector<int> m_afterStarts;   // those after it, as distances from the end, nearest the gap last
    int m_cachedLine = -1;
    int m_cachedOffset = 0;
    int m_cachedUnits = 0;
    PositionEncoding m_cachedEncoding = PositionEncoding::Utf16;
};

} // namespace

bool applyChanges(PositionMapper *text, const QJsonArray &changes, PositionEncoding encoding, QString *problem)
{
    EditedText changed(*text);
    for (int i = 0; i < changes.size(); ++i) {
        const Params change(changes.at(i));
        const QString replacement = change.string(QStringLiteral("text"));
        if (!change.has(QStringLiteral("range"))) {
            if (!change.ok()) {
                *problem = QStringLiteral("change %1: %2").arg(i).arg(change.problem());
                return false;
            }
            changed = EditedText(PositionMapper(replacement));
            continue;
        }
        const Range range = change.range(QStringLiteral("range"));
        if (!change.ok()) {
            *problem = QStringLiteral("change %1: %2").arg(i).arg(change.problem());
            return false;
        }
        // The end first, so that the start, found after it, is where a walk along the line goes on.
        const int end = changed.offsetAt(range.end, encoding);
        const int start = changed.offsetAt(range.start, encoding);
        if (end < start) {
            *problem = QStringLiteral("change %1: its range ends before it starts").arg(i);
            return false;
        }
        changed.replace(start, end, replacement);
    }
    *text = PositionMapper(changed.text());
    return true;
}

} // namespace rezurodizuvezuzozar::Lsp
