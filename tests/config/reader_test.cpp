// What the reader makes of a configuration file: document shapes, attributes, flags, pairs.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QVariant>

#include "casename.h"
#include "formatrules.h"
#include "qtprinters.h"
#include "readertest.h"

namespace {

// Feeds XML text to the exported reader and compares the table that comes back. Most cases hand
// bytes or attributes to load or entry of ReaderTest, which write the file and then call
// GetOnlineFileInfo. Document shapes, bad files, flags and pairs are rows run by one parameterised
// body per group, so a new case is a new row. FlagConversion and FormatRules read no file and
// compare the format's own functions and tables with QVariant or with lists written out here.
// Expected keys stand in ascending order, because QMap::keys returns them that way whatever the
// order in the document.
QStringList keys(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromUtf8(name);
    return list;
}

struct ShapeCase
{
    const char *name;
    QByteArray content;
    // Must be sorted by code unit and free of duplicates, since it is compared with the keys of a
    // QMap: the entries b, a are expected as a, b.
    QStringList expectedKeys;
};

class DocumentShape : public ReaderTest, public ::testing::WithParamInterface<ShapeCase>
{
};

// Compares keys alone, so a row says which elements became entries and nothing about the records
// behind them.
TEST_P(DocumentShape, YieldsTheEntriesOfTheFirstChild)
{
    EXPECT_EQ(load(GetParam().content).keys(), GetParam().expectedKeys);
}

// The first child node counts, of whatever type: a comment or a text there has no child elements,
// so the table is empty even though a container follows. Capitals sort before small letters, 0x41
// for A against 0x61 for a. The UTF-16 row passes its length because a QByteArray built from a
// bare literal ends at the first zero byte; two bytes of order mark and 18 characters of two bytes
// make 38.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DocumentShape,
    ::testing::Values(
        ShapeCase{"EntriesInContainer", configWith("<b/><a/>"), keys({"a", "b"})},
        ShapeCase{"DuplicateTagsGiveOneKey", configWith("<a/><b/><a/>"), keys({"a", "b"})},
        ShapeCase{"CommentBeforeContainerHidesEverything",
                  "<config><!-- types --><types><a/><b/></types></config>", {}},
        ShapeCase{"EntriesDirectlyInDocumentElementAreNotFound", "<config><a/><b/></config>", {}},
        ShapeCase{"OnlyTheFirstChildIsWalked", "<config><types><a/></types><more><b/></more></config>",
                  keys({"a"})},
        ShapeCase{"NonElementsAmongEntriesAreSkipped",
                  configWith("<a/><!-- note --><?pi data?>text<![CDATA[x]]><b/>"), keys({"a", "b"})},
        ShapeCase{"ChildrenOfEntriesAreIgnored", configWith("<a><inner/></a>"), keys({"a"})},
        ShapeCase{"TagsAreCaseSensitiveAndOrderedByCodeUnit", configWith("<b/><a/><B/><A/>"),
                  keys({"A", "B", "a", "b"})},
        ShapeCase{"PrefixIsPartOfTheTag", configWith("<ns:a xmlns:ns=\"urn:x\"/><a/>"),
                  keys({"a", "ns:a"})},
        ShapeCase{"ContainerNameAndAttributesDoNotMatter",
                  "<x q=\"1\"><anything r=\"2\"><a/></anything></x>", keys({"a"})},
        ShapeCase{"EmptyContainer", configWith(""), {}},
        ShapeCase{"EmptyDocumentElement", "<config/>", {}},
        ShapeCase{"TextAsFirstChildHidesEverything", "<config>t<types><a/></types></config>", {}},
        ShapeCase{"DoctypeWithoutInternalSubsetIsFine",
                  "<!DOCTYPE config>\n<config><types><a/></types></config>", keys({"a"})},
        ShapeCase{"Utf16Document",
                  QByteArray("\xff\xfe<\0c\0>\0<\0t\0>\0<\0a\0/\0>\0<\0/\0t\0>\0<\0/\0c\0>\0", 38),
                  keys({"a"})}),
    CaseName());

struct BadInputCase
{
    const char *name;
    QByteArray content;
};

class BadInput : public ReaderTest, public ::testing::WithParamInterface<BadInputCase>
{
};

// Loads twice within one test, with no UninitOnlineFileConfig between the calls. The second load
// must see the new content, which proves that a failed read is not remembered as a finished one.
TEST_P(BadInput, GivesAnEmptyTableAndIsReadAgainNextTime)
{
    EXPECT_TRUE(load(GetParam().content).isEmpty());
    EXPECT_EQ(load(configWith("<a/>")).keys(), keys({"a"}));
}

// Entries completed before the error are dropped too: TruncatedAfterAnEntry holds a whole element
// a before the text breaks off, and still the table has to be empty. BinaryGarbage needs its
// explicit length of 6, as its first byte is zero and would otherwise end the array at once.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(BadInputCase{"EmptyFile", ""},
                      BadInputCase{"NotXml", "suffix=odoc"},
                      BadInputCase{"Unclosed", "<config><types><a/>"},
                      BadInputCase{"TruncatedAfterAnEntry", "<config><types><a suffix=\"x\"/><b"},
                      BadInputCase{"MismatchedTags", "<config><types><a></b></types></config>"},
                      BadInputCase{"TwoDocumentElements", "<config><types><a/></types></config><x/>"},
                      BadInputCase{"BinaryGarbage", QByteArray("\x00\x01\xfe\xff<\x80", 6)}),
    CaseName());

// SetUp names the add-on folder but writes no configuration, so the first call finds no file. The
// same session must pick the file up once it exists.
TEST_F(ReaderTest, MissingFileGivesEmptyTableAndIsTriedAgain)
{
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    addon.writeConfig(configWith("<a/>"));
    EXPECT_EQ(GetOnlineFileInfo().keys(), keys({"a"}));
}

// Differs from the missing file in that the path exists and only opening it fails; both have to
// end in an empty table.
TEST_F(ReaderTest, UnopenableFileGivesEmptyTable)
{
    // A folder in the file's place cannot be opened, even by root.
    ASSERT_TRUE(QDir(addon.resFolder()).mkdir(QStringLiteral("onlinefileconfig.xml")));
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
}

TEST_F(ReaderTest, EveryAttributeFillsItsMember)
{
    const QString icon = addon.addResFile(QStringLiteral("icons/doc.png"));
    // Each flag is given the opposite of its default, and each text a value of its own, so an
    // attribute that is skipped or lands in the wrong text member shows up below.
    const VynOnlineFileInfoStruct record = entry(
        "suffix=\"odoc\" appType=\"document\" url=\"https://x.example/d\" openWidgetType=\"browser\" "
        "openCmd=\"open\" icoPath=\"/icons/doc.png\" icoResPath=\":/a.svg\" svgPath=\":/b.svg\" "
        "svg24Path=\":/c.svg\" svgIconName=\"doc\" svgThumbIconName=\"doc_thumb\" "
        "isSupportConfig=\"false\" isSupportOpen=\"true\" isOnlineFile=\"false\" showFileSuffix=\"false\" "
        "isFullUrl=\"true\" allowShare=\"false\" allowCopy=\"false\" allowCut=\"false\" "
        "allowCooperateEdit=\"false\" showDuplicateMenu=\"false\" showHistoryVersionMenu=\"false\" "
        "showTransferMenu=\"false\" showSendShareFolderMenu=\"false\" extraParam=\"k=v\" "
        "reservedText=\"never\" icon1=\"never\"");
    EXPECT_EQ(record.suffix, QStringLiteral("odoc"));
    EXPECT_EQ(record.appType, QStringLiteral("document"));
    EXPECT_EQ(record.url, QStringLiteral("https://x.example/d"));
    EXPECT_EQ(record.openWidgetType, QStringLiteral("browser"));
    EXPECT_EQ(record.openCmd, QStringLiteral("open"));
    // The one path that is looked up: the file holds /icons/doc.png, the record holds the full
    // path of the file created above. The resource paths that follow are kept as written.
    EXPECT_EQ(record.icoPath, icon);
    EXPECT_EQ(record.icoResPath, QStringLiteral(":/a.svg"));
    EXPECT_EQ(record.svgPath, QStringLiteral(":/b.svg"));
    EXPECT_EQ(record.svg24Path, QStringLiteral(":/c.svg"));
    EXPECT_EQ(record.svgIconName, QStringLiteral("doc"));
    EXPECT_EQ(record.svgThumbIconName, QStringLiteral("doc_thumb"));
    EXPECT_FALSE(record.isSupportConfig);
    EXPECT_TRUE(record.isSupportOpen);
    EXPECT_FALSE(record.isOnlineFile);
    EXPECT_FALSE(record.showFileSuffix);
    EXPECT_TRUE(record.isFullUrl);
    EXPECT_FALSE(record.allowShare);
    EXPECT_FALSE(record.allowCopy);
    EXPECT_FALSE(record.allowCut);
    EXPECT_FALSE(record.allowCooperateEdit);
    EXPECT_FALSE(record.showDuplicateMenu);
    EXPECT_FALSE(record.showHistoryVersionMenu);
    EXPECT_FALSE(record.showTransferMenu);
    EXPECT_FALSE(record.showSendShareFolderMenu);
    // The extra parentheses keep the commas in the map's type and braces from splitting the
    // macro's arguments.
    EXPECT_EQ(record.extraParam, (QMap<QString, QString>{{QStringLiteral("k"), QStringLiteral("v")}}));
    // reservedText and icon1 are present as attributes in the text above, yet the reader must
    // leave them null.
    EXPECT_TRUE(record.reservedText.isNull());
    EXPECT_TRUE(record.icon1.isNull());
    EXPECT_TRUE(record.icon2.isNull());
    EXPECT_TRUE(record.icon3.isNull());
}

// The second a starts from a fresh record and is not merged into the first. What only the first
// one set goes back to its default: appType is empty, allowCopy is true again and extraParam has
// no pairs.
TEST_F(ReaderTest, LaterDuplicateReplacesTheRecordWhole)
{
    const Table table = load(configWith(
        "<a suffix=\"first\" appType=\"doc\" allowCopy=\"false\" extraParam=\"k=1\"/>"
        "<b/><a suffix=\"third\"/>"));
    const VynOnlineFileInfoStruct a = table.value(QStringLiteral("a"));
    EXPECT_EQ(a.suffix, QStringLiteral("third"));
    EXPECT_TRUE(a.appType.isEmpty());
    EXPECT_TRUE(a.allowCopy);
    EXPECT_TRUE(a.extraParam.isEmpty());
}

TEST_F(ReaderTest, EntryWithoutAttributesHasTheDefaultRecord)
{
    const VynOnlineFileInfoStruct record = entry("");
    const VynOnlineFileInfoStruct defaults;
    EXPECT_TRUE(record.suffix.isEmpty());
    EXPECT_EQ(record.isSupportOpen, defaults.isSupportOpen);
    EXPECT_EQ(record.allowShare, defaults.allowShare);
    EXPECT_TRUE(record.extraParam.isEmpty());
}

// An empty value counts as no value. Were it converted, isSupportConfig would turn false, since
// QVariant takes an empty text as false; it has to stay true, while isSupportOpen stays at its own
// default of false.
TEST_F(ReaderTest, EmptyAttributesKeepTheDefaults)
{
    const VynOnlineFileInfoStruct record = entry(
        "suffix=\"\" isSupportConfig=\"\" isSupportOpen=\"\" icoPath=\"\" icoResPath=\"\" "
        "extraParam=\"\"");
    EXPECT_TRUE(record.suffix.isEmpty());
    EXPECT_TRUE(record.isSupportConfig);
    EXPECT_FALSE(record.isSupportOpen);
    EXPECT_TRUE(record.icoPath.isEmpty());
    EXPECT_TRUE(record.icoResPath.isEmpty());
    EXPECT_TRUE(record.extraParam.isEmpty());
}

// Suffix with a capital is a different attribute, so suffix stays empty. The XML parser decodes
// entities before the reader sees the value: &amp; gives an ampersand and &#x41; gives A, hence
// a&bA.
TEST_F(ReaderTest, NamesMatchExactlyAndValuesAreNotTrimmed)
{
    const VynOnlineFileInfoStruct record =
        entry("Suffix=\"ignored\" appType=\" spaced \" url=\"a&amp;b&#x41;\"");
    EXPECT_TRUE(record.suffix.isEmpty());
    EXPECT_EQ(record.appType, QStringLiteral(" spaced "));
    EXPECT_EQ(record.url, QStringLiteral("a&bA"));
}

// Only icoPath depends on a file being there. The other three are stored without a lookup, and a
// single space is not empty, so it survives as svg24Path.
TEST_F(ReaderTest, UnresolvableIconIsEmptiedButVerbatimPathsStay)
{
    const VynOnlineFileInfoStruct record = entry(
        "icoPath=\"/icons/missing.png\" icoResPath=\"/nowhere/a.svg\" svgPath=\"nowhere\" "
        "svg24Path=\" \"");
    EXPECT_TRUE(record.icoPath.isEmpty());
    EXPECT_EQ(record.icoResPath, QStringLiteral("/nowhere/a.svg"));
    EXPECT_EQ(record.svgPath, QStringLiteral("nowhere"));
    EXPECT_EQ(record.svg24Path, QStringLiteral(" "));
}

// Here the file is well formed and merely has no entries. It is the emptiness of the table, not an
// error, that makes the next call read again.
TEST_F(ReaderTest, EmptyTableIsReadAgainOnTheNextCall)
{
    EXPECT_TRUE(load(configWith("")).isEmpty());
    EXPECT_EQ(load(configWith("<a/>")).keys(), keys({"a"}));
}

struct FlagCase
{
    const char *text;
    bool expected;
};

// Found by gtest through the argument's namespace; without it a failure would show the struct as
// raw bytes. The quotes make leading and trailing spaces visible.
void PrintTo(const FlagCase &c, std::ostream *out) { *out << '"' << c.text << '"'; }

class FlagText : public ReaderTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(FlagText, IsFalseOnlyForZeroAndFalse)
{
    // A QByteArray, because the attribute text is joined with + and two plain literals cannot be
    // added. The flags have opposite defaults, so a value that was ignored fails on one of them:
    // "yes" must turn isSupportOpen on, and "0" must turn allowShare off.
    const QByteArray text = QByteArray(GetParam().text);
    // One flag that defaults to false and one that defaults to true.
    const VynOnlineFileInfoStruct record =
        entry("isSupportOpen=\"" + text + "\" allowShare=\"" + text + "\"");
    EXPECT_EQ(record.isSupportOpen, GetParam().expected);
    EXPECT_EQ(record.allowShare, GetParam().expected);
}

// The comparison is by text, not by number, and nothing is trimmed: "0" is false, but "00", "0.0"
// and "0 " are true. Letter case is ignored only for the word false, and words such as "no" and
// "off" count as true.
INSTANTIATE_TEST_SUITE_P(
    Texts, FlagText,
    ::testing::Values(FlagCase{"true", true}, FlagCase{"false", false}, FlagCase{"FALSE", false},
                      FlagCase{"False", false}, FlagCase{"fAlSe", false}, FlagCase{"0", false},
                      FlagCase{"1", true}, FlagCase{"yes", true}, FlagCase{"no", true},
                      FlagCase{"off", true}, FlagCase{"2", true}, FlagCase{"00", true},
                      FlagCase{"0.0", true}, FlagCase{"false ", true}, FlagCase{" false", true},
                      FlagCase{"0 ", true}, FlagCase{" 0", true}, FlagCase{"-", true}));

// The conversion is QVariant's whatever the text: each code unit alone, in place of each letter
// of "false", and after it.
TEST(FlagConversion, AgreesWithQVariantForEveryCodeUnit)
{
    const QString falseText = QStringLiteral("false");
    // The counter is an int because a 16-bit one would wrap from 0xffff to 0 and never end the
    // loop.
    for (int unit = 0; unit <= 0xffff; ++unit) {
        const QChar c(static_cast<ushort>(unit));
        // Seven texts for each unit: the unit alone, false with the unit appended, and five with
        // one letter replaced. Replacing also reaches letters that match only by case folding,
        // such as U+017F, which folds to s.
        QStringList texts{QString(c), falseText + c};
        for (int i = 0; i < falseText.size(); ++i) {
            QString text = falseText;
            text[i] = c;
            texts << text;
        }
        // ASSERT stops at the first mismatch, where EXPECT could report one for each of 458,752
        // texts.
        for (const QString &text : texts)
            ASSERT_EQ(rezurodizuvezuzozar::OnlineFileFormat::flagFromText(text), QVariant(text).toBool()) << "unit " << unit;
    }
}

struct FlagMember
{
    const char *attribute;
    // A pointer to member, so that one test body can read the same flag from the default record
    // and from the loaded one.
    bool VynOnlineFileInfoStruct::*member;
};

void PrintTo(const FlagMember &c, std::ostream *out) { *out << c.attribute; }

class FlagAttribute : public ReaderTest, public ::testing::WithParamInterface<FlagMember>
{
};

// Writes the opposite of the member's default, then counts how many of the thirteen flags differ
// from a default record. For allowShare, true by default, the text is "false"; were allowCopy
// switched off along with it, the count would be 2.
TEST_P(FlagAttribute, SetsItsOwnMemberOnly)
{
    const VynOnlineFileInfoStruct defaults;
    const bool flipped = !(defaults.*GetParam().member);
    const VynOnlineFileInfoStruct record = entry(
        QByteArray(GetParam().attribute) + (flipped ? "=\"true\"" : "=\"false\""));
    EXPECT_EQ(record.*GetParam().member, flipped);
    int changed = 0;
    using R = VynOnlineFileInfoStruct;
    for (bool R::*flag : {&R::isSupportConfig, &R::isSupportOpen, &R::isOnlineFile, &R::showFileSuffix,
                          &R::isFullUrl, &R::allowShare, &R::allowCopy, &R::allowCut,
                          &R::allowCooperateEdit, &R::showDuplicateMenu, &R::showHistoryVersionMenu,
                          &R::showTransferMenu, &R::showSendShareFolderMenu}) {
        // The comparison binds tighter than += and yields 0 or 1, so this adds one for each
        // differing flag.
        changed += record.*flag != defaults.*flag;
    }
    EXPECT_EQ(changed, 1);
}

using R = VynOnlineFileInfoStruct;
// Tests are named after the attribute, which works because gtest accepts letters and digits in a
// name and the names are all different. A new flag needs a row here and a place in the list inside
// the test above.
INSTANTIATE_TEST_SUITE_P(
    Members, FlagAttribute,
    ::testing::Values(FlagMember{"isSupportConfig", &R::isSupportConfig},
                      FlagMember{"isSupportOpen", &R::isSupportOpen},
                      FlagMember{"isOnlineFile", &R::isOnlineFile},
                      FlagMember{"showFileSuffix", &R::showFileSuffix},
                      FlagMember{"isFullUrl", &R::isFullUrl},
                      FlagMember{"allowShare", &R::allowShare}, FlagMember{"allowCopy", &R::allowCopy},
                      FlagMember{"allowCut", &R::allowCut},
                      FlagMember{"allowCooperateEdit", &R::allowCooperateEdit},
                      FlagMember{"showDuplicateMenu", &R::showDuplicateMenu},
                      FlagMember{"showHistoryVersionMenu", &R::showHistoryVersionMenu},
                      FlagMember{"showTransferMenu", &R::showTransferMenu},
                      FlagMember{"showSendShareFolderMenu", &R::showSendShareFolderMenu}),
    [](const ::testing::TestParamInfo<FlagMember> &testCase) { return std::string(testCase.param.attribute); });

struct PairsCase
{
    const char *name;
    // Placed inside a quoted XML attribute as it stands, so a quote, an ampersand or a less-than
    // sign has to be written as an entity.
    const char *text;
    QMap<QString, QString> expected;
};

class ExtraParam : public ReaderTest, public ::testing::WithParamInterface<PairsCase>
{
};

TEST_P(ExtraParam, KeepsPartsWithExactlyOneEquals)
{
    EXPECT_EQ(entry(QByteArray("extraParam=\"") + GetParam().text + "\"").extraParam, GetParam().expected);
}

// A later pair with the same key replaces the earlier one, as the reader is expected to do. An
// empty text compares equal to a null QString, so "" stands for either.
QMap<QString, QString> pairs(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QMap<QString, QString> map;
    for (const auto &pair : list)
        map.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    return map;
}

// In Mixed, splitting at semicolons gives a=1, b=2, an empty part, c, d=1=2, =x and e=. The empty
// part and c have no equals sign and d=1=2 has two, so those three go; an empty key or an empty
// value is kept. The escaped semicolon still separates, because the XML parser has turned &#59;
// into a semicolon before the split.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExtraParam,
    ::testing::Values(
        PairsCase{"Mixed", "a=1;b=2;;c;d=1=2;=x;e=", pairs({{"a", "1"}, {"b", "2"}, {"", "x"}, {"e", ""}})},
        PairsCase{"LaterKeyWins", "k=1;k=2", pairs({{"k", "2"}})},
        PairsCase{"TrailingSemicolon", "a=1;", pairs({{"a", "1"}})},
        PairsCase{"KeysDifferingInCase", "K=1;k=2", pairs({{"K", "1"}, {"k", "2"}})},
        PairsCase{"OnlyEquals", "=", pairs({{"", ""}})},
        PairsCase{"OnlySeparators", ";;;", {}},
        PairsCase{"EmptyPartBetweenPairs", "a=1;;b=2", pairs({{"a", "1"}, {"b", "2"}})},
        PairsCase{"NoEquals", "flag", {}},
        PairsCase{"SpacesKept", " a = 1 ", pairs({{" a ", " 1 "}})},
        PairsCase{"EscapedSemicolonIsStillASeparator", "a=1&#59;b=2", pairs({{"a", "1"}, {"b", "2"}})}),
    CaseName());

// The format's own table of what each attribute fills, in the order the reader reads them.
TEST(FormatRules, ReadEachAttributeAsTheFormatSays)
{
    using K = rezurodizuvezuzozar::OnlineFileFormat::AttributeKind;
    // Order matters: the loop compares row by row, so moving an attribute in the format means
    // moving it here too.
    const std::pair<const char *, K> format[] = {
        {"suffix", K::Text}, {"appType", K::Text}, {"isOnlineFile", K::Flag}, {"isSupportConfig", K::Flag},
        {"icoPath", K::IconFile}, {"icoResPath", K::ResourcePath}, {"svgPath", K::ResourcePath},
        {"svg24Path", K::ResourcePath}, {"svgIconName", K::Text}, {"svgThumbIconName", K::Text},
        {"isSupportOpen", K::Flag}, {"url", K::Text}, {"openWidgetType", K::Text}, {"openCmd", K::Text},
        {"isFullUrl", K::Flag}, {"showFileSuffix", K::Flag}, {"allowShare", K::Flag},
        {"showHistoryVersionMenu", K::Flag}, {"allowCopy", K::Flag}, {"allowCut", K::Flag},
        {"allowCooperateEdit", K::Flag}, {"showDuplicateMenu", K::Flag}, {"showTransferMenu", K::Flag},
        {"showSendShareFolderMenu", K::Flag}, {"extraParam", K::KeyValueList}};
    const auto &attributes = rezurodizuvezuzozar::OnlineFileFormat::entryAttributes();
    // Has to stop the test on a difference, because the loop indexes both tables by the same i and
    // would run past the end of a shorter list here.
    ASSERT_EQ(attributes.size(), int(std::size(format)));
    for (int i = 0; i < attributes.size(); ++i) {
        EXPECT_EQ(attributes.at(i).name, QLatin1String(format[i].first)) << "attribute " << i;
        EXPECT_EQ(attributes.at(i).kind, format[i].second) << format[i].first;
        // A member pointer for a flag must be set exactly where the kind is Flag: a Flag row
        // without one would have nowhere to store its value.
        EXPECT_EQ(attributes.at(i).flag != nullptr, format[i].second == K::Flag) << format[i].first;
    }
}

// Whatever shows a record walks its members in declaration order, each once.
TEST(FormatRules, ListEveryMemberOfTheRecordInDeclarationOrder)
{
    namespace Members = rezurodizuvezuzozar::OnlineFileFormat::RecordMembers;
    // Written out by hand, 29 names in all. Taking away the four unread ones leaves 25, the number
    // of attributes in the test above.
    const QStringList declared = keys({"suffix", "appType", "reservedText", "url", "openWidgetType", "openCmd",
                                       "icoPath", "icoResPath", "svgPath", "svg24Path", "svgIconName",
                                       "svgThumbIconName", "isSupportConfig", "isSupportOpen", "isOnlineFile",
                                       "showFileSuffix", "isFullUrl", "allowShare", "allowCopy", "allowCut",
                                       "allowCooperateEdit", "showDuplicateMenu", "showHistoryVersionMenu",
                                       "showTransferMenu", "showSendShareFolderMenu", "extraParam", "icon1",
                                       "icon2", "icon3"});
    QStringList listed;
    QStringList unread;
    for (const auto &member : Members::kAll) {
        listed.append(member.latin1Name());
        if (!member.isRead())
            unread.append(member.latin1Name());
        // A member carries one pointer for its type, and code that shows it can pick the branch by
        // whichever is set. None or two would make that choice empty or ambiguous, so the sum must
        // be 1.
        const int types = int(member.text != nullptr) + int(member.flag != nullptr) + int(member.pairs != nullptr)
            + int(member.icon != nullptr);
        EXPECT_EQ(types, 1) << member.name;
    }
    EXPECT_EQ(listed, declared);
    EXPECT_EQ(unread, keys({"reservedText", "icon1", "icon2", "icon3"}));
}

} // namespace
