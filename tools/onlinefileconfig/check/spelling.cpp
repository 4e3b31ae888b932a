#include "spelling.h"

#include <algorithm>

#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

namespace {

int editDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

QString nearestOf(const QString &name, const QStringList &candidates)
{
    QString best;
    bool tied = false;
    int bestDistance = std::max(2, int(name.size()) / 3) + 1;
    const QString lower = name.toLower();
    for (const QString &candidate : candidates) {
        const int distance = editDistance(lower, candidate.toLower());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
            tied = false;
        } else if (distance == bestDistance && !best.isEmpty()) {
            tied = true;
        }
    }
    return tied ? QString() : best;
}

} // namespace rezurodizuvezuzozar
