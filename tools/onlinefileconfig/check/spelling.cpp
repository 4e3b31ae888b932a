#include "spelling.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QtCore/QVarLengthArray>

namespace rezurodizuvezuzozar {

namespace {

// Characters fall into 64 classes by their code: a class that one string holds and the other
// does not costs an edit at least, so that the classes bound the distance from below.
quint64 characterClasses(const QString &text)
{
    quint64 classes = 0;
    for (const QChar c : text)
        classes |= quint64(1) << (c.unicode() % 64);
    return classes;
}

int classesApart(quint64 a, quint64 b)
{
    return std::max(qPopulationCount(a & ~b), qPopulationCount(b & ~a));
}

// Where each character stands in a name of at most 64 characters, one bit a position, for the
// bit-parallel edit distance.
class Positions
{
public:
    explicit Positions(const QString &name)
    {
        for (int i = 0; i < name.size(); ++i) {
            const ushort code = name.at(i).unicode();
            if (code < 256) {
                m_latin1[code] |= quint64(1) << i;
                continue;
            }
            auto other = std::find_if(m_others.begin(), m_others.end(),
                                      [code](const Other &known) { return known.code == code; });
            if (other == m_others.end())
                other = m_others.insert(m_others.end(), {code, 0});
            other->bits |= quint64(1) << i;
        }
    }

    quint64 of(QChar c) const
    {
        const ushort code = c.unicode();
        if (code < 256)
            return m_latin1[code];
        for (const Other &other : m_others) {
            if (other.code == code)
                return other.bits;
        }
        return 0;
    }

private:
    struct Other
    {
        ushort code;
        quint64 bits;
    };
    quint64 m_latin1[256] = {};
    QVarLengthArray<Other, 8> m_others;
};

// The length of the start two names share, and of the end they share after it: neither changes
// the distance.
void commonEnds(const QString &a, const QString &b, int *start, int *endA, int *endB)
{
    *start = 0;
    *endA = a.size();
    *endB = b.size();
    while (*start < *endA && *start < *endB && a.at(*start) == b.at(*start))
        ++*start;
    while (*endA > *start && *endB > *start && a.at(*endA - 1) == b.at(*endB - 1)) {
        --*endA;
        --*endB;
    }
}

// The edit distance of a[start, endA) and b[start, endB) by the whole table, or some number
// above bound once no path through a row costs as little as bound.
int tableDistance(const QString &a, const QString &b, int start, int endA, int endB, int bound)
{
    const int rows = endA - start;
    const int columns = endB - start;
    QVarLengthArray<int, 256> cells(2 * (columns + 1));
    int *previous = cells.data();
    int *current = previous + columns + 1;
    for (int j = 0; j <= columns; ++j)
        previous[j] = j;
    for (int i = 1; i <= rows; ++i) {
        current[0] = i;
        int least = i;
        const QChar c = a.at(start + i - 1);
        for (int j = 1; j <= columns; ++j) {
            const int substitution = previous[j - 1] + (c == b.at(start + j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            least = std::min(least, current[j]);
        }
        if (least > bound)
            return bound + 1;
        std::swap(previous, current);
    }
    return previous[columns];
}

// The same for a name of at most 64 characters whose positions are known, a column of the table
// at a time in the bits of a word (Myers, as Hyyrö states it for the whole of both names); it
// stops once the rest of b could not bring the distance down to bound.
int bitParallelDistance(const Positions &positions, const QString &b, int start, int endA, int endB, int bound)
{
    const int rows = endA - start;
    const quint64 used = rows == 64 ? ~quint64(0) : (quint64(1) << rows) - 1;
    const quint64 last = quint64(1) << (rows - 1);
    quint64 plus = used;
    quint64 minus = 0;
    int score = rows;
    for (int j = start; j < endB; ++j) {
        const quint64 equal = (positions.of(b.at(j)) >> start) & used;
        const quint64 vertical = equal | minus;
        const quint64 crossed = (((equal & plus) + plus) ^ plus) | equal;
        quint64 up = minus | ~(crossed | plus);
        quint64 down = plus & crossed;
        if (up & last)
            ++score;
        else if (down & last)
            --score;
        if (score - (endB - j - 1) > bound)
            return bound + 1;
        up = (up << 1) | 1;
        down <<= 1;
        plus = (down | ~(vertical | up)) & used;
        minus = up & vertical;
    }
    return score;
}

// The edit distance of a and b when it is at most bound, else some number above bound.
int distanceWithin(const QString &a, const Positions *positions, const QString &b, int bound)
{
    int start = 0;
    int endA = 0;
    int endB = 0;
    commonEnds(a, b, &start, &endA, &endB);
    if (endA == start || endB == start)
        return (endA - start) + (endB - start);
    return positions ? bitParallelDistance(*positions, b, start, endA, endB, bound)
                     : tableDistance(a, b, start, endA, endB, bound);
}

} // namespace

NearestNames::NearestNames(const QStringList &candidates) : m_candidates(candidates)
{
    m_lowered.reserve(candidates.size());
    for (const QString &candidate : candidates) {
        const QString lower = candidate.toLower();
        m_lowered.append({lower, characterClasses(lower)});
    }
}

QString NearestNames::nearestTo(const QString &name) const
{
    QString best;
    bool tied = false;
    int bestDistance = std::max(2, int(name.size()) / 3) + 1;
    const QString lower = name.toLower();
    const quint64 classes = characterClasses(lower);
    std::unique_ptr<const Positions> positions;
    if (lower.size() <= 64)
        positions.reset(new Positions(lower));
    for (int i = 0; i < m_lowered.size(); ++i) {
        // Only a candidate as close as the best so far can change the answer, and once two are
        // as close, only a closer one: cheap bounds first.
        const int bound = tied ? bestDistance - 1 : bestDistance;
        const Lowered &candidate = m_lowered.at(i);
        if (std::abs(int(candidate.text.size()) - int(lower.size())) > bound
            || classesApart(candidate.characters, classes) > bound)
            continue;
        const int distance = distanceWithin(lower, positions.get(), candidate.text, bound);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = m_candidates.at(i);
            tied = false;
        } else if (distance == bestDistance && !best.isEmpty()) {
            tied = true;
        }
    }
    return tied ? QString() : best;
}

QString nearestOf(const QString &name, const QStringList &candidates)
{
    return NearestNames(candidates).nearestTo(name);
}

} // namespace rezurodizuvezuzozar
