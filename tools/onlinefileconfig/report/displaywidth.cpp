#include "displaywidth.h"

#include <algorithm>
#include <iterator>

#include <QtCore/QChar>

namespace rezurodizuvezuzozar {

namespace {

struct Range
{
    unsigned first;
    unsigned last;
};

const Range kWide[] = {
#include "displaywidth_table.inc"
};

bool isWide(unsigned codePoint)
{
    const Range *next = std::upper_bound(std::begin(kWide), std::end(kWide), codePoint,
                                         [](unsigned point, const Range &range) { return point < range.first; });
    return next != std::begin(kWide) && codePoint <= std::prev(next)->last;
}

} // namespace

int displayCells(unsigned codePoint)
{
    // Printable ASCII, nearly all of what a report shows, without the lookups.
    if (codePoint >= 0x20 && codePoint < 0x7F)
        return 1;
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return 0;
    case QChar::Other_Format:
        // The soft hyphen is drawn where it stands.
        return codePoint == 0xAD ? 1 : 0;
    case QChar::Mark_SpacingCombining:
        // Drawn on the cell of the character before, but for the wide tone marks of Hangul.
        return isWide(codePoint) ? 2 : 0;
    default:
        break;
    }
    return isWide(codePoint) ? 2 : 1;
}

} // namespace rezurodizuvezuzozar
