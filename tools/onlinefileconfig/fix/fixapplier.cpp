/*
 * Choosing fixes is kept apart from using them: fixesToMake gives ascending indices of fixes that
 * don't overlap, and withFixes and offsetAfterFixes each walk that list once, left to right. Both
 * count offsets in the unfixed text. fixInRounds only repeats its callback.
 */
#include "fixapplier.h"

#include <algorithm>
#include <numeric>

namespace rezurodizuvezuzozar {

QVector<int> fixesToMake(const QVector<TextFix> &fixes, int textSize)
{
    QVector<int> order(fixes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: of two insertions at one place, the first offered goes first.
    std::stable_sort(order.begin(), order.end(),
                     [&fixes](int a, int b) { return fixes.at(a).offset < fixes.at(b).offset; });
    QVector<int> made;
    int copied = 0;
    for (int index : qAsConst(order)) {
        const TextFix &fix = fixes.at(index);
        // An offset of -1 is skipped even while copied is 0; a fix starting exactly at copied
        // passes, so touching fixes are made together.
        if (fix.offset < copied || fix.length < 0 || fix.offset + fix.length > textSize)
            continue;
        made.append(index);
        copied = fix.offset + fix.length;
    }
    return made;
}

QString withFixes(const QString &text, const QVector<TextFix> &fixes, const QVector<int> &made)
{
    QString fixed;
    int copied = 0;
    for (int index : made) {
        const TextFix &fix = fixes.at(index);
        fixed += text.midRef(copied, fix.offset - copied);
        fixed += fix.replacement;
        copied = fix.offset + fix.length;
    }
    fixed += text.midRef(copied);
    return fixed;
}

int offsetAfterFixes(int offset, const QVector<TextFix> &fixes, const QVector<int> &made)
{
    int shift = 0;
    for (int index : made) {
        const TextFix &fix = fixes.at(index);
        if (fix.offset >= offset)
            break;
        if (offset < fix.offset + fix.length)
            return fix.offset + shift;
        // With 2 units at 4 replaced by 5, shift becomes 3: offset 10 gives 13, while offset 5 has
        // already returned 4.
        shift += fix.replacement.size() - fix.length;
    }
    return offset + shift;
}

void fixInRounds(const std::function<bool()> &makeRound)
{
    // The limit is tested first, so makeRound is not called a ninth time.
    for (int round = 0; round < kMaxFixRounds && makeRound(); ++round) {
    }
}

} // namespace rezurodizuvezuzozar
