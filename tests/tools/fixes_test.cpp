// check --fix: each fix removes its mistake and nothing else, in every encoding it edits.
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "rccwriter.h"
#include "casename.h"
#include "checker.h"
#include "fixcheck.h"
#include "fixes.h"
#include "qtprinters.h"
#include "reports.h"
#include "testaddon.h"
#include "textposition.h"

using namespace rezurodizuvezuzozar;

namespace {

// Notes do not count as findings: a result that holds nothing but notes gives false here. The
// tests of fixes use this to ask whether a warning or error is left, so a file with a note still
// passes as mended.
bool hasFindings(const CheckResult &result)
{
    for (const Diagnostic &diagnostic : result.diagnostics) {
        if (diagnostic.severity != Diagnostic::Note)
            return true;
    }
    return false;
}

// Both byte arrays go through configWith() before they are used, so the expected file differs from
// the input in its entries alone and the rest is compared byte for byte.
struct FixCase
{
    // No test body reads the name. It is for the test's own name, which gtest wants unique within
    // the suite and made of letters, digits and underscores.
    const char *name;
    QByteArray entries;
    QByteArray fixedEntries;
};

class FixIts : public ::testing::TestWithParam<FixCase>
{
};

// Checks the file, applies the fixes the check offers, compares the bytes, then checks the outcome
// again. The second check catches a fix that gives the expected text but leaves or brings a
// warning or error.
TEST_P(FixIts, RemoveTheMistakeAndChangeNothingElse)
{
    const FixCase &c = GetParam();
    // The icons the entries name are in res, so that the host finds them on every machine.
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    // QFile makes no folders when it opens a file, so the res folder has to exist by now. The
    // bundle holds one icon, x.svg: cases that give its path in a wrong form must end at it, and
    // so must the one that names y.svg.
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write(RccWriter::bundleOfIcons({QStringLiteral("onlinefile/x.svg")}));
    // Closing flushes what QFile has buffered. Without it the check below could open a bundle that
    // is still empty or cut short.
    bundle.close();
    const QByteArray content = configWith(c.entries);
    const FixedFile fixed = applyFixes(content, checkConfiguration(content, addon.folder()));
    EXPECT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
    EXPECT_EQ(fixed.content, configWith(c.fixedEntries));
    // The same add-on folder is given again, so that the icon paths the fixes wrote are looked up
    // against the same files and bundle as before.
    const CheckResult after = checkConfiguration(fixed.content, addon.folder());
    EXPECT_FALSE(hasFindings(after)) << qPrintable(after.diagnostics.value(0).message);
}

// What replaces a bare ampersand depends on where it stands. In a url, a=1&b=2 becomes
// a=1&amp;b=2, while in extraParam, where it parts two pairs, it becomes a=1;b=2. Ampersands in
// comments, CDATA and processing instructions are legal XML and stay. Several fixes may meet in
// one value: " icons/doc.png" loses its space and gains its slash together, and quotes, spacing
// and line breaks around a value stay as written.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, FixIts,
    ::testing::Values(
        FixCase{"MisspeltAttribute", "<a allowShre=\"false\"/>", "<a allowShare=\"false\"/>"},
        FixCase{"MisspeltInAnyCase", "<a ALLOWCOPY=\"0\"/>", "<a allowCopy=\"0\"/>"},
        FixCase{"FlagNo", "<a allowCopy=\"no\"/>", "<a allowCopy=\"false\"/>"},
        FixCase{"FlagOffInCapitals", "<a allowCut='OFF'/>", "<a allowCut='false'/>"},
        FixCase{"FlagYes", "<a isFullUrl=\"yes\"/>", "<a isFullUrl=\"true\"/>"},
        FixCase{"FlagWithSpaces", "<a allowShare=\" False \"/>", "<a allowShare=\"False\"/>"},
        FixCase{"EveryFlagOfAnEntry", "<a allowCopy=\"no\" allowCut=\"off\" allowShare=\"0 \"/>",
                "<a allowCopy=\"false\" allowCut=\"false\" allowShare=\"0\"/>"},
        FixCase{"IconPathWithoutSeparator", "<a icoPath=\"icons/doc.png\"/>", "<a icoPath=\"/icons/doc.png\"/>"},
        FixCase{"IconPathWithSpaces", "<a icoPath=\" /icons/doc.png \"/>", "<a icoPath=\"/icons/doc.png\"/>"},
        FixCase{"IconPathWithSpacesAndNoSeparator", "<a icoPath=\" icons/doc.png\"/>",
                "<a icoPath=\"/icons/doc.png\"/>"},
        FixCase{"TextWithSpaces", "<a appType=\" form\" suffix=\"odoc \"/>", "<a appType=\"form\" suffix=\"odoc\"/>"},
        FixCase{"SpacedPairs", "<a extraParam=\"mode = edit; b=2 ;c=3\"/>", "<a extraParam=\"mode=edit;b=2;c=3\"/>"},
        FixCase{"ResourceUrl", "<a svgPath=\"qrc:/onlinefile/x.svg\"/>", "<a svgPath=\":/onlinefile/x.svg\"/>"},
        FixCase{"ResourceUrlWithThreeSlashes", "<a svgPath=\"qrc:///onlinefile/x.svg\"/>",
                "<a svgPath=\":/onlinefile/x.svg\"/>"},
        FixCase{"ResourceBackslashes", "<a icoResPath=\":\\onlinefile\\x.svg\"/>",
                "<a icoResPath=\":/onlinefile/x.svg\"/>"},
        FixCase{"ResourceWithoutColon", "<a svg24Path=\"/onlinefile/x.svg\"/>", "<a svg24Path=\":/onlinefile/x.svg\"/>"},
        FixCase{"BareAmpersand", "<a url=\"https://host/?a=1&b=2\"/>", "<a url=\"https://host/?a=1&amp;b=2\"/>"},
        FixCase{"EveryBareAmpersandAtOnce", "<a url=\"https://host/?a=1&b=2&c=3\" appType=\"p&q\"/><!-- & -->",
                "<a url=\"https://host/?a=1&amp;b=2&amp;c=3\" appType=\"p&amp;q\"/><!-- & -->"},
        FixCase{"AmpersandBetweenPairs", "<a extraParam=\"a=1&b=2\"/>", "<a extraParam=\"a=1;b=2\"/>"},
        FixCase{"AmpersandsBetweenPairsAndInAUrl", "<a url=\"?x=1&y=2\" extraParam=\"a=1&b=2&c=3\"/>",
                "<a url=\"?x=1&amp;y=2\" extraParam=\"a=1;b=2;c=3\"/>"},
        FixCase{"AmpersandBetweenPairsAfterAReference", "<a extraParam='a=&amp;1;b=2&c=3'/>",
                "<a extraParam='a=&amp;1;b=2;c=3'/>"},
        FixCase{"BareAmpersandBesideCdataAndAnInstruction", "<a url=\"a&b\"><![CDATA[ & ]]><?p & ?></a>",
                "<a url=\"a&amp;b\"><![CDATA[ & ]]><?p & ?></a>"},
        FixCase{"SuffixWithADot", "<a suffix=\".odoc\"/>", "<a suffix=\"odoc\"/>"},
        FixCase{"SuffixAsAWildcard", "<a suffix=\"*.odoc\"/>", "<a suffix=\"odoc\"/>"},
        FixCase{"HtmlEntity", "<a appType=\"a&nbsp;b\"/>", "<a appType=\"a&#160;b\"/>"},
        FixCase{"ResourceUnderTheBundlesFolder", "<a svgPath=\":/onlinefile/y.svg\"/>", "<a svgPath=\":/onlinefile/x.svg\"/>"},
        FixCase{"WholeWindowsPath", "<a icoPath=\"C:\\Program Files\\Host\\addons\\res\\icons\\doc.png\"/>",
                "<a icoPath=\"/icons/doc.png\"/>"},
        FixCase{"MistakesOnSeveralLines", "<a allowCopy=\"no\"/>\n    <b  allowShre = \"1\" />",
                "<a allowCopy=\"false\"/>\n    <b  allowShare = \"1\" />"}),
    CaseName());

struct GuessCase
{
    const char *name;
    QByteArray entries;
};

// Where a guess would be needed, the diagnostic stays and carries no fix.
class NoFix : public ::testing::TestWithParam<GuessCase>
{
};

// Each case must have a finding, or the loop over the diagnostics would prove nothing. With no fix
// on offer, applyFixes() has to hand the content back byte for byte.
TEST_P(NoFix, WhereTheMeaningIsNotPlain)
{
    const QByteArray content = configWith(GetParam().entries);
    const CheckResult result = checkConfiguration(content, QString());
    ASSERT_TRUE(hasFindings(result));
    for (const Diagnostic &diagnostic : result.diagnostics)
        EXPECT_FALSE(diagnostic.fix.isValid()) << qPrintable(diagnostic.message);
    EXPECT_EQ(applyFixes(content, result).content, content);
}

// Each case has more than one reading or no plain one. svg2Path is one letter from svgPath and one
// from svg24Path. Renaming allowShre beside allowShare would give the attribute twice, which XML
// forbids. The value n&#111; reads as "no", but its source text is not those two letters, so the
// value read and the characters to replace do not match one to one.
INSTANTIATE_TEST_SUITE_P(
    Guesses, NoFix,
    ::testing::Values(GuessCase{"TwoAttributesEquallyClose", "<a svg2Path=\":/x.svg\"/>"},
                      GuessCase{"NoAttributeClose", "<a colour=\"red\"/>"},
                      GuessCase{"RenamedItWouldBeGivenTwice", "<a allowShre=\"0\" allowShare=\"1\"/>"},
                      GuessCase{"FlagOfUnclearMeaning", "<a allowCopy=\"maybe\"/>"},
                      GuessCase{"EmptyFlag", "<a allowCopy=\"\"/>"},
                      GuessCase{"ValueWrittenWithAReference", "<a allowCopy=\"n&#111;\"/>"},
                      GuessCase{"SpacesWrittenAsLineBreaks", "<a appType=\"&#10;form\"/>"},
                      GuessCase{"PairWithoutEquals", "<a extraParam=\"a=1;b\"/>"}),
    CaseName());

// The same document in one encoding, with a character beyond ASCII that must survive the edit.
QByteArray documentIn(const char *codecName, const char *declared, bool byteOrderMark, const char *flag)
{
    // This overload of arg() fills both places in one pass, so a percent sign in the first value
    // could not be taken for a place of the second.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<c><t>\n"
                                        "<a appType=\"caf\u00e9\" allowCopy=\"%2\"/>\n</t></c>\n")
                             .arg(QLatin1String(declared), QLatin1String(flag));
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    // IgnoreHeader keeps the codec from writing a byte order mark, and DefaultConversion lets the
    // Unicode codecs write one. The 8-bit codecs have no mark to write, so their cases pass false.
    QTextCodec::ConverterState state(byteOrderMark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
    const QByteArray bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    // codecForUtfText() gives back its default, null here, when the bytes start with no byte order
    // mark, so a non-null result means that there is one. EXPECT is needed because gtest's ASSERT
    // macros return without a value and do not compile in a function that returns bytes.
    EXPECT_EQ(QTextCodec::codecForUtfText(bytes, nullptr) != nullptr, byteOrderMark) << "the test's own bytes";
    return bytes;
}

// The codec makes the bytes and the declared name goes into the XML declaration. The two differ
// where the codec's name tells the byte order: UTF-16LE and UTF-16BE are both declared as UTF-16.
struct EncodingCase
{
    const char *name;
    const char *codec;
    const char *declared;
    bool byteOrderMark;
};

class FixEncodings : public ::testing::TestWithParam<EncodingCase>
{
};

// The expected file comes from the same function as the input, with "false" for "no". The
// comparison therefore covers the byte order mark, the declaration and the accented letter as well
// as the edit.
TEST_P(FixEncodings, EditInTheFilesOwnEncoding)
{
    const EncodingCase &c = GetParam();
    const QByteArray content = documentIn(c.codec, c.declared, c.byteOrderMark, "no");
    const CheckResult result = checkConfiguration(content, QString());
    // The accented letter shows that the file was decoded rightly before it is edited. ASCII alone
    // would not tell UTF-8 and the 8-bit encodings apart, as they share those bytes.
    ASSERT_EQ(result.table.value(QStringLiteral("a")).appType, QString::fromUtf8("caf\xc3\xa9"))
        << "the document reads as written";
    const FixedFile fixed = applyFixes(content, result);
    EXPECT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
    EXPECT_EQ(fixed.applied.size(), 1);
    EXPECT_EQ(fixed.content, documentIn(c.codec, c.declared, c.byteOrderMark, "false"));
}

// The accented letter is one byte in the three 8-bit encodings, two in UTF-8 and UTF-16 and four
// in UTF-32, so an offset counted in characters is a different byte offset from one encoding to
// the next. Utf16WithoutByteOrderMark has neither a mark nor a declared name that tells its byte
// order.
INSTANTIATE_TEST_SUITE_P(
    Encodings, FixEncodings,
    ::testing::Values(EncodingCase{"Utf8", "UTF-8", "UTF-8", false},
                      EncodingCase{"Utf8WithByteOrderMark", "UTF-8", "UTF-8", true},
                      EncodingCase{"Utf16LittleEndian", "UTF-16LE", "UTF-16", true},
                      EncodingCase{"Utf16BigEndian", "UTF-16BE", "UTF-16", true},
                      EncodingCase{"Utf16WithoutByteOrderMark", "UTF-16LE", "UTF-16", false},
                      EncodingCase{"Utf32LittleEndian", "UTF-32LE", "UTF-32", true},
                      EncodingCase{"Utf32BigEndian", "UTF-32BE", "UTF-32", true},
                      EncodingCase{"Latin1", "ISO-8859-1", "ISO-8859-1", false},
                      EncodingCase{"Windows1252", "windows-1252", "windows-1252", false},
                      EncodingCase{"Latin9", "ISO-8859-15", "ISO-8859-15", false}),
    CaseName());

// A plain TEST does not use the fixture class of the same name. gtest joins suite and test name
// into a class name, so the names must differ from those of the TEST_P tests above. A refusal is
// all or nothing: the content comes back as it was, no fix counts as applied, and the reason is
// given.
TEST(FixEncodings, RefuseAMultiByteEncodingWithTheReason)
{
    // Shift_JIS mixes one-byte and two-byte characters, and the second byte of a pair can lie in
    // the ASCII range, as \x7b does here.
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<c><t>\n"
                               "<a appType=\"\x93\xfa\x96\x7b\" allowCopy=\"no\"/>\n</t></c>\n";
    const FixedFile fixed = applyFixes(content, checkConfiguration(content, QString()));
    EXPECT_EQ(fixed.content, content);
    EXPECT_TRUE(fixed.applied.isEmpty());
    EXPECT_TRUE(fixed.refusal.contains(QLatin1String("which --fix does not edit"))) << qPrintable(fixed.refusal);
}

TEST(FixEncodings, RefuseBytesThatDoNotReadBack)
{
    // In UTF-8 the byte \xe9 opens a sequence of three, but a quote follows it. Decoding cannot
    // keep such a byte, so encoding the text again would not give the same file, and a fix
    // elsewhere in it would change this value too.
    const QByteArray content = configWith("<a appType=\"caf\xe9\" allowCopy=\"no\"/>");
    const FixedFile fixed = applyFixes(content, checkConfiguration(content, QString()));
    EXPECT_EQ(fixed.content, content);
    EXPECT_TRUE(fixed.refusal.contains(QLatin1String("do not read back"))) << qPrintable(fixed.refusal);
}

// XML parsers turn CRLF into LF before they hand text on, so a file rebuilt from parsed text would
// lose its CRs. The whole file is compared to show that the edit is made in the source text.
TEST(FixEncodings, KeepLineEndingsAsTheyAre)
{
    const QByteArray content = "<?xml version=\"1.0\"?>\r\n<c>\r\n<t>\r\n<a allowCopy=\"off\"/>\r\n</t>\r\n</c>\r\n";
    const FixedFile fixed = applyFixes(content, checkConfiguration(content, QString()));
    EXPECT_EQ(fixed.content,
              QByteArray("<?xml version=\"1.0\"?>\r\n<c>\r\n<t>\r\n<a allowCopy=\"false\"/>\r\n</t>\r\n</c>\r\n"));
}

struct LineEndingCase
{
    const char *name;
    const char *lineEnd;
};

class LineEndings : public ::testing::TestWithParam<LineEndingCase>
{
};

// The line end is put between the six lines and once more after the last, so the text ends in an
// empty seventh line. The element and spaces before the entry keep the expected columns away from
// the start of the line.
QByteArray linesEndingWith(const QByteArray &lineEnd, const char *flag)
{
    const QList<QByteArray> lines{"<?xml version=\"1.0\"?>", "<c>", "<t>", "<x/>   <a allowCopy=\"" + QByteArray(flag) + "\"/>",
                                  "</t>", "</c>"};
    return lines.join(lineEnd) + lineEnd;
}

// Lines end as the parser ends them, at LF, CRLF or a lone CR: the same places, carets and
// fixes for each, and the line endings stay as they are.
TEST_P(LineEndings, GiveTheSamePlacesCaretsAndFixes)
{
    const QByteArray lineEnd = GetParam().lineEnd;
    const QByteArray content = linesEndingWith(lineEnd, "off");
    const CheckResult result = checkConfiguration(content, QString());
    // The ASSERT stops the test here when the count is wrong, since first() on an empty vector is
    // not allowed.
    ASSERT_EQ(result.diagnostics.size(), 1);
    const Diagnostic &flag = result.diagnostics.first();
    EXPECT_EQ(flag.rule, QStringLiteral("flag-text"));
    // The diagnostic points at the attribute's name and its fix at the value. In the fourth line
    // the name starts at column 11, after "<x/>   <a ", and the value at column 22, after the
    // name, the equals sign and the quote.
    const TextPosition at = result.lines.position(flag.offset);
    EXPECT_EQ(at.line, 4);
    EXPECT_EQ(at.column, 11);
    const TextPosition fixAt = result.lines.position(flag.fix.offset);
    EXPECT_EQ(fixAt.line, 4);
    EXPECT_EQ(fixAt.column, 22);
    // Six line ends make seven lines, the last of them empty. A CRLF counted as two ends would
    // give 13, and lone CRs not counted at all would give 1.
    EXPECT_EQ(result.lines.lineCount(), 7);
    // The last line end, at the end of the text, ends its line too.
    const TextPosition end = LineIndex(result.text).position(result.text.size());
    // The offset just past the text is valid too and lies at the start of the empty last line. An
    // error found at the end of a file needs such a place.
    EXPECT_EQ(end.line, 7);
    EXPECT_EQ(end.column, 1);
    // The expected report is the same for all three line ends, so no CR may reach the printed
    // source line. The caret stands under column 11 and the replacement under column 22, where the
    // text it replaces begins.
    EXPECT_EQ(textReport({{QStringLiteral("f.xml"), result}}, false),
              QString::fromUtf8("f.xml:4:11: warning: ") + flag.message
                  + QStringLiteral(" [flag-text]\n"
                                   " 4 | <x/>   <a allowCopy=\"off\"/>\n"
                                   "   |           ^\n"
                                   "   |                      false\n"
                                   "1 warning in 1 file\n"));
    const FixedFile fixed = applyFixes(content, result);
    EXPECT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
    EXPECT_EQ(fixed.content, linesEndingWith(lineEnd, "false"));
}

INSTANTIATE_TEST_SUITE_P(Styles, LineEndings,
                         ::testing::Values(LineEndingCase{"Lf", "\n"}, LineEndingCase{"CrLf", "\r\n"},
                                           LineEndingCase{"LoneCr", "\r"}),
                         CaseName());

// A parse error is placed as well in a file of lone CRs.
TEST(LineEndings, PlaceAParseErrorAfterLoneCrs)
{
    const CheckResult result = checkConfiguration("<?xml version=\"1.0\"?>\r<c>\r<t>\r<a b=\"1\"/></x>\r</c>\r", QString());
    ASSERT_FALSE(result.diagnostics.isEmpty());
    EXPECT_EQ(result.diagnostics.first().rule, QStringLiteral("not-well-formed"));
    EXPECT_EQ(result.lines.lineOf(result.diagnostics.first().offset), 4);
    EXPECT_EQ(result.lines.lineText(4), QStringLiteral("<a b=\"1\"/></x>"));
}

// JSON and SARIF carry a fix as the region it replaces (end column exclusive) and the new text,
// so that an editor can make it; a column beyond the BMP counts one.
TEST(Reports, CarryEachFixAsAReplacement)
{
    // The character in appType takes four bytes in UTF-8 and two units in a QString, but one
    // column. It stands at column 13 between its quotes, allowCopy starts at 16, and "no" fills
    // columns 27 and 28, which gives the exclusive end 29. Counted in QString units, the fix would
    // start at 28.
    const QByteArray content = configWith("<a appType=\"\xf0\x9f\x93\x84\" allowCopy=\"no\"/>");
    const QVector<CheckedFile> files{{QStringLiteral("f.xml"), checkConfiguration(content, QString())}};
    ASSERT_EQ(files.first().result.diagnostics.size(), 1);

    // A key or element that is missing gives an undefined value and then an empty object in Qt's
    // JSON classes, so a report of the wrong shape fails at the comparison and does not crash on
    // the way.
    const QJsonObject fix = QJsonDocument::fromJson(jsonReport(files)).object().value(QStringLiteral("files"))
                                .toArray().first().toObject().value(QStringLiteral("diagnostics"))
                                .toArray().first().toObject().value(QStringLiteral("fix")).toObject();
    // The parentheses around the object are needed: the preprocessor does not see braces as
    // grouping and would split the macro's arguments at the commas inside.
    EXPECT_EQ(fix, (QJsonObject{{QStringLiteral("line"), 4}, {QStringLiteral("column"), 27},
                                {QStringLiteral("endLine"), 4}, {QStringLiteral("endColumn"), 29},
                                {QStringLiteral("replacement"), QStringLiteral("false")}}));

    const QJsonObject result = QJsonDocument::fromJson(sarifReport(files, QStringLiteral("1")))
                                   .object().value(QStringLiteral("runs")).toArray().first().toObject()
                                   .value(QStringLiteral("results")).toArray().first().toObject();
    const QJsonObject change = result.value(QStringLiteral("fixes")).toArray().first().toObject()
                                   .value(QStringLiteral("artifactChanges")).toArray().first().toObject();
    EXPECT_EQ(change.value(QStringLiteral("artifactLocation")).toObject().value(QStringLiteral("uri")).toString(),
              QStringLiteral("f.xml"));
    const QJsonObject replacement = change.value(QStringLiteral("replacements")).toArray().first().toObject();
    // SARIF names the region's members differently from the JSON report, but the numbers must be
    // the same, with the end column exclusive in both.
    EXPECT_EQ(replacement.value(QStringLiteral("deletedRegion")).toObject(),
              (QJsonObject{{QStringLiteral("startLine"), 4}, {QStringLiteral("startColumn"), 27},
                           {QStringLiteral("endLine"), 4}, {QStringLiteral("endColumn"), 29}}));
    EXPECT_EQ(replacement.value(QStringLiteral("insertedContent")).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("false"));
}

// Changes are told by what the entries read as, not by their source text. allowShare="no" reads as
// true, so its fix changes the meaning to false. "k = v" reads as the key "k " with the value "
// v", and the quotes in the output make those spaces visible.
TEST(TableChanges, NameEachMemberThatChanges)
{
    const CheckResult before = checkConfiguration(
        configWith("<a allowShare=\"no\" appType=\" form\" extraParam=\"k = v\"/>\n<b/>"), QString());
    const CheckResult after = checkConfiguration(
        configWith("<a allowShare=\"false\" appType=\"form\" extraParam=\"k=v\"/>\n<c/>"), QString());
    EXPECT_EQ(tableChanges(before.table, after.table),
              QStringList({QString::fromUtf8("<a> allowShare: true → false"),
                           QString::fromUtf8("<a> appType: \" form\" → \"form\""),
                           QString::fromUtf8("<a> extraParam: {\"k \":\" v\"} → {\"k\":\"v\"}"),
                           QStringLiteral("<b> leaves the table"), QStringLiteral("<c> joins the table")}));
    // The <c/> above holds nothing but defaults, so joining was all there was to tell. This one
    // has a suffix, which is told against the default, an empty text.
    const CheckResult joined = checkConfiguration(configWith("<c suffix=\"x\"/>"), QString());
    EXPECT_EQ(tableChanges(OnlineFileTable(), joined.table),
              QStringList({QStringLiteral("<c> joins the table"), QString::fromUtf8("<c> suffix: \"\" → \"x\"")}))
        << "a new entry by what it holds apart from the defaults";
    EXPECT_TRUE(tableChanges(before.table, before.table).isEmpty());
}

struct ReadingCase
{
    const char *name;
    QByteArray original;
    QByteArray fixed;
    // Names of rules handed to both checks, so that their diagnostics are left out of the results
    // that are compared.
    QStringList ignored;
    const char *loss;  // empty: the host reads the fixed file at least as well
};

class HostReadsLess : public ::testing::TestWithParam<ReadingCase>
{
};

// --fix writes nothing that the host would read less well than the file as it is.
TEST_P(HostReadsLess, WhenItRefusesTheFixedFileOrReadsFewerEntries)
{
    const ReadingCase &c = GetParam();
    const CheckResult original = checkConfiguration(c.original, QString(), QString(), c.ignored);
    const CheckResult fixed = checkConfiguration(c.fixed, QString(), QString(), c.ignored);
    EXPECT_EQ(hostReadsLess(original, fixed), QString::fromUtf8(c.loss));
}

// Two elements of one name count as one entry, so <a/><a/> gives 1 entry instead of 2. A refused
// file counts 0, so mending the bare ampersand takes EntriesAppear from 0 to 2. The places in the
// messages are those of the fixed text: in StillRefused <b> stands at column 20 because &amp; is
// four characters longer than the ampersand it replaces. With the rule ignored there is no
// diagnostic to quote, and the general words in brackets take its place.
INSTANTIATE_TEST_SUITE_P(
    Readings, HostReadsLess,
    ::testing::Values(
        ReadingCase{"SameEntries", configWith("<a allowCopy=\"no\"/><b/>"), configWith("<a allowCopy=\"false\"/><b/>"), {}, ""},
        ReadingCase{"EntriesAppear", configWith("<a url=\"?a&b\"/><b/>"), configWith("<a url=\"?a&amp;b\"/><b/>"), {}, ""},
        ReadingCase{"FewerEntries", configWith("<a/><b/>"), configWith("<a/><a/>"), {},
                    "with the fixes the host would read 1 entry instead of 2"},
        ReadingCase{"RefusedFixedFile", configWith("<a/><b/>"), configWith("<a/><b>"), {},
                    "with the fixes the host would read 0 entries instead of 2 (</types> closes <b>, opened at line 4, "
                    "column 5: each element ends with its own closing tag; until then the host sees no entries)"},
        ReadingCase{"StillRefused", configWith("<a url=\"?a&b\"/><b>"), configWith("<a url=\"?a&amp;b\"/><b>"), {},
                    "with the fixes the host would still read no entries (</types> closes <b>, opened at line 4, column "
                    "20: each element ends with its own closing tag; until then the host sees no entries)"},
        ReadingCase{"RefusedWithTheRuleIgnored", configWith("<a/>"), configWith("<a>"), {QStringLiteral("not-well-formed")},
                    "with the fixes the host would read 0 entries instead of 1 (it would refuse the file)"}),
    CaseName());

// One shape for any number of files, with the files that could not be read among them.
TEST(Reports, JsonHasOneShapeAndCarriesReadErrors)
{
    const QByteArray content = configWith("<a allowCopy=\"no\"/>");
    // The loop covers one file and two, so that a report that gave a bare object for one file and
    // an array for more would fail at the size of the list.
    for (int count : {1, 2}) {
        QVector<CheckedFile> files{{QStringLiteral("f.xml"), checkConfiguration(content, QString())}};
        if (count == 2)
            files.append({QStringLiteral("g.xml"), CheckResult(), QStringLiteral("cannot read g.xml: no such file")});
        const QJsonObject report = QJsonDocument::fromJson(jsonReport(files)).object();
        EXPECT_EQ(report.value(QStringLiteral("version")).toInt(), kJsonReportVersion);
        const QJsonArray listed = report.value(QStringLiteral("files")).toArray();
        ASSERT_EQ(listed.size(), count);
        EXPECT_EQ(listed.first().toObject().value(QStringLiteral("diagnostics")).toArray().size(), 1);
        if (count == 2) {
            // The unread file keeps its place in the list and carries its error there, so a reader
            // of the report need not look for it elsewhere.
            EXPECT_EQ(listed.last().toObject().value(QStringLiteral("error")).toString(),
                      QStringLiteral("cannot read g.xml: no such file"));
        }
    }
}

// A file that could not be read has no place in a source text to point at, so it is told as a
// notification of the run and not as a result. The one result left is the flag in f.xml, and the
// run as a whole counts as not successful.
TEST(Reports, SarifTellsReadErrorsAsToolNotifications)
{
    const QVector<CheckedFile> files{
        {QStringLiteral("f.xml"), checkConfiguration(configWith("<a allowCopy=\"no\"/>"), QString())},
        {QStringLiteral("g.xml"), CheckResult(), QStringLiteral("cannot read g.xml: no such file")}};
    const QJsonObject run =
        QJsonDocument::fromJson(sarifReport(files, QStringLiteral("1"))).object().value(QStringLiteral("runs"))
            .toArray().first().toObject();
    const QJsonObject invocation = run.value(QStringLiteral("invocations")).toArray().first().toObject();
    EXPECT_FALSE(invocation.value(QStringLiteral("executionSuccessful")).toBool());
    const QJsonObject notification =
        invocation.value(QStringLiteral("toolExecutionNotifications")).toArray().first().toObject();
    EXPECT_EQ(notification.value(QStringLiteral("level")).toString(), QStringLiteral("error"));
    EXPECT_EQ(notification.value(QStringLiteral("message")).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("cannot read g.xml: no such file"));
    EXPECT_EQ(run.value(QStringLiteral("results")).toArray().size(), 1);
    // The rule that fired is described from the rule table.
    const QJsonObject rule = run.value(QStringLiteral("tool")).toObject().value(QStringLiteral("driver")).toObject()
                                 .value(QStringLiteral("rules")).toArray().first().toObject();
    EXPECT_EQ(rule.value(QStringLiteral("id")).toString(), QStringLiteral("flag-text"));
    EXPECT_FALSE(rule.value(QStringLiteral("fullDescription")).toObject().value(QStringLiteral("text")).toString().isEmpty());
    EXPECT_FALSE(rule.contains(QStringLiteral("helpUri"))) << "no documentation address was given";
    // With a documentation address as the third argument, the rule's link is that address with #
    // and the rule's id after it. The page behind the address therefore needs an anchor for each
    // rule, named by its id.
    const QJsonObject linked = QJsonDocument::fromJson(sarifReport(files, QStringLiteral("1"), QStringLiteral("https://d/rules.md")))
                                   .object().value(QStringLiteral("runs")).toArray().first().toObject()
                                   .value(QStringLiteral("tool")).toObject().value(QStringLiteral("driver")).toObject()
                                   .value(QStringLiteral("rules")).toArray().first().toObject();
    EXPECT_EQ(linked.value(QStringLiteral("helpUri")).toString(), QStringLiteral("https://d/rules.md#flag-text"));
}

// Fixes are offered only where their result is found: a fix that leaves a broken icon would let
// a check pass that the host fails.
struct UnfixableCase
{
    const char *name;
    QByteArray entries;
    // The id of the one diagnostic the entry must give. It makes sure that the case meets the rule
    // it is meant for and not another that happens to have no fix.
    const char *rule;
};

class NoFixWithoutResult : public ::testing::TestWithParam<UnfixableCase>
{
};

// The message is tested along with the fix, since a "did you mean" would still lead the author to
// a path that does not exist.
TEST_P(NoFixWithoutResult, LeavesTheMistakeToTheAuthor)
{
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    const CheckResult result = checkConfiguration(configWith(GetParam().entries), addon.folder());
    // value(1) is the second diagnostic, the surplus one when there are two. Where there is none
    // it gives a default one, so the message is fit to print for any count.
    ASSERT_EQ(result.diagnostics.size(), 1) << qPrintable(result.diagnostics.value(1).message);
    EXPECT_EQ(result.diagnostics.first().rule, QLatin1String(GetParam().rule));
    EXPECT_FALSE(result.diagnostics.first().fix.isValid()) << qPrintable(result.diagnostics.first().fix.replacement);
    EXPECT_FALSE(result.diagnostics.first().message.contains(QLatin1String("did you mean")));
}

// The mistakes are like those mended in FixIts, but the corrected path leads nowhere.
// "icons/none.png" lacks the same slash as "icons/doc.png" does there, yet /icons/none.png is not
// in res. Each case gives a single diagnostic, so the missing icon is not reported a second time
// beside the mistake in how its path is written.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, NoFixWithoutResult,
    ::testing::Values(
        UnfixableCase{"GluedNameNotInResEither", "<a icoPath=\"icons/none.png\"/>", "glued-icon-path"},
        UnfixableCase{"WholePathToNothingInRes", "<a icoPath=\"C:\\Icons\\none.ico\"/>", "glued-icon-path"},
        UnfixableCase{"ResourcePathInIcoPath", "<a icoPath=\":/onlinefile/x.svg\"/>", "resource-in-icopath"},
        UnfixableCase{"SpacesAroundAMissingIcon", "<a icoPath=\" /icons/none.png\"/>", "surrounding-spaces"}),
    CaseName());

// One applier for every caller: fixes in any order are made in text order, one that overlaps a
// fix before it or leaves the text waits, and offsets after the fixes move by what they added.
TEST(FixApplier, MakesWhatOverlapsNothingInTextOrder)
{
    const QString text = QStringLiteral("abcdefgh");
    // The list is out of text order on purpose, and results name fixes by their index in it. Y at
    // 1 overlaps X, which covers 0 and 1, so it waits. Z at 7 would need two characters where one
    // is left. The two insertions at 2 touch the end of X without overlapping it and keep their
    // order in the list.
    const QVector<TextFix> fixes = {{6, 1, QStringLiteral("G")},  {0, 2, QStringLiteral("X")},
                                    {1, 2, QStringLiteral("Y")},  {2, 0, QStringLiteral("+")},
                                    {2, 0, QStringLiteral("-")},  {7, 2, QStringLiteral("Z")}};
    const QVector<int> made = fixesToMake(fixes, text.size());
    EXPECT_EQ(made, QVector<int>({1, 3, 4, 0}));
    EXPECT_EQ(withFixes(text, fixes, made), QStringLiteral("X+-cdefGh"));
    EXPECT_EQ(offsetAfterFixes(1, fixes, made), 0);  // inside a replaced span: at its replacement
    EXPECT_EQ(offsetAfterFixes(2, fixes, made), 1);  // where insertions stand: before them
    // X makes the text one shorter and the two insertions make it two longer, so what follows
    // moves by one: 5 becomes 6. G replaces one character by one, so the end moves from 8 to 9.
    EXPECT_EQ(offsetAfterFixes(5, fixes, made), 6);
    EXPECT_EQ(offsetAfterFixes(8, fixes, made), 9);
}

// A text whose every fix brings another is fixed in at most eight rounds, as the README says,
// and rounds stop at the first that makes nothing.
TEST(FixApplier, MakesAtMostEightRounds)
{
    int rounds = 0;
    // The callback tells whether its round made a fix. This one says so each time, so the limit
    // alone ends the rounds; the next says no in its third round, and that round still counts as
    // run.
    fixInRounds([&rounds] { return ++rounds > 0; });
    EXPECT_EQ(rounds, 8);
    rounds = 0;
    fixInRounds([&rounds] { return ++rounds < 3; });
    EXPECT_EQ(rounds, 3);
}

// A fix is offered only when the check of the fixed text finds no new warning or error where
// it stands; one that brings its own fix is the next round's, and harm elsewhere is not its.
struct HarmCase
{
    const char *name;
    QByteArray entries;
    QStringList kept;     // the replacements still offered, in file order
    QStringList dropped;  // the rules whose fix was taken away, and its offer from the message
};

class FixesOffered : public ::testing::TestWithParam<HarmCase>
{
};

QStringList replacementsOf(const CheckResult &result)
{
    QStringList replacements;
    for (const Diagnostic &diagnostic : result.diagnostics) {
        if (diagnostic.fix.isValid())
            replacements.append(diagnostic.fix.replacement);
    }
    return replacements;
}

// Keeps one result as the check gave it and drops the harmful fixes from a copy, then compares the
// two. A dropped fix leaves its diagnostic in place, so both lists have the same length and order
// and can be walked by one index.
TEST_P(FixesOffered, OnlyWhereTheyDoNoHarm)
{
    const HarmCase &c = GetParam();
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    ConfigSource source;
    source.resPath = addon.folder();
    source.bytes = configWith(c.entries);
    const CheckResult unchecked = checkSource(source);
    CheckResult result = unchecked;
    dropHarmfulFixes(&result, source, CheckOptions());
    EXPECT_EQ(replacementsOf(result), c.kept);
    QStringList dropped;
    for (int i = 0; i < result.diagnostics.size(); ++i) {
        const Diagnostic &before = unchecked.diagnostics.at(i);
        const Diagnostic &after = result.diagnostics.at(i);
        if (before.fix.isValid() && !after.fix.isValid()) {
            dropped.append(after.rule);
            EXPECT_FALSE(after.message.contains(QLatin1String("did you mean"))) << qPrintable(after.message);
        }
    }
    EXPECT_EQ(dropped, c.dropped);
}

// x&y written as x&amp;y would be a pair without an equals sign, a new finding at the fix's own
// place, so that fix goes. " .odoc" without its space still has the dot, but the dot has a fix of
// its own, so the first one stays. A finding in another attribute or entry, hidden until the file
// could be read, does not count against the fix that uncovered it. ".odoc" without its dot would
// repeat the suffix of <a>, so its fix is dropped.
INSTANTIATE_TEST_SUITE_P(
    Harm, FixesOffered,
    ::testing::Values(
        HarmCase{"PlainFixes", "<a allowCopy=\"no\" suffix=\".odoc\"/>", {QStringLiteral("false"), QStringLiteral("odoc")}, {}},
        HarmCase{"EscapedAmpersandWouldDropThePart", "<a extraParam=\"x&y\"/>", {},
                 {QStringLiteral("not-well-formed")}},
        HarmCase{"EscapedAmpersandWouldLeaveTwoEquals", "<a extraParam=\"a=1&b=2=3\"/>", {},
                 {QStringLiteral("not-well-formed")}},
        HarmCase{"OnlyTheHarmfulOneOfARound", "<a extraParam=\"x&y\"/><b url=\"?a=1&b=2\"/>",
                 {QStringLiteral("&amp;")}, {QStringLiteral("not-well-formed")}},
        HarmCase{"UncoveringAMistakeWithItsOwnFix", "<a suffix=\" .odoc\"/>", {QStringLiteral(".odoc")}, {}},
        // The spaces of a value written with a reference have no fix: the author's to mend.
        HarmCase{"UncoveringAMistakeWithoutAFix", "<a url=\"?a=1&b=2 \"/>", {}, {QStringLiteral("not-well-formed")}},
        HarmCase{"UncoveringAMistakeInAnotherAttribute", "<a appType=\"p&q\" allowCopy=\"maybe\"/>",
                 {QStringLiteral("&amp;")}, {}},
        HarmCase{"UncoveringAMistakeFurtherOn", "<a appType=\"p&q\"/><b extraParam=\"c\"/>",
                 {QStringLiteral("&amp;")}, {}},
        HarmCase{"SuffixThatAnotherEntryHas", "<a suffix=\"odoc\"/><b suffix=\".odoc\"/>", {},
                 {QStringLiteral("suffix-pattern")}}),
    CaseName());

// The fixes of a round are checked together, with one check. One near a new finding did the
// harm when no other fix stands at its place; only those that share their place are checked
// again, alone, and alone a fix that leaves the file unread is not cleared.
struct ChecksCase
{
    const char *name;
    QByteArray entries;
    // One flag for each fix in file order, true where the fix must not be offered.
    QVector<bool> harmful;
    QVector<QVector<int>> checked;  // the fixes made for each check, by their order in the file
};

class FixesChecked : public ::testing::TestWithParam<ChecksCase>
{
};

// Hands harmfulFixes() a callback that notes which fixes each check was asked to make. The test
// can thus hold it to the number of checks it runs as well as to its verdicts.
TEST_P(FixesChecked, TogetherAndOnlyWhereTheyShareAPlaceAlone)
{
    const ChecksCase &c = GetParam();
    const TestAddon addon;
    ConfigSource source;
    source.resPath = addon.folder();
    source.bytes = configWith(c.entries);
    const CheckResult result = checkSource(source);
    QVector<TextFix> fixes;
    for (const Diagnostic &diagnostic : result.diagnostics) {
        // Diagnostics without a fix are passed over, so an index in this list is the fix's number
        // in harmful and checked, not the diagnostic's.
        if (diagnostic.fix.isValid())
            fixes.append({diagnostic.fix.offset, diagnostic.fix.length, diagnostic.fix.replacement});
    }
    QVector<QVector<int>> checked;
    // Each call starts from the unfixed text and makes just the fixes asked for, so one check does
    // not build on the one before it.
    const CheckFixed checkFixed = [&](const QVector<int> &made, CheckResult *fixedCheck) {
        checked.append(made);
        ConfigSource fixed = source;
        fixed.bytes = withFixes(result.text, fixes, made).toUtf8();
        *fixedCheck = checkSource(fixed);
        return true;
    };
    // This call has to come before the comparison of checked, which its callback fills.
    EXPECT_EQ(harmfulFixes(result.text, result.diagnostics, fixes, checkFixed), c.harmful);
    EXPECT_EQ(checked, c.checked);
}

// In the second case the repeated suffix is found at the place of fix 0, and fix 1 stands in
// another attribute, so one check settles both. In the third both fixes stand in one value: the
// check of both finds harm there, and each is tried alone. Alone, each leaves the other ampersand
// bare, the file stays unread, and both count as harmful.
INSTANTIATE_TEST_SUITE_P(
    Harm, FixesChecked,
    ::testing::Values(
        ChecksCase{"NoneDoesHarm", "<a allowCopy=\"no\"/><b allowCut=\"off\" suffix=\".b\"/>", {false, false, false},
                   {{0, 1, 2}}},
        ChecksCase{"OneDoesHarmAloneAtItsPlace", "<a suffix=\"odoc\"/><b suffix=\".odoc\" allowCut=\"off\"/>",
                   {true, false}, {{0, 1}}},
        ChecksCase{"TwoShareThePlaceOfTheHarm", "<a extraParam=\"x&1;z&2\"/>", {true, true}, {{0, 1}, {0}, {1}}}),
    CaseName());

// A UTF-16 file that declares UTF-8 is shown and fixed as it was saved: the fix corrects the
// declaration, and the host then reads it.
TEST(FixEncodings, DeclarationAgainstTheSavedEncodingIsCorrected)
{
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    const QString text = QString::fromLatin1(configWith("<a suffix=\"odoc\"/>"));
    // No byte order mark is written, so the zero bytes between the ASCII characters are the sign
    // of UTF-16 here, against what the declaration says.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray content = utf16->fromUnicode(text.constData(), text.size(), &state);
    const TestAddon addon;
    const CheckResult result = checkConfiguration(content, addon.folder());
    ASSERT_EQ(result.diagnostics.size(), 1);
    // The fix names the byte order as well. A bare UTF-16 would leave it open in a file without a
    // byte order mark.
    EXPECT_EQ(result.diagnostics.first().fix.replacement, QStringLiteral("UTF-16LE"));
    EXPECT_TRUE(result.lines.lineText(1).startsWith(QLatin1String("<?xml version=\"1.0\"")))
        << "the source line as saved, without the NUL bytes of a misreading";
    const FixedFile fixed = applyFixes(content, result);
    ASSERT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
    // The fixed bytes are decoded as UTF-16LE again: the declaration is corrected to suit the
    // bytes, and the bytes are not converted to suit the declaration.
    EXPECT_TRUE(utf16->toUnicode(fixed.content).startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>")));
    const CheckResult after = checkConfiguration(fixed.content, addon.folder());
    // Stricter than hasFindings(): not even a note may be left. The entry's suffix below shows
    // that the file is really read and not merely free of complaints.
    EXPECT_TRUE(after.diagnostics.isEmpty()) << qPrintable(after.diagnostics.value(0).message);
    EXPECT_EQ(after.table.value(QStringLiteral("a")).suffix, QStringLiteral("odoc"));
}

} // namespace
