// Files built to break the DOM parser are refused before it sees them, and real ones are not.
#include <QtCore/QFile>

#include "configobject.h"
#include "parserlimits.h"
#include "readertest.h"

#ifdef __linux__
#  include <sys/inotify.h>
#  include <unistd.h>
#endif

namespace {

using ParserLimits::Verdict;

QByteArray nested(int depth, const QByteArray &inner = QByteArray())
{
    // The document element and the container are two levels; entries sit on the third.
    QByteArray content = "<config><types><e>";
    for (int level = 3; level < depth; ++level)
        content += "<n>";
    content += inner;
    for (int level = 3; level < depth; ++level)
        content += "</n>";
    return content + "</e></types></config>";
}

QByteArray paddedTo(qint64 size)
{
    QByteArray content = configWith("<e/>");
    const QByteArray open = "<!--";
    const QByteArray close = "-->";
    content += open + QByteArray(int(size - content.size() - open.size() - close.size()), 'x') + close;
    return content;
}

struct LimitCase
{
    const char *name;
    QByteArray content;
    Verdict verdict;
};

void PrintTo(const LimitCase &c, std::ostream *out) { *out << c.name; }

class Limits : public ReaderTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(Limits, DecideWhatTheParserGets)
{
    EXPECT_EQ(ParserLimits::check(GetParam().content), GetParam().verdict);
    const Table table = load(GetParam().content);
    if (GetParam().verdict == Verdict::Accepted)
        EXPECT_TRUE(table.contains(QStringLiteral("e")));
    else
        EXPECT_TRUE(table.isEmpty());
}

const QByteArray kWithDoctype =
    "<!DOCTYPE config SYSTEM \"dtd[1].dtd\">\n<config><types><e/></types></config>";

INSTANTIATE_TEST_SUITE_P(
    BothSides, Limits,
    ::testing::Values(
        LimitCase{"DepthAtTheLimit", nested(ParserLimits::kMaxDepth), Verdict::Accepted},
        LimitCase{"DepthOverTheLimit", nested(ParserLimits::kMaxDepth + 1), Verdict::TooDeep},
        LimitCase{"SelfClosingElementsDoNotNest",
                  nested(ParserLimits::kMaxDepth, QByteArray(1000, 'x').replace('x', "<s/>")), Verdict::Accepted},
        LimitCase{"MarkupInCommentsCdataAndPisIsNotCounted",
                  nested(ParserLimits::kMaxDepth, "<!-- <a><b> --><![CDATA[<a><b>]]><?pi <a><b>?>"),
                  Verdict::Accepted},
        LimitCase{"AngleBracketInAttributeValueIsNotCounted",
                  nested(ParserLimits::kMaxDepth - 1, "<q v=\"/>\" w='>x>'>t</q>"), Verdict::Accepted},
        LimitCase{"SizeAtTheLimit", paddedTo(ParserLimits::kMaxFileSize), Verdict::Accepted},
        LimitCase{"SizeOverTheLimit", paddedTo(ParserLimits::kMaxFileSize + 1), Verdict::TooLarge},
        LimitCase{"DoctypeWithoutInternalSubset", kWithDoctype, Verdict::Accepted},
        LimitCase{"DoctypeWithInternalSubset",
                  "<!DOCTYPE config [ <!ENTITY s \"odoc\"> ]>" + configWith("<e suffix=\"&s;\"/>"),
                  Verdict::InternalSubset},
        LimitCase{"InternalSubsetWithOnlyAComment", "<!DOCTYPE config [<!-- -->]>" + configWith("<e/>"),
                  Verdict::InternalSubset}),
    [](const ::testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

QByteArray billionLaughs(bool reversed, int levels)
{
    QByteArrayList declarations;
    declarations << "<!ENTITY l0 \"lol\">";
    for (int level = 1; level < levels; ++level) {
        QByteArray body;
        for (int i = 0; i < 10; ++i)
            body += "&l" + QByteArray::number(level - 1) + ";";
        declarations << "<!ENTITY l" + QByteArray::number(level) + " \"" + body + "\">";
    }
    if (reversed)
        std::reverse(declarations.begin(), declarations.end());
    return "<!DOCTYPE config [" + declarations.join('\n') + "]>"
        + configWith("<e suffix=\"&l" + QByteArray::number(levels - 1) + ";\"/>");
}

QByteArray entityReferencedOften()
{
    QByteArray references;
    for (int i = 0; i < 100000; ++i)
        references += "&big;";
    return "<!DOCTYPE config [<!ENTITY big \"" + QByteArray(4000, 'x') + "\">]>"
        + configWith("<e suffix=\"" + references + "\"/>");
}

QByteArray manyEntityDeclarations()
{
    QByteArray declarations;
    for (int i = 0; i < 20000; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \"v\">";
    return "<!DOCTYPE config [" + declarations + "]>" + configWith("<e/>");
}

QByteArray deepParentheses()
{
    return "<!DOCTYPE config [<!ELEMENT config " + QByteArray(65000, '(') + "a" + QByteArray(65000, ')')
        + ">]>" + configWith("<e/>");
}

QByteArray hugeFile()
{
    QByteArray entries;
    entries.reserve(20 * 1024 * 1024);
    while (entries.size() < 20 * 1024 * 1024)
        entries += "<e suffix=\"odoc\"/>\n";
    return configWith(entries);
}

struct HostileCase
{
    const char *name;
    QByteArray (*make)();
    Verdict verdict;
};

void PrintTo(const HostileCase &c, std::ostream *out) { *out << c.name; }

class HostileFile : public ReaderTest, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostileFile, GivesAnEmptyTable)
{
    const QByteArray content = GetParam().make();
    EXPECT_EQ(ParserLimits::check(content), GetParam().verdict);
    EXPECT_TRUE(load(content).isEmpty());
}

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
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

TEST_F(ReaderTest, ManyAttributesOnOneEntryAreRead)
{
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"v\"";
    const Table table = load(configWith("<e suffix=\"odoc\"" + attributes + "/>"));
    EXPECT_EQ(table.value(QStringLiteral("e")).suffix, QStringLiteral("odoc"));
}

TEST_F(ReaderTest, Utf16FileIsMeasuredByItsCharacters)
{
    QByteArray entries;
    for (int i = 0; i < 2 * ParserLimits::kMaxDepth; ++i)
        entries += "<e" + QByteArray::number(i) + "/><f" + QByteArray::number(i) + "></f" + QByteArray::number(i) + ">";
    const QString text = QString::fromUtf8("<config><types>" + entries + "</types></config>");
    QByteArray utf16("\xff\xfe", 2);
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ParserLimits::check(utf16), Verdict::Accepted);
    EXPECT_EQ(load(utf16).size(), 4 * ParserLimits::kMaxDepth);
}

TEST_F(ReaderTest, ExternalEntitiesAndDtdsAreNeverRead)
{
    const QString secret = addon.addResFile(QStringLiteral("secret.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!ENTITY leaked \"SECRET\">");
    }
    const QByteArray url = "file://" + secret.toUtf8();
#ifdef __linux__
    const int watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, secret.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);
#endif

    const Table external = load("<!DOCTYPE config SYSTEM \"" + url + "\">"
                                + configWith("<e suffix=\"&leaked;\"/><f/>"));
    EXPECT_FALSE(external.value(QStringLiteral("e")).suffix.contains(QLatin1String("SECRET")));
    UninitOnlineFileConfig();
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    const Table systemEntity = load("<!DOCTYPE config [<!ENTITY x SYSTEM \"" + url + "\">]>"
                                    + configWith("<e suffix=\"&x;\"/>"));
    EXPECT_TRUE(systemEntity.isEmpty());

#ifdef __linux__
    char events[4096];
    EXPECT_LE(read(watcher, events, sizeof(events)), 0) << "the external file was opened";
    close(watcher);
#endif
}

} // namespace
