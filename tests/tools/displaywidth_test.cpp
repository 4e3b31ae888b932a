// The cells the text report gives each code point against libutf8proc's widths, for every code
// point: the checked-in table and Qt's categories must tell what a terminal library tells. The
// Windows tool holds the same table and the same Qt; only the marks and format characters that
// Unicode assigned after the version of Qt's own tables (which sees them unassigned, one cell)
// may differ.
#include <utf8proc.h>

#include <QtCore/QChar>

#include <gtest/gtest.h>

#include "displaywidth.h"

namespace {

using rezurodizuvezuzozar::displayCells;

TEST(DisplayWidth, IsLibutf8procsForEveryCodePoint)
{
    int newerThanQt = 0;
    for (unsigned codePoint = 0; codePoint <= QChar::LastValidCodePoint; ++codePoint) {
        const utf8proc_int32_t point = utf8proc_int32_t(codePoint);
        const utf8proc_category_t category = utf8proc_category(point);
        const bool markOrFormat = category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC
            || category == UTF8PROC_CATEGORY_ME || category == UTF8PROC_CATEGORY_CF;
        if (markOrFormat && QChar::unicodeVersion(codePoint) == QChar::Unicode_Unassigned) {
            ++newerThanQt;
            continue;
        }
        ASSERT_EQ(displayCells(codePoint), utf8proc_charwidth(point)) << std::hex << "U+" << codePoint;
    }
    // Qt 5.15 knows Unicode 13: the marks and format characters added since are a few hundred.
    EXPECT_LT(newerThanQt, 500);
}

TEST(DisplayWidth, CountsWhatTerminalsDraw)
{
    EXPECT_EQ(displayCells('a'), 1);
    EXPECT_EQ(displayCells(0x4E2D), 2) << "a CJK ideograph";
    EXPECT_EQ(displayCells(0x1F600), 2) << "an emoji";
    EXPECT_EQ(displayCells(0x2600), 1) << "a symbol shown as text unless asked for as emoji";
    EXPECT_EQ(displayCells(0x301), 0) << "a combining mark";
    EXPECT_EQ(displayCells(0x200B), 0) << "a zero-width space";
    EXPECT_EQ(displayCells(0xAD), 1) << "a soft hyphen";
}

} // namespace
