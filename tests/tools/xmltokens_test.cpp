// The one XML scanner of the checker and the editor: tokens that tile any text, whatever is left
// open; start tags with their attributes; the references XML knows; values as the parser reads
// them. And the document structure taken from the parser's single pass: the DOM's own verdict,
// where each entry ends.
#include <vector>

#include <QtCore/QStringList>
#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

#include "casename.h"
#include "document.h"
#include "qtprinters.h"
#include "textposition.h"
#include "xmltokens.h"

using namespace rezurodizuvezuzozar;

namespace {

// A token written as its kind's letter, "!" when it is left open, and its text: "S<a>".
QString written(const QString &text, const Xml::Token &token)
{
    // Indexed by the kind's number, so the letters must stand in the order of the enumerators:
    // text, start tag, end tag, comment, CDATA section, processing instruction, DOCTYPE. A kind
    // added between them shifts the letters after it.
    static const char kinds[] = "TSECXPD";
    // The marks come in a fixed order: letter, "!" if open, "/" if self-closing, then the text.
    // "<a/>" becomes "S/<a/>", and an unfinished "</a" becomes "E!</a".
    return QLatin1Char(kinds[token.kind]) + QLatin1String(token.closed ? "" : "!")
        + (token.selfClosing ? QLatin1String("/") : QLatin1String())
        + text.mid(token.start, token.end - token.start);
}

// Walks the text from token to token, each starting where the last one ended, so that the list
// covers every character once.
QStringList tokensOf(const QString &text)
{
    QStringList tokens;
    // There is no step in the loop header: the position moves on at the end of the body, to the
    // token's end.
    for (int at = 0; at < text.size();) {
        const Xml::Token token = Xml::tokenAt(text, at);
        // A token that starts elsewhere would leave a gap or an overlap, and an empty one would
        // keep the loop here for good. Either gives a one-line list that matches no row.
        if (token.start != at || token.end <= at)
            return {QStringLiteral("no progress at %1").arg(at)};
        tokens.append(written(text, token));
        at = token.end;
    }
    return tokens;
}

// Rows in UTF-8, as the files are written.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Lets a row's list of literals be compared with a QStringList in one expectation.
QStringList utf8(const std::vector<const char *> &texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(utf8(text));
    return list;
}

struct TokenCase
{
    const char *name;
    const char *text;
    // In the form that written() gives, in the order of the text.
    std::vector<const char *> tokens;
};

class XmlTokens : public ::testing::TestWithParam<TokenCase>
{
};

// Without their marks, the expected tokens of a row join up to its text again.
TEST_P(XmlTokens, TileTheText)
{
    EXPECT_EQ(tokensOf(utf8(GetParam().text)), utf8(GetParam().tokens));
}

// An open quote must not swallow the rest of the text. In "<a x=\"1<b/>" the value has no closing
// quote, so the first token stops before the "<" at offset 7 and is marked open, and "<b/>" is
// read as usual. A ">" inside closed quotes does not end a tag. An end tag is looser: it runs to
// the next ">" even over a "<", so "</a\n</b>" is one token.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlTokens,
    ::testing::Values(
        TokenCase{"EveryKind",
                  "<?xml version=\"1.0\"?><!DOCTYPE c><c>t<!-- x --><![CDATA[<b>]]><?p?><a/></c>",
                  {"P<?xml version=\"1.0\"?>", "D<!DOCTYPE c>", "S<c>", "Tt", "C<!-- x -->", "X<![CDATA[<b>]]>",
                   "P<?p?>", "S/<a/>", "E</c>"}},
        TokenCase{"QuotedMarkupInAValue", "<a x=\">\" y='\"/>'/>", {"S/<a x=\">\" y='\"/>'/>"}},
        TokenCase{"TheInternalSubsetHoldsTheDeclarationsEnd", "<!DOCTYPE c [<!ENTITY e \">\">]><c/>",
                  {"D<!DOCTYPE c [<!ENTITY e \">\">]>", "S/<c/>"}},
        TokenCase{"AnOpenValueStopsAtTheNextTag", "<a x=\"1<b/>", {"S!<a x=\"1", "S/<b/>"}},
        TokenCase{"AnOpenStartTagStopsAtTheNextTag", "<a x=\"1\" <b>", {"S!<a x=\"1\" ", "S<b>"}},
        TokenCase{"AnEndTagRunsToTheNextBracket", "</a\n</b> <c>", {"E</a\n</b>", "T ", "S<c>"}},
        TokenCase{"AnOpenEndTagRunsToTheEnd", "<a></a", {"S<a>", "E!</a"}},
        TokenCase{"AnOpenCommentRunsToTheEnd", "<!-- a <b> &", {"C!<!-- a <b> &"}},
        TokenCase{"AnOpenCdataSectionRunsToTheEnd", "<![CDATA[ <b>", {"X!<![CDATA[ <b>"}},
        TokenCase{"ALoneBracket", "a < b", {"Ta ", "S!< b"}},
        TokenCase{"BracketsInARow", "<<a>", {"S!<", "S<a>"}},
        TokenCase{"TextAtTheEnd", "<a/>\n x", {"S/<a/>", "T\n x"}}),
    CaseName());

struct AttributeCase
{
    const char *name;
    const char *tag;
    std::vector<const char *> attributes;  // name=value, or the name alone when it has none
};

class XmlAttributes : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(XmlAttributes, AreReadInTheOrderWritten)
{
    const QString text = utf8(GetParam().tag);
    QVector<Xml::AttributeSpan> spans;
    // The list of spans is optional: tokensOf() leaves it out and gets the same kind of token.
    const Xml::Token token = Xml::tokenAt(text, 0, &spans);
    // Fatal, because the name and the spans mean something for a start tag only.
    ASSERT_EQ(token.kind, Xml::Token::StartTag);
    // Every row's element is named "a", so this checks where the name ends, whatever follows it.
    EXPECT_EQ(text.mid(token.nameStart, token.nameEnd - token.nameStart), QStringLiteral("a"));
    QStringList attributes;
    for (const Xml::AttributeSpan &span : spans) {
        QString attribute = text.mid(span.nameStart, span.nameEnd - span.nameStart);
        // Keeps an attribute without a value apart from one with an empty value: "x" against "x=".
        if (span.hasValue)
            attribute += QLatin1Char('=') + text.mid(span.valueStart, span.valueEnd - span.valueStart);
        attributes.append(attribute);
    }
    EXPECT_EQ(attributes, utf8(GetParam().attributes));
}

// In HalfTyped the value of y is still to come, so the next word, z, is taken for it. It ends at
// the "=", which leaves "3" as a name of its own, and the open value of w runs to the end of the
// text. A value left open before a tag keeps its line break and stops at the "<". The non-breaking
// space does not separate attributes, so it becomes part of the next name.
INSTANTIATE_TEST_SUITE_P(
    Tags, XmlAttributes,
    ::testing::Values(
        AttributeCase{"Quoted", "<a x=\"1\" y='2'/>", {"x=1", "y=2"}},
        AttributeCase{"SpacesAroundTheEquals", "<a x \t= \r\n\"1\">", {"x=1"}},
        AttributeCase{"EmptyValues", "<a x=\"\" y=''>", {"x=", "y="}},
        AttributeCase{"Repeated", "<a x=\"1\" x=\"2\">", {"x=1", "x=2"}},
        AttributeCase{"HalfTyped", "<a x y= z=3 w=\"4", {"x", "y=z", "3", "w=4"}},
        AttributeCase{"NoSpaceBeforeTheNext", "<a x=\"1\"y=\"2\">", {"x=1", "y=2"}},
        AttributeCase{"AValueLeftOpenBeforeATag", "<a x=\"1\n<b y=\"2\"/>", {"x=1\n"}},
        AttributeCase{"NonBreakingSpaceIsNoXmlSpace", "<a x=\"1\"\xc2\xa0y=\"2\">", {"x=1", "\xc2\xa0y=2"}}),
    CaseName());

struct ReferenceCase
{
    const char *name;
    const char *text;  // starting at "&"
    Xml::Reference::Kind kind;
    // Counted in UTF-16 units from "&" through ";", and 0 where there is no reference.
    int length;
    // Empty for what stands for no known character, be it an entity by another name or a number
    // out of range.
    const char *resolved;
};

class XmlReferences : public ::testing::TestWithParam<ReferenceCase>
{
};

// The kind tells how the reference is written, and resolved() what it stands for. The two are
// checked apart because a well-written reference can stand for nothing.
TEST_P(XmlReferences, AreToldAsXmlWritesThem)
{
    const QString text = utf8(GetParam().text);
    const Xml::Reference reference = Xml::referenceAt(text, 0);
    EXPECT_EQ(reference.kind, GetParam().kind);
    EXPECT_EQ(reference.length, GetParam().length);
    EXPECT_EQ(Xml::resolved(reference), utf8(GetParam().resolved));
}

// "&#x110000;" is one past the last code point, U+10FFFF: it is still a character reference of
// length 10, but resolves to nothing. "&AMP;" is an entity of length 5, not the predefined
// "&amp;". A missing ";" makes it no reference at all, so the length is 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlReferences,
    ::testing::Values(ReferenceCase{"Amp", "&amp;x", Xml::Reference::Predefined, 5, "&"},
                      ReferenceCase{"Lt", "&lt;", Xml::Reference::Predefined, 4, "<"},
                      ReferenceCase{"Gt", "&gt;", Xml::Reference::Predefined, 4, ">"},
                      ReferenceCase{"Apos", "&apos;", Xml::Reference::Predefined, 6, "'"},
                      ReferenceCase{"Quot", "&quot;", Xml::Reference::Predefined, 6, "\""},
                      ReferenceCase{"PredefinedNamesAreCaseSensitive", "&AMP;", Xml::Reference::Entity, 5, ""},
                      ReferenceCase{"Decimal", "&#65;", Xml::Reference::Character, 5, "A"},
                      ReferenceCase{"Hexadecimal", "&#x1F600;", Xml::Reference::Character, 9, "\xf0\x9f\x98\x80"},
                      ReferenceCase{"CapitalXIsNoHexadecimal", "&#X41;", Xml::Reference::None, 0, ""},
                      ReferenceCase{"NoDigits", "&#x;", Xml::Reference::None, 0, ""},
                      ReferenceCase{"NoCharacter", "&#0;", Xml::Reference::Character, 4, ""},
                      ReferenceCase{"BeyondUnicode", "&#x110000;", Xml::Reference::Character, 10, ""},
                      ReferenceCase{"OtherEntity", "&nbsp;", Xml::Reference::Entity, 6, ""},
                      ReferenceCase{"NameCharacters", "&a.b-c_d:e1;", Xml::Reference::Entity, 12, ""},
                      ReferenceCase{"NoSemicolon", "&amp x", Xml::Reference::None, 0, ""},
                      ReferenceCase{"AtTheEnd", "&", Xml::Reference::None, 0, ""},
                      ReferenceCase{"DigitFirst", "&1a;", Xml::Reference::None, 0, ""},
                      ReferenceCase{"SpaceInside", "&a b;", Xml::Reference::None, 0, ""}),
    CaseName());

struct ValueCase
{
    const char *name;
    const char *raw;
    // Expected of attributeValue() in every row, and of the DOM where the row parses.
    const char *value;
    // True unless a row says otherwise, so that rows the DOM takes can leave it out.
    bool parses = true;  // whether the DOM takes the value, to compare with it
};

class XmlValues : public ::testing::TestWithParam<ValueCase>
{
};

// As Qt's parser delivers them: checked against the DOM itself.
TEST_P(XmlValues, ReadAsTheParserReadsThem)
{
    const QString raw = utf8(GetParam().raw);
    EXPECT_EQ(Xml::attributeValue(raw), utf8(GetParam().value));
    QDomDocument document;
    // The raw value is put between double quotes, so a row must write a double quote as a
    // reference. An unquoted one would end the attribute early.
    ASSERT_EQ(document.setContent(QStringLiteral("<a v=\"%1\"/>").arg(raw)), GetParam().parses);
    if (GetParam().parses) {
        EXPECT_EQ(document.documentElement().attribute(QStringLiteral("v")), utf8(GetParam().value));
    }
}

// The XML standard turns a line break or tab written in an attribute value into a space. These
// rows hold the scanner to the DOM, which keeps them. An unknown entity vanishes from the value
// without an error, so "a&nbsp;b" reads "ab". A bare ampersand is refused by the DOM, yet
// attributeValue() still gives the text as written.
INSTANTIATE_TEST_SUITE_P(
    Raw, XmlValues,
    ::testing::Values(ValueCase{"Plain", "a b", "a b"}, ValueCase{"Entities", "&lt;&amp;&gt;&apos;&quot;", "<&>'\""},
                      ValueCase{"CharacterReferences", "&#65;&#x42;", "AB"},
                      ValueCase{"LineBreaksAndTabsAsWritten", "a\r\nb\rc\nd\te", "a\r\nb\rc\nd\te"},
                      ValueCase{"ReferencedLineBreakStays", "a&#10;b", "a\nb"},
                      ValueCase{"UnknownEntityDropped", "a&nbsp;b", "ab"},
                      ValueCase{"BareAmpersandKeptAsWritten", "a & b", "a & b", false}),
    CaseName());

// The line index is built from the same text that is read, as its lines and the offsets in the
// structure must belong together.
DocumentStructure structureOf(const QString &text)
{
    return readStructure(text, LineIndex(text));
}

struct VerdictCase
{
    const char *name;
    const char *text;
};

class StructureVerdicts : public ::testing::TestWithParam<VerdictCase>
{
};

// One parse tells the structure and the verdict, which must be the library's DOM's to the
// letter: the checker quotes its message and points at its line and column.
TEST_P(StructureVerdicts, AreTheDomsOwn)
{
    QDomDocument dom;
    QString message;
    // Line and column start at 0, so a well-formed text has defined values to compare too.
    int line = 0;
    int column = 0;
    const QString text = utf8(GetParam().text);
    // The DOM's answer is taken afresh for each row instead of being written into the table, so
    // the rows state no messages.
    const bool wellFormed = dom.setContent(text, &message, &line, &column);
    const DocumentStructure document = structureOf(text);
    EXPECT_EQ(document.wellFormed, wellFormed);
    EXPECT_EQ(document.parseMessage, message);
    EXPECT_EQ(document.parseLine, line);
    EXPECT_EQ(document.parseColumn, column);
    // In TagMismatchAfterEntries the reader has already passed a whole entry when the wrong end
    // tag comes, and must drop what it has gathered.
    if (!wellFormed) {
        EXPECT_TRUE(document.documentName.isEmpty() && document.entries.isEmpty())
            << "a refused text has no structure";
    }
}

// The refused texts break at different points: inside a value, between tags, in a comment, after
// the root element, at the end of the text, and before any element at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, StructureVerdicts,
    ::testing::Values(VerdictCase{"WellFormed", "<d><c><a x=\"1\"/></c></d>"},
                      VerdictCase{"BareAmpersand", "<d><c><a x=\"1&y\"/></c></d>"},
                      VerdictCase{"TagMismatchAfterEntries", "<d>\n<c>\n<a/><b></a></c></d>"},
                      VerdictCase{"TextAfterTheDocument", "<d><c/></d>trailing"},
                      VerdictCase{"DoubleHyphenInAComment", "<d><!-- a -- b --><c/></d>"},
                      VerdictCase{"UnclosedAtTheEnd", "<d><c><a/>"},
                      VerdictCase{"Empty", ""},
                      VerdictCase{"DeclaredEntity", "<!DOCTYPE d [<!ENTITY e \"x\">]><d><c a=\"&e;\"/></d>"}),
    CaseName());

struct EntryEndCase
{
    const char *name;
    const char *text;
    std::vector<const char *> entries;  // each entry's text, start tag to end
};

// Entries are the children of the container, which is itself a child of the root: in
// "<d><c><a/></c></d>" the entry is a.
class StructureEntryEnds : public ::testing::TestWithParam<EntryEndCase>
{
};

TEST_P(StructureEntryEnds, AreWhereTheElementCloses)
{
    const QString text = utf8(GetParam().text);
    const DocumentStructure document = structureOf(text);
    // Fatal, since a refused text has no entries and the comparison below would only hide the
    // cause.
    ASSERT_TRUE(document.wellFormed);
    QStringList entries;
    // The end is exclusive, one past the closing ">", so end minus offset is the entry's length.
    for (const EntryElement &entry : document.entries)
        entries.append(text.mid(entry.offset, entry.end - entry.offset));
    EXPECT_EQ(entries, utf8(GetParam().entries));
}

// The first "</a>" in "<a><a></a></a>" closes the inner element, so the end has to be found by
// depth, not by name. A "/>" inside a value ends nothing, and a line break before the ">" of an
// end tag still belongs to the entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, StructureEntryEnds,
    ::testing::Values(EntryEndCase{"SelfClosing", "<d><c> <a x=\"/>\"/> <b/></c></d>", {"<a x=\"/>\"/>", "<b/>"}},
                      EntryEndCase{"WithEndTags", "<d><c><a>t</a><b\n></b\n></c></d>", {"<a>t</a>", "<b\n></b\n>"}},
                      EntryEndCase{"ChildOfTheSameName", "<d><c><a><a></a></a><b/></c></d>",
                                   {"<a><a></a></a>", "<b/>"}},
                      EntryEndCase{"LastBeforeTheContainersEnd", "<d><c><a>\n</a></c></d>", {"<a>\n</a>"}}),
    CaseName());

TEST(StructureAttributePlaces, StandWhereTheValuesAreWritten)
{
    // One row of awkward cases: spaces around the equals sign, both kinds of quotes, a reference,
    // an empty value, a line break between attributes, and a ">" inside a value.
    const QString text = QStringLiteral("<d><c><a x = '1&amp;2' y=\"\"\n z=\">\"/></c></d>");
    const DocumentStructure document = structureOf(text);
    // Fatal, because first() below needs an entry to be there.
    ASSERT_EQ(document.entries.size(), 1);
    QStringList places;
    for (const AttributeAt &attribute : document.entries.first().attributes) {
        EXPECT_TRUE(attribute.located) << qPrintable(attribute.name);
        // Joins the first letter at the name's offset, the value as written and the value as read.
        // For x the written value has 7 characters, "1&amp;2", and the read one 3, "1&2", so the
        // length must be that of the source text.
        places.append(text.mid(attribute.offset, 1) + QLatin1Char('|')
                      + text.mid(attribute.valueOffset, attribute.valueLength) + QLatin1Char('|') + attribute.value);
    }
    // For y both values are empty, and its place still has to be found.
    EXPECT_EQ(places, utf8({"x|1&amp;2|1&2", "y||", "z|>|>"}));
}

} // namespace
