// Files built to break the DOM parser are refused before it sees them, and real ones are not.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextCodec>

#include "casename.h"
#include "configobject.h"
#include "parserlimits.h"
#include "qtprinters.h"
#include "readertest.h"

#ifdef __linux__
#  include <sys/inotify.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

using namespace rezurodizuvezuzozar;

namespace {

using ParserLimits::Verdict;

// Builds a document whose deepest open element sits at the given depth. The first three levels are
// fixed, so nested(256) adds 253 <n> elements. A depth below 3 still gives three levels.
QByteArray nested(int depth, const QByteArray &inner = QByteArray())
{
    // The document element and the container are two levels; entries sit on the third.
    QByteArray content = "<config><types><e>";
    for (int level = 3; level < depth; ++level)
        content += "<n>";
    // What is passed in lands inside the deepest element, so an ordinary element here would be at
    // depth + 1. Cases that add a real element therefore ask for one level less.
    content += inner;
    for (int level = 3; level < depth; ++level)
        content += "</n>";
    return content + "</e></types></config>";
}

// Brings a small valid document to exactly the given number of bytes by adding a comment after it,
// which changes neither nesting nor entries. The size must leave room for the document and the
// seven bytes of comment markers.
QByteArray paddedTo(qint64 size)
{
    QByteArray content = configWith("<e/>");
    const QByteArray open = "<!--";
    const QByteArray close = "-->";
    // The markers are subtracted as well, because the cases sit at the limit and one byte above
    // it: a miscount of one would swap their verdicts.
    content += open + QByteArray(int(size - content.size() - open.size() - close.size()), 'x') + close;
    return content;
}

// Holds the finished content, unlike HostileCase, so the files of these cases are all built when
// the suite's parameters are.
struct LimitCase
{
    const char *name;
    QByteArray content;
    Verdict verdict;
};

class Limits : public ReaderTest, public ::testing::WithParamInterface<LimitCase>
{
};

// Puts the same bytes through the check alone and through the whole reader, so a right verdict
// that the reader ignored would still fail. Each accepted case has an entry named "e", which tells
// a parsed file from one that was dropped.
TEST_P(Limits, DecideWhatTheParserGets)
{
    EXPECT_EQ(ParserLimits::check(GetParam().content), GetParam().verdict);
    const Table table = load(GetParam().content);
    if (GetParam().verdict == Verdict::Accepted)
        EXPECT_TRUE(table.contains(QStringLiteral("e")));
    else
        EXPECT_TRUE(table.isEmpty());
}

// The depth the README promises, not the code's constant, so that a changed bound fails here.
constexpr int kReadmeDepth = 256;

// The brackets belong to the quoted system identifier. A scan that took the first "[" after
// DOCTYPE for the start of a subset would refuse this file.
const QByteArray kWithDoctype =
    "<!DOCTYPE config SYSTEM \"dtd[1].dtd\">\n<config><types><e/></types></config>";

// Several cases sit right at the depth limit, so that one wrongly counted tag tips them over. The
// <a><b> in a comment would make 258 levels if counted, and the thousand <s/> would pass 256 if
// they were taken for opening tags. <q> really is a level, which is why it starts from depth 255.
INSTANTIATE_TEST_SUITE_P(
    BothSides, Limits,
    ::testing::Values(
        LimitCase{"DepthAtTheLimit", nested(kReadmeDepth), Verdict::Accepted},
        LimitCase{"DepthOverTheLimit", nested(kReadmeDepth + 1), Verdict::TooDeep},
        LimitCase{"SelfClosingElementsDoNotNest",
                  nested(kReadmeDepth, QByteArray(1000, 'x').replace('x', "<s/>")), Verdict::Accepted},
        LimitCase{"MarkupInCommentsCdataAndPisIsNotCounted",
                  nested(kReadmeDepth, "<!-- <a><b> --><![CDATA[<a><b>]]><?pi <a><b>?>"),
                  Verdict::Accepted},
        LimitCase{"AngleBracketInAttributeValueIsNotCounted",
                  nested(kReadmeDepth - 1, "<q v=\"/>\" w='>x>'>t</q>"), Verdict::Accepted},
        LimitCase{"SizeAtTheLimit", paddedTo(ParserLimits::kMaxFileSize), Verdict::Accepted},
        LimitCase{"SizeOverTheLimit", paddedTo(ParserLimits::kMaxFileSize + 1), Verdict::TooLarge},
        LimitCase{"DoctypeWithoutInternalSubset", kWithDoctype, Verdict::Accepted},
        LimitCase{"DoctypeWithInternalSubset",
                  "<!DOCTYPE config [ <!ENTITY s \"odoc\"> ]>" + configWith("<e suffix=\"&s;\"/>"),
                  Verdict::InternalSubset},
        LimitCase{"InternalSubsetWithOnlyAComment", "<!DOCTYPE config [<!-- -->]>" + configWith("<e/>"),
                  Verdict::InternalSubset}),
    CaseName());

// A DOCTYPE whose subset declares entities l0 ("lol") to l<levels - 1>, each ten of the one
// before; reversed, they come last to first.
QByteArray laughingDoctype(bool reversed, int levels)
{
    QByteArrayList declarations;
    declarations << "<!ENTITY l0 \"lol\">";
    for (int level = 1; level < levels; ++level) {
        // Ten references to the entity before: l1 stands for 10 times "lol", l2 for 100, and l9
        // for a thousand million.
        QByteArray body;
        for (int i = 0; i < 10; ++i)
            body += "&l" + QByteArray::number(level - 1) + ";";
        declarations << "<!ENTITY l" + QByteArray::number(level) + " \"" + body + "\">";
    }
    // In this order each body names an entity that is declared further down.
    if (reversed)
        std::reverse(declarations.begin(), declarations.end());
    return "<!DOCTYPE config [" + declarations.join('\n') + "]>";
}

// The entry refers to the last entity declared, l<levels - 1>. With ten levels that is l9, about
// 3,000 million characters once expanded; with nine it is l8, a tenth of that.
QByteArray billionLaughs(bool reversed, int levels)
{
    return laughingDoctype(reversed, levels)
        + configWith("<e suffix=\"&l" + QByteArray::number(levels - 1) + ";\"/>");
}

// Growth without nested entities: 100,000 references of 4,000 characters each expand to 400
// million characters, from a source of roughly half a megabyte.
QByteArray entityReferencedOften()
{
    QByteArray references;
    for (int i = 0; i < 100000; ++i)
        references += "&big;";
    return "<!DOCTYPE config [<!ENTITY big \"" + QByteArray(4000, 'x') + "\">]>"
        + configWith("<e suffix=\"" + references + "\"/>");
}

// Nothing refers to these entities; the load is in the number of declarations itself.
QByteArray manyEntityDeclarations()
{
    QByteArray declarations;
    for (int i = 0; i < 20000; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \"v\">";
    return "<!DOCTYPE config [" + declarations + "]>" + configWith("<e/>");
}

// The nesting is in a content model and not in elements, so the depth of the elements stays small
// and the verdict has to come from the subset.
QByteArray deepParentheses()
{
    return "<!DOCTYPE config [<!ELEMENT config " + QByteArray(65000, '(') + "a" + QByteArray(65000, ')')
        + ">]>" + configWith("<e/>");
}

// Appends whole entries until 20 MiB is reached, so the result may run over by part of an entry
// but is never short of it.
QByteArray hugeFile()
{
    QByteArray entries;
    entries.reserve(20 * 1024 * 1024);
    while (entries.size() < 20 * 1024 * 1024)
        entries += "<e suffix=\"odoc\"/>\n";
    return configWith(entries);
}

// Keeps a function instead of the content, so a large file exists only while its own test runs. A
// lambda without captures converts to this pointer type.
struct HostileCase
{
    const char *name;
    QByteArray (*make)();
    Verdict verdict;
};

class HostileFile : public ReaderTest, public ::testing::WithParamInterface<HostileCase>
{
};

// The content is made once, so the verdict and the empty table are about the same bytes.
TEST_P(HostileFile, GivesAnEmptyTable)
{
    const QByteArray content = GetParam().make();
    EXPECT_EQ(ParserLimits::check(content), GetParam().verdict);
    EXPECT_TRUE(load(content).isEmpty());
}

// The 100,000 levels take about 700 KB and are refused for depth, while the ordinary entries of
// the last case are refused for size alone.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        HostileCase{"BillionLaughs", [] { return billionLaughs(false, 10); }, Verdict::InternalSubset},
        HostileCase{"BillionLaughsReversed", [] { return billionLaughs(true, 10); }, Verdict::InternalSubset},
        HostileCase{"NineLevelsOfLaughs", [] { return billionLaughs(true, 9); }, Verdict::InternalSubset},
        HostileCase{"OneEntityReferencedOftenly", entityReferencedOften, Verdict::InternalSubset},
        HostileCase{"ManyEntityDeclarations", manyEntityDeclarations, Verdict::InternalSubset},
        HostileCase{"DeepParenthesesInADeclaration", deepParentheses, Verdict::InternalSubset},
        HostileCase{"HundredThousandLevels", [] { return nested(100000); }, Verdict::TooDeep},
        HostileCase{"TwentyMegabytes", hugeFile, Verdict::TooLarge}),
    CaseName());

// The numbered names keep the attributes distinct, since XML does not allow the same one twice on
// an element. "suffix" must still be found among the 100,000 others.
TEST_F(ReaderTest, ManyAttributesOnOneEntryAreRead)
{
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"v\"";
    const Table table = load(configWith("<e suffix=\"odoc\"" + attributes + "/>"));
    EXPECT_EQ(table.value(QStringLiteral("e")).suffix, QStringLiteral("odoc"));
}

// A file as an author's editor would save it in one encoding. The UTF forms need no declaration:
// Qt's XML input tells them from a byte-order mark or from the first bytes.
struct Encoding
{
    const char *name;
    const char *codec;
    bool declared;
    // Empty when the file has no mark. Marks are built with an explicit length because those of
    // UTF-32 contain zero bytes, at which a plain C string would end.
    QByteArray byteOrderMark;
};

// Joins the mark, the declaration and the body in that order. Only the body goes through the
// codec.
QByteArray encoded(const Encoding &encoding, const QString &body)
{
    // The declaration in ASCII, as Qt must read it before it knows the encoding.
    const QByteArray declaration = encoding.declared
        ? "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding.codec) + "\"?>\n"
        : QByteArray();
    // The codec has to exist in the Qt in use; EncodedFile::SetUp checks this before its tests get
    // here.
    QTextCodec *codec = QTextCodec::codecForName(encoding.codec);
    // Without this flag the Unicode codecs write a byte-order mark of their own, so unmarked cases
    // would get one and marked cases a second one after the first.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return encoding.byteOrderMark + declaration + codec->fromUnicode(body.constData(), body.size(), &state);
}

// U+25C6 is written with a byte '"' in ISO-2022-JP: a scan of the bytes would take it for a
// quote that runs to the end and hides all markup after it.
const QString kDocumentStart = QStringLiteral("<config note=\"\u25c6\"><types>");
const QString kDocumentEnd = QStringLiteral("</types></config>");

// Counts just the <n> elements; the document element, the container and the entry add three more
// levels.
QString deeplyNested(int levels)
{
    return kDocumentStart + QStringLiteral("<e>") + QStringLiteral("<n>").repeated(levels)
        + QStringLiteral("</n>").repeated(levels) + QStringLiteral("</e>") + kDocumentEnd;
}

// The reference must name the last of the ten entities, l9, so it changes together with the number
// of levels passed here.
QString laughsInASubset()
{
    return QString::fromLatin1(laughingDoctype(true, 10)) + kDocumentStart
        + QStringLiteral("<e suffix=\"&l9;\"/>") + kDocumentEnd;
}

// 300 entries with closing tags and a value outside ASCII.
QString ordinaryEntries()
{
    // arg() fills both %1, so the opening and closing names agree and the keys run from e0 to
    // e299. With more than 256 entries, a scan that missed the closing tags would find the file
    // too deep.
    QString entries;
    for (int i = 0; i < 300; ++i)
        entries += QStringLiteral("<e%1 suffix=\"\u6587\"></e%1>").arg(i);
    return kDocumentStart + entries + kDocumentEnd;
}

class EncodedFile : public ReaderTest, public ::testing::WithParamInterface<Encoding>
{
protected:
    // The skip returns from here, so neither the base set-up nor the test body runs for a codec
    // that Qt was built without.
    void SetUp() override
    {
        if (!QTextCodec::codecForName(GetParam().codec))
            GTEST_SKIP() << "this Qt has no codec " << GetParam().codec;
        ReaderTest::SetUp();
    }

    // Both helpers encode the body with the same parameter, so the check and the reader get
    // identical bytes.
    Verdict verdictOf(const QString &body) { return ParserLimits::check(encoded(GetParam(), body)); }
    Table tableOf(const QString &body) { return load(encoded(GetParam(), body)); }
};

// 30,000 levels are far above the limit, so the verdict depends on whether the markup is seen at
// all in this encoding, not on an exact count.
TEST_P(EncodedFile, DeepNestingIsRefused)
{
    EXPECT_EQ(verdictOf(deeplyNested(30000)), Verdict::TooDeep);
    EXPECT_TRUE(tableOf(deeplyNested(30000)).isEmpty());
}

TEST_P(EncodedFile, InternalSubsetIsRefused)
{
    EXPECT_EQ(verdictOf(laughsInASubset()), Verdict::InternalSubset);
    EXPECT_TRUE(tableOf(laughsInASubset()).isEmpty());
}

// The counterpart of the two refusals: a check that refused whatever it could not decode would
// pass those and fail here. The non-ASCII suffix of the last entry shows that the text was decoded
// correctly to the end.
TEST_P(EncodedFile, OrdinaryEntriesAreRead)
{
    EXPECT_EQ(verdictOf(ordinaryEntries()), Verdict::Accepted);
    const Table table = tableOf(ordinaryEntries());
    EXPECT_EQ(table.size(), 300);
    EXPECT_EQ(table.value(QStringLiteral("e299")).suffix, QStringLiteral("\u6587"));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedFile,
    ::testing::Values(Encoding{"Utf32LittleEndian", "UTF-32LE", false, QByteArray()},
                      Encoding{"Utf32BigEndian", "UTF-32BE", false, QByteArray()},
                      Encoding{"Utf32LittleEndianMarked", "UTF-32LE", false, QByteArray("\xff\xfe\0\0", 4)},
                      Encoding{"Utf32BigEndianMarked", "UTF-32BE", false, QByteArray("\0\0\xfe\xff", 4)},
                      Encoding{"Utf16LittleEndianMarked", "UTF-16LE", false, QByteArray("\xff\xfe", 2)},
                      Encoding{"Utf16BigEndian", "UTF-16BE", false, QByteArray()},
                      Encoding{"Iso2022Jp", "ISO-2022-JP", true, QByteArray()},
                      Encoding{"ShiftJis", "Shift_JIS", true, QByteArray()},
                      Encoding{"Utf7", "UTF-7", true, QByteArray()},
                      Encoding{"Hz", "HZ-GB-2312", true, QByteArray()},
                      Encoding{"Utf8Declared", "UTF-8", true, QByteArray()}),
    CaseName());

// Asks the check for the text it decoded and compares it with the original, declaration included.
// If the text judged could differ from the text parsed, a verdict would say nothing about the
// document.
TEST_F(ReaderTest, ParsedTextIsTheCheckedText)
{
    // The declaration is read in the first bytes; Qt then decodes all of the file with it.
    const Encoding iso2022jp{"Iso2022Jp", "ISO-2022-JP", true, QByteArray()};
    const QByteArray content = encoded(iso2022jp, ordinaryEntries());
    QString text;
    ASSERT_EQ(ParserLimits::check(content, &text), Verdict::Accepted);
    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n") + ordinaryEntries());
}

// Makes two differently named entries per round, one self-closing and one with a closing tag. With
// a depth limit of 256 that is 512 rounds and 1,024 keys, so closing tags missed in the two-byte
// text would exceed the depth.
TEST_F(ReaderTest, Utf16FileIsMeasuredByItsCharacters)
{
    QByteArray entries;
    for (int i = 0; i < 2 * ParserLimits::kMaxDepth; ++i)
        entries += "<e" + QByteArray::number(i) + "/><f" + QByteArray::number(i) + "></f" + QByteArray::number(i) + ">";
    const QString text = QString::fromUtf8("<config><types>" + entries + "</types></config>");
    QByteArray utf16("\xff\xfe", 2);
    // QString counts 16-bit units, hence twice as many bytes.
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ParserLimits::check(utf16), Verdict::Accepted);
    EXPECT_EQ(load(utf16).size(), 4 * ParserLimits::kMaxDepth);
}

TEST_F(ReaderTest, ExternalEntitiesAndDtdsAreNeverRead)
{
    const QString secret = addon.addResFile(QStringLiteral("secret.txt"));
    {
        // The scope closes the file before the watch is set, so the text is on disk and the test's
        // own open is not among the events. The text is a valid declaration: were it read as a
        // DTD, &leaked; would have a value.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!ENTITY leaked \"SECRET\">");
    }
    const QByteArray url = "file://" + secret.toUtf8();
#ifdef __linux__
    // Non-blocking, because the expected outcome is that no event is waiting, and the read at the
    // end would otherwise hang.
    const int watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, secret.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);
#endif

    // An external DTD without an internal subset passes the check, so this document does reach the
    // parser. That is why the value is examined here and not the emptiness of the table.
    const Table external = load("<!DOCTYPE config SYSTEM \"" + url + "\">"
                                + configWith("<e suffix=\"&leaked;\"/><f/>"));
    EXPECT_FALSE(external.value(QStringLiteral("e")).suffix.contains(QLatin1String("SECRET")));
    // Starts the reader afresh: if the first table were still in place, the result below could not
    // speak for the second document.
    UninitOnlineFileConfig();
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    const Table systemEntity = load("<!DOCTYPE config [<!ENTITY x SYSTEM \"" + url + "\">]>"
                                    + configWith("<e suffix=\"&x;\"/>"));
    EXPECT_TRUE(systemEntity.isEmpty());

#ifdef __linux__
    char events[4096];
    // With no events the read fails and gives -1; one recorded open or access makes it positive.
    EXPECT_LE(read(watcher, events, sizeof(events)), 0) << "the external file was opened";
    close(watcher);
#endif
}

TEST_F(ReaderTest, FolderNamedLikeTheFileGivesAnEmptyTable)
{
    // The name exists but cannot be opened as a file, which must end in an empty table like any
    // other refusal.
    ASSERT_TRUE(QDir(addon.resFolder()).mkdir(QStringLiteral("onlinefileconfig.xml")));
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
}

#ifdef __linux__
// An add-on file that is a link to a device: judged by its name, never opened.
struct DeviceLinkCase
{
    const char *name;
    const char *file;
};

class DeviceLink : public ReaderTest, public ::testing::WithParamInterface<DeviceLinkCase>
{
};

TEST_P(DeviceLink, IsNotOpened)
{
    const QString link = addon.resFolder() + QLatin1Char('/') + QLatin1String(GetParam().file);
    // /dev/zero has no end, so reading it until the end of the file would never finish.
    ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(link).constData()), 0);
    const int watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    // The watch comes after the link is made and before the reader starts, so it covers the whole
    // load. It reports opens by any process, not just this one.
    ASSERT_GE(inotify_add_watch(watcher, "/dev/zero", IN_OPEN), 0);

    SetResPath(addon.folder());
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    // Shut down before the events are read, so that an open during the clean-up counts too.
    UninitOnlineFileConfig();
    char events[4096];
    EXPECT_LE(read(watcher, events, sizeof(events)), 0) << "the device was opened";
    close(watcher);
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceLink,
                         ::testing::Values(DeviceLinkCase{"Configuration", "onlinefileconfig.xml"},
                                           DeviceLinkCase{"IconBundle", "icon.rcc"}),
                         CaseName());

// Opening a FIFO for reading normally waits until a writer appears, and there is none here. The
// reader has to recognise the file type before it opens the path.
TEST_F(ReaderTest, FifoNamedLikeTheFileIsNotOpened)
{
    const QByteArray path = QFile::encodeName(addon.resFolder() + QLatin1String("/onlinefileconfig.xml"));
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    alarm(30);  // a blocked open ends the test instead of hanging it
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    // Cancels the timer; left running, it would kill whichever test of the same process came
    // later.
    alarm(0);
}
#endif

} // namespace
