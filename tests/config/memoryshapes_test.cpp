// Shapes of file that drive the DOM's size rather than its bytes: each is accepted up to the
// limit on what it multiplies and refused beyond it. What they cost is measured by the
// benchmarks; here only the verdicts and the tables are checked. Each case builds a DOM of up
// to a few hundred megabytes, so they run one at a time.
#include "casename.h"
#include "parserlimits.h"
#include "qtprinters.h"
#include "readertest.h"

using namespace rezurodizuvezuzozar;

namespace {

using ParserLimits::Verdict;

// The limits as the README states them to authors, so that a limit changed in the code fails
// here instead of moving the test with it.
constexpr int kMaxNodes = 200000;
constexpr int kMaxAttributes = 500000;
constexpr qint64 kMaxTableCharacters = 12582912;
constexpr int kMaxKeyValueParts = 250000;
constexpr int kIconFolderAllowance = 300;  // what each icon name counts for its folder

// The document element and the container are two nodes; the entries and what lies between
// them are the rest.
QByteArray document(const QByteArray &entries)
{
    return "<c><t>" + entries + "</t></c>";
}

QByteArray attributes(int count)
{
    QByteArray text;
    text.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"v\"";
    return text;
}

// One entry whose extraParam value has that many parts.
QByteArray keyValueParts(int parts)
{
    return document("<e extraParam=\"" + QByteArray("a=;").repeated(parts - 1) + "a=\"/>");
}

// Entries named "e" whose icon names, found or not, count with room for a folder.
QByteArray iconEntries(int entries)
{
    return document(QByteArray("<e icoPath=\"/a\"/>").repeated(entries));
}

constexpr int kCharactersPerIconEntry = 1 + 2 + kIconFolderAllowance;

struct ShapeCase
{
    const char *name;
    QByteArray (*make)();
    Verdict verdict;
    const char *entry;  // the key the table holds when the file is accepted
};

class MemoryShape : public ReaderTest, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(MemoryShape, IsJudgedByWhatItBuilds)
{
    const QByteArray content = GetParam().make();
    ASSERT_LE(content.size(), ParserLimits::kMaxFileSize) << "a shape within the byte limit";
    EXPECT_EQ(ParserLimits::check(content), GetParam().verdict);
    const Table table = load(content);
    if (GetParam().verdict == Verdict::Accepted) {
        EXPECT_EQ(table.size(), 1);
        EXPECT_TRUE(table.contains(QLatin1String(GetParam().entry)));
    } else {
        EXPECT_TRUE(table.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MemoryShape,
    ::testing::Values(
        ShapeCase{"ElementsAtTheLimit", [] { return document(QByteArray("<a/>").repeated(kMaxNodes - 2)); },
                  Verdict::Accepted, "a"},
        ShapeCase{"ElementsOverTheLimit", [] { return document(QByteArray("<a/>").repeated(kMaxNodes - 1)); },
                  Verdict::TooManyNodes, ""},
        ShapeCase{"ElementsBetweenTextOverTheLimit",
                  [] { return document(QByteArray("<a/>x").repeated(kMaxNodes / 2)); },
                  Verdict::TooManyNodes, ""},
        ShapeCase{"ElementsBetweenTextUnderTheLimit",
                  [] { return document(QByteArray("<a/>x").repeated(kMaxNodes / 2 - 1)); },
                  Verdict::Accepted, "a"},
        // Undeclared references each become a node, with text between them.
        ShapeCase{"EntityReferencesOverTheLimit",
                  [] { return document("<e>" + QByteArray("&n;").repeated(kMaxNodes / 2) + "</e>"); },
                  Verdict::TooManyNodes, ""},
        ShapeCase{"EntityReferencesUnderTheLimit",
                  [] { return document("<e>" + QByteArray("&n;").repeated(kMaxNodes / 2 - 3) + "</e>"); },
                  Verdict::Accepted, "e"},
        // Predefined and character references are text.
        ShapeCase{"PredefinedReferencesAreText",
                  [] { return document("<e>" + QByteArray("&amp;&#38;").repeated(2 * kMaxNodes) + "</e>"); },
                  Verdict::Accepted, "e"},
        ShapeCase{"CommentsOverTheLimit",
                  [] { return document("<e/>" + QByteArray("<!---->").repeated(kMaxNodes)); },
                  Verdict::TooManyNodes, ""},
        ShapeCase{"ProcessingInstructionsOverTheLimit",
                  [] { return document("<e/>" + QByteArray("<?p?>").repeated(kMaxNodes)); }, Verdict::TooManyNodes, ""},
        ShapeCase{"CdataSectionsOverTheLimit",
                  [] { return document("<e>" + QByteArray("<![CDATA[x]]>").repeated(kMaxNodes) + "</e>"); },
                  Verdict::TooManyNodes, ""},
        ShapeCase{"AttributesOnOneEntryAtTheLimit", [] { return document("<e" + attributes(kMaxAttributes) + "/>"); },
                  Verdict::Accepted, "e"},
        ShapeCase{"AttributesOnOneEntryOverTheLimit",
                  [] { return document("<e" + attributes(kMaxAttributes + 1) + "/>"); },
                  Verdict::TooManyAttributes, ""},
        ShapeCase{"AttributesSpreadOverTheLimit",
                  [] { return document(("<e" + attributes(10) + "/>").repeated(kMaxAttributes / 10 + 1)); },
                  Verdict::TooManyAttributes, ""},
        // What the table holds beyond the DOM.
        ShapeCase{"KeyValuePartsAtTheLimit", [] { return keyValueParts(kMaxKeyValueParts); }, Verdict::Accepted, "e"},
        ShapeCase{"KeyValuePartsOverTheLimit", [] { return keyValueParts(kMaxKeyValueParts + 1); },
                  Verdict::TableTooLarge, ""},
        // "&#59;" is a ";" to the reader.
        ShapeCase{"ReferencesCountAsParts",
                  [] { return document("<e extraParam=\"" + QByteArray("&#59;").repeated(kMaxKeyValueParts / 2) + "\"/>"); },
                  Verdict::TableTooLarge, ""},
        ShapeCase{"StoredCharactersAtTheLimit",
                  [] { return document("<e suffix=\"" + QByteArray(int(kMaxTableCharacters - 1), 'x') + "\"/>"); },
                  Verdict::Accepted, "e"},
        ShapeCase{"StoredCharactersOverTheLimit",
                  [] { return document("<e url='" + QByteArray(int(kMaxTableCharacters), 'x') + "'/>"); },
                  Verdict::TableTooLarge, ""},
        // The resource paths are kept as written, so they count as text does.
        ShapeCase{"IcoResPathOverTheLimit",
                  [] { return document("<e icoResPath='" + QByteArray(int(kMaxTableCharacters), 'x') + "'/>"); },
                  Verdict::TableTooLarge, ""},
        ShapeCase{"SvgPathOverTheLimit",
                  [] { return document("<e svgPath='" + QByteArray(int(kMaxTableCharacters), 'x') + "'/>"); },
                  Verdict::TableTooLarge, ""},
        ShapeCase{"Svg24PathOverTheLimit",
                  [] { return document("<e svg24Path='" + QByteArray(int(kMaxTableCharacters), 'x') + "'/>"); },
                  Verdict::TableTooLarge, ""},
        ShapeCase{"IconNamesCountWithTheirFolder",
                  [] { return iconEntries(int(kMaxTableCharacters / kCharactersPerIconEntry) + 1); },
                  Verdict::TableTooLarge, ""},
        ShapeCase{"IconNamesUnderTheLimit", [] { return iconEntries(int(kMaxTableCharacters / kCharactersPerIconEntry)); },
                  Verdict::Accepted, "e"},
        // Neither flags, nor attributes the reader ignores, nor elements below the entries
        // leave anything in the table.
        ShapeCase{"WhatTheTableDoesNotHold",
                  [] {
                      const QByteArray beyond(int(kMaxTableCharacters / 3 + 1), 'x');
                      return document("<e isFullUrl=\"" + beyond + "\" notAnAttribute=\"" + beyond
                                      + "\"><e suffix=\"" + beyond + "\"/></e>");
                  },
                  Verdict::Accepted, "e"}),
    CaseName());

} // namespace
