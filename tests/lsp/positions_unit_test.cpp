// Offsets and positions of a text as the protocol counts them, in each encoding, from the same
// line index as the checker's places; the same answers in whatever order they are asked for.
#include <random>

#include <gtest/gtest.h>

#include "casename.h"
#include "positions.h"

namespace {

using rezurodizuvezuzozar::Lsp::Position;
using rezurodizuvezuzozar::Lsp::PositionEncoding;
using rezurodizuvezuzozar::Lsp::PositionMapper;

// Line 1 ends with "\r\n", line 2 with a lone "\r", line 3 with "\n"; U+1F600 is two UTF-16
// units, four UTF-8 bytes, one code point; "é" two bytes.
const QString kText = QStringLiteral("<a\u00e9>\r\n\U0001F600x\rb\nend");

struct PositionCase
{
    const char *name;
    PositionEncoding encoding;
    int offset;
    Position position;
};

class Positions : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(Positions, MapBothWays)
{
    const PositionMapper text(kText);
    const PositionCase &c = GetParam();
    const Position position = text.positionAt(c.offset, c.encoding);
    EXPECT_EQ(position.line, c.position.line);
    EXPECT_EQ(position.character, c.position.character);
    EXPECT_EQ(text.offsetAt(c.position, c.encoding), c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Positions,
    ::testing::Values(PositionCase{"AfterTwoByteCharacterUtf8", PositionEncoding::Utf8, 3, {0, 4}},
                      PositionCase{"AfterTwoByteCharacterUtf16", PositionEncoding::Utf16, 3, {0, 3}},
                      PositionCase{"AfterAPairUtf8", PositionEncoding::Utf8, 8, {1, 4}},
                      PositionCase{"AfterAPairUtf16", PositionEncoding::Utf16, 8, {1, 2}},
                      PositionCase{"AfterAPairUtf32", PositionEncoding::Utf32, 8, {1, 1}},
                      PositionCase{"AfterALoneCarriageReturn", PositionEncoding::Utf16, 10, {2, 0}},
                      PositionCase{"TheLastLine", PositionEncoding::Utf32, 14, {3, 2}}),
    CaseName());

TEST(Positions, OutOfRangeIsKeptWithinTheText)
{
    const PositionMapper text(kText);
    EXPECT_EQ(text.offsetAt({0, 99}, PositionEncoding::Utf16), 4) << "the end of line 0, before \"\\r\\n\"";
    EXPECT_EQ(text.offsetAt({99, 0}, PositionEncoding::Utf16), kText.size());
    EXPECT_EQ(text.offsetAt({1, 1}, PositionEncoding::Utf16), 6) << "inside the pair: its start";
    EXPECT_EQ(text.lineCount(), 4);
}

// A place of the checker and the protocol's position of the same offset are one line and one
// code point apart, at every offset: lines end alike, a lone "\r" included.
TEST(Positions, TheCheckersPlacesAreTheProtocolsPositions)
{
    const PositionMapper text(kText);
    for (int offset = 0; offset <= kText.size(); ++offset) {
        if (text.lines().splitsPair(offset))
            continue;
        const rezurodizuvezuzozar::TextPosition place = text.lines().position(offset);
        const Position position = text.positionAt(offset, PositionEncoding::Utf32);
        EXPECT_EQ(position.line, place.line - 1) << offset;
        if (offset <= text.lines().lineEnd(place.line)) {
            EXPECT_EQ(position.character, place.column - 1) << offset;
        }
    }
}

// The position of an offset counted unit by unit from the start of its line, on a text of "\n"
// line ends: a pair counts whole even when the offset splits it.
Position walked(const QString &text, int offset, PositionEncoding encoding)
{
    const int start = offset == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
    Position position{int(text.left(start).count(QLatin1Char('\n'))), 0};
    for (int at = start; at < offset; ++at) {
        const ushort unit = text.at(at).unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            position.character += encoding == PositionEncoding::Utf8 ? 4 : encoding == PositionEncoding::Utf16 ? 2 : 1;
            ++at;
        } else if (encoding == PositionEncoding::Utf8) {
            position.character += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        } else {
            position.character += 1;
        }
    }
    return position;
}

TEST(Positions, AnyOrderOfQuestionsGivesTheSameAnswers)
{
    QString longLine;
    for (int i = 0; i < 200; ++i)
        longLine += (i % 7 == 0) ? QStringLiteral("\U0001F600") : QStringLiteral("x\u00e9");
    const QString text = longLine + QLatin1Char('\n') + longLine;
    std::vector<int> offsets;
    for (int i = 0; i <= text.size(); ++i)
        offsets.push_back(i);
    std::shuffle(offsets.begin(), offsets.end(), std::mt19937(7));
    const PositionMapper mapper(text);
    for (PositionEncoding encoding : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32}) {
        for (int offset : offsets) {
            const Position asked = mapper.positionAt(offset, encoding);
            const Position fresh = walked(text, offset, encoding);
            ASSERT_EQ(asked.line, fresh.line) << offset;
            ASSERT_EQ(asked.character, fresh.character) << offset;
        }
    }
    for (PositionEncoding encoding : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32}) {
        for (int character : {300, 5, 301, 500, 2, 1000, 1}) {
            ASSERT_EQ(mapper.offsetAt({1, character}, encoding), PositionMapper(text).offsetAt({1, character}, encoding))
                << character;
        }
    }
}

} // namespace
