// Hover and completion where an author asks for them, one row each, on one small add-on: its
// res holds an icon and an icon.rcc with one resource; the host's install folder holds nothing.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include "rccwriter.h"
#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"
#include "testicons.h"

namespace {

// The order of lines matters: one hover names the later <b> by its line, 6 counted from one, so a
// line added above it breaks that row. The rows find their places by searching for a piece of this
// text, so a new attribute or value must not repeat such a piece ahead of the place meant.
const QString kConfig = QStringLiteral(
    "<!-- onlinefileconfig-ignore: surrounding-spaces -->\n"
    "<c>\n"
    "  <t>\n"
    "    <a allowCopy=\"\" extraParam=\"a=1;c;d=1=2;a=2;\" icoPath=\"/icons/missing.png\" bogus=\"1\"/>\n"
    "    <b svgPath=\":/onlinefile/doc.svg\" svg24Path=\":/elsewhere.svg\" suffix=\" s \"/>\n"
    "    <b icoPath=\"/icons/doc.png\"/>\n"
    "    <!-- onlinefileconfig-ignore: flag-text, un -->\n"
    "    <d allowCut=\"no\"/>\n"
    "    <e suffix=\"one\"/> <e suffix=\"two\"/>\n"
    "    <f appType=\"\u200b" "cmap\" extraParam=\"k=\u00ad\"/>\n"
    "  </t>\n"
    "</c>\n");

// A whole add-on on disk with a server that has its configuration open, built anew for each test,
// so no row sees what another left.
class Addon
{
public:
    // The files are written before the server opens the text, since its answers depend on which
    // icons and resources it finds. The config is a parameter for tests that need other content
    // than the shared one.
    explicit Addon(const QString &config = kConfig) : m_config(config)
    {
        m_addon.addResFile(QStringLiteral("icons/doc.png"));
        writeFile(m_addon.resFolder() + QStringLiteral("/icon.rcc"), RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg")}));
        m_addon.writeConfig(m_config.toUtf8());
        // The client announces Markdown for hovers, which the expected texts are written in, with
        // their backticks and asterisks. The install root is an empty folder, so that no host
        // installed on the machine can supply an icon.
        m_client.initialize(
            widelyAnnounced(QJsonObject{
                {QStringLiteral("textDocument"),
                 QJsonObject{{QStringLiteral("hover"),
                              QJsonObject{{QStringLiteral("contentFormat"), QJsonArray{QStringLiteral("markdown")}}}}}}}),
            QJsonObject{{QStringLiteral("installRoot"), m_installation.path()}});
        m_client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(OpenText{uri(), m_config, 1}));
        // The result is not needed; the wait makes sure the server has dealt with the text before
        // the first question.
        m_client.diagnostics(uri(), 1);
    }

    QString uri() const { return fileUri(m_addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")); }
    QString resFolder() const { return m_addon.resFolder(); }

    // The position is looked up in the text this add-on was opened with, not in kConfig, so it
    // also fits a config passed in. The shift counts from the start of the needle.
    QJsonValue ask(const QString &method, const QString &needle, int shift)
    {
        return m_client.call(method, QJsonObject{{QStringLiteral("textDocument"), textDocument(uri())},
                                                 {QStringLiteral("position"), positionAt(m_config, needle, shift)}});
    }

private:
    QString m_config;
    TestAddon m_addon;
    QTemporaryDir m_installation;
    // Last, so it is destroyed first: the client is gone before the folders its server reads are
    // removed.
    LspClient m_client;
};

// The expected strings are pieces of the hover, so a row fixes the sentence it is about and leaves
// the rest of the text free to change.
struct HoverCase
{
    const char *name;
    const char *at;  // the text the cursor stands in, shift characters on
    int shift;
    QStringList says;
    QStringList leavesOut = {};
};

class Hovers : public ::testing::TestWithParam<HoverCase>
{
};

// A null answer or one of another shape ends as an empty string, not as a failure. An empty string
// also passes each leavesOut, so a row needs at least one entry in says to prove that there was a
// hover.
QString hoverText(Addon &addon, const char *at, int shift)
{
    return addon.ask(QStringLiteral("textDocument/hover"), QString::fromUtf8(at), shift)
        .toObject().value(QStringLiteral("contents")).toObject().value(QStringLiteral("value")).toString();
}

TEST_P(Hovers, SayWhatTheHostReadsThere)
{
    Addon addon;
    const QString text = hoverText(addon, GetParam().at, GetParam().shift);
    for (const QString &said : GetParam().says)
        EXPECT_TRUE(text.contains(said)) << qPrintable(said) << "\nin\n" << qPrintable(text);
    for (const QString &left : GetParam().leavesOut)
        EXPECT_FALSE(text.contains(left)) << qPrintable(left) << "\nin\n" << qPrintable(text);
}

// Where the host gets no entry, it splits no extraParam either.
TEST(Hover, TellsOfNoPairsWhereTheHostSeesNoEntries)
{
    // The comment before <t>, as the first child of <c>, is what hides the entries from the host.
    // In kConfig the comments stand before <c> or inside <t>, and the entries are read. The pairs
    // themselves are well formed, so it is not their syntax that keeps them from being told.
    Addon addon(QStringLiteral("<c>\n  <!-- file types -->\n  <t>\n    <a extraParam=\"x=1;y=2\"/>\n  </t>\n</c>\n"));
    const QString text = hoverText(addon, "extraParam", 0);
    EXPECT_TRUE(text.contains(QStringLiteral("the host sees no entries"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("splits"))) << qPrintable(text);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Hovers,
    ::testing::Values(
        HoverCase{"AnEmptyFlag", "allowCopy", 11, {QStringLiteral("Empty: the default, `true`, stays.")}},
        HoverCase{"ThePairsOfExtraParam", "extraParam", 0,
                  {QStringLiteral("The host splits it into 1 pair:"), QStringLiteral("- `a` = `2`"),
                   QStringLiteral("It drops `c`, `d=1=2`")}},
        HoverCase{"AnIconInNeitherFolder", "/icons/missing.png", 2,
                  {QStringLiteral("/addons/rezurodizuvezuzozar/res/icons/missing.png`, and finds neither: its icoPath is empty.")}},
        HoverCase{"AnAttributeTheHostDoesNotKnow", "bogus", 1,
                  {QStringLiteral("**bogus** is no attribute the host knows: it ignores it."),
                   QStringLiteral("**unknown-attribute**: Attribute names are matched exactly")}},
        HoverCase{"AResourceInTheBundle", ":/onlinefile/doc.svg", 3, {QStringLiteral("It is in this add-on's icon.rcc.")}},
        HoverCase{"AResourceTheHostMayHave", ":/elsewhere.svg", 3,
                  {QStringLiteral("It is not in this add-on's icon.rcc: the host may provide it.")}},
        HoverCase{"TextWithSpacesAround", "\" s \"", 2,
                  {QStringLiteral("The host takes `\" s \"` as written, spaces and all.")}},
        HoverCase{"AnElementReplacedByALaterOne", "svgPath", 0,
                  {QStringLiteral("The host never reads this element: replaced whole by the later \\<b\\> at line 6")}},
        // The element that replaces one on its own line is the one the host reads.
        HoverCase{"AnElementReplacingOneOnItsLine", "suffix=\"two\"", 0, {QStringLiteral("**suffix**")},
                  {QStringLiteral("never reads")}},
        HoverCase{"AnInvisibleCharacterInText", "cmap", 0,
                  {QStringLiteral("The host takes `\\u200bcmap` as written.")}},
        HoverCase{"AnInvisibleCharacterInAPair", "k=", 0, {QStringLiteral("- `k` = `\\u00ad`")}},
        // On an entry's tag, the record as show prints it; on an element the host skips, why.
        HoverCase{"AnEntrysTag", "<d allowCut", 1,
                  {QStringLiteral("The record the host gets"), QStringLiteral("```text\nd\n"),
                   QStringLiteral("\n* allowCut "), QStringLiteral("\n  allowCopy ")},
                  {QStringLiteral("never reads")}},
        HoverCase{"AnEntrysTagWithAnInvisibleCharacter", "<f appType", 2, {QStringLiteral(" \\u200bcmap\n")}},
        HoverCase{"AReplacedEntrysTag", "<b svgPath", 1,
                  {QStringLiteral("The host never reads this element: replaced whole")},
                  {QStringLiteral("The record the host gets")}},
        HoverCase{"TheContainersTag", "<t>", 1, {QStringLiteral("This element is no entry")},
                  {QStringLiteral("The record the host gets")}},
        HoverCase{"ARuleInASuppressionComment", "surrounding-spaces -->", 3,
                  {QStringLiteral("**surrounding-spaces** (warning): A value keeps spaces around it.")}}),
    CaseName());

struct CompletionCase
{
    const char *name;
    const char *at;
    int shift;
    // Left empty, this asks for no completions at all, not merely for none in particular.
    QStringList offers;
    QStringList leavesOut;
};

class Completions : public ::testing::TestWithParam<CompletionCase>
{
};

// Compares labels alone and does not mind further ones, so the server may come to offer more
// without breaking a row that has offers.
TEST_P(Completions, OfferWhatTheHostOrTheCheckerKnows)
{
    Addon addon;
    QStringList labels;
    // Reads the form with an items list; a null result gives no labels, which suits the rows that
    // expect nothing.
    for (const QJsonValue &item : addon.ask(QStringLiteral("textDocument/completion"), QLatin1String(GetParam().at), GetParam().shift)
                                      .toObject().value(QStringLiteral("items")).toArray())
        labels.append(item.toObject().value(QStringLiteral("label")).toString());
    for (const QString &offered : GetParam().offers)
        EXPECT_TRUE(labels.contains(offered)) << qPrintable(offered) << " among " << qPrintable(labels.join(QLatin1Char(' ')));
    for (const QString &left : GetParam().leavesOut)
        EXPECT_FALSE(labels.contains(left)) << qPrintable(left);
    // Without this, a row with both lists empty would check nothing.
    if (GetParam().offers.isEmpty()) {
        EXPECT_TRUE(labels.isEmpty()) << qPrintable(labels.join(QLatin1Char(' ')));
    }
}

// "un -->" with a shift of 2 puts the cursor right after "un", so the rule ids that start that way
// are offered and flag-text is not. Before svg24Path the tag already has svgPath and suffix, which
// are left out, while icoPath is offered although the other <b> has it: what counts is the element
// the cursor is in. Under res, the bundle and the configuration are no icons and are left out.
INSTANTIATE_TEST_SUITE_P(
    Places, Completions,
    ::testing::Values(
        CompletionCase{"RuleIdsInASuppressionComment", "un -->", 2,
                       {QStringLiteral("unknown-attribute"), QStringLiteral("unused-suppression")},
                       {QStringLiteral("flag-text")}},
        CompletionCase{"ResourcePathsFromTheBundle", ":/elsewhere.svg", 0, {QStringLiteral(":/onlinefile/doc.svg")}, {}},
        CompletionCase{"IconFilesUnderRes", "/icons/missing.png", 0, {QStringLiteral("/icons/doc.png")},
                       {QStringLiteral("/icon.rcc"), QStringLiteral("/onlinefileconfig.xml")}},
        CompletionCase{"AttributesBetweenOthers", " svg24Path", 0, {QStringLiteral("appType"), QStringLiteral("icoPath")},
                       {QStringLiteral("svgPath"), QStringLiteral("suffix")}},
        CompletionCase{"NothingInTheContainersTag", "<t>", 2, {}, {}},
        CompletionCase{"NothingInAnOrdinaryValue", "\" s \"", 2, {}, {}},
        CompletionCase{"NothingBetweenElements", "  <t>", 0, {}, {}}),
    CaseName());

// What the server writes of a file's place is a valid, percent-encoded URI, whatever the
// folder's name holds.
class FolderNames : public ::testing::TestWithParam<const char *>
{
};

// The name goes through a URI twice, from the client's to a path and from the path to the link,
// and must come out as the same folder.
TEST_P(FolderNames, LinksAndDiagnosticsNameTheFileByAValidUri)
{
    const QTemporaryDir parent;
    const QString res = parent.path() + QLatin1Char('/') + QString::fromUtf8(GetParam()) + QStringLiteral("/res");
    ASSERT_TRUE(writeFileAt(res + QStringLiteral("/icons/doc.png"), TestIcons::png()));
    // The icon exists, so it can be linked, and "no" is no proper flag, which gives the one
    // diagnostic expected below.
    const QString config = QStringLiteral("<c><t><b icoPath=\"/icons/doc.png\" allowCopy=\"no\"/></t></c>");
    ASSERT_TRUE(writeFile(res + QStringLiteral("/onlinefileconfig.xml"), config.toUtf8()));
    LspClient client;
    client.initialize();
    const OpenText document{fileUri(res + QStringLiteral("/onlinefileconfig.xml")), config, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    EXPECT_EQ(client.diagnostics(document.uri, 1).size(), 1) << "the server reads the file the URI names";
    const QJsonArray links = client.call(QStringLiteral("textDocument/documentLink"),
                                         QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}})
                                 .toArray();
    ASSERT_EQ(links.size(), 1);
    const QString target = links.at(0)[QStringLiteral("target")].toString();
    EXPECT_EQ(target, fileUri(res + QStringLiteral("/icons/doc.png")));
    // Strict, because Qt's tolerant mode mends a stray space or percent sign and would let a badly
    // encoded link through.
    EXPECT_TRUE(QUrl(target, QUrl::StrictMode).isValid()) << qPrintable(target);
    // For "a%20b" the percent sign itself has to be encoded, as %2520. Left as it is, it would
    // decode to "a b", another folder.
    EXPECT_EQ(QUrl(target).toLocalFile(), res + QStringLiteral("/icons/doc.png"));
    EXPECT_FALSE(target.contains(QLatin1Char(' ')) || target.mid(7).contains(QLatin1Char('#'))) << qPrintable(target);
}

// A plain name, one with a space and a "#", and one that looks encoded already but is not.
INSTANTIATE_TEST_SUITE_P(Names, FolderNames, ::testing::Values("addon", "my addon #1", "a%20b"));

// The server's links of the add-on's file, written as config and opened.
QJsonArray linksIn(const TestAddon &addon, const QString &config)
{
    // The file on disk and the opened text are the same, so the links do not depend on which of
    // them is read. Icons and icon.qrc must be in place before the call, because a server is
    // started, asked once and dropped here.
    addon.writeConfig(config.toUtf8());
    LspClient client;
    client.initialize();
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), config, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    client.diagnostics(document.uri, 1);
    return client.call(QStringLiteral("textDocument/documentLink"),
                       QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}})
        .toArray();
}

// The host keeps the last icoPath an entry gives: the link is that value's, or there is none.
TEST(DocumentLinks, FollowTheIcoPathTheHostKeeps)
{
    // The two entries mirror each other: <a> ends on the missing icon and gets no link although
    // its first value exists, <b> ends on the existing one. One link in all therefore rules out
    // both taking the first value and taking whichever exists.
    TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    const QString config = QStringLiteral("<c><t>\n<a icoPath=\"/icons/doc.png\" icoPath=\"/icons/gone.png\"/>\n"
                                          "<b icoPath=\"/icons/gone.png\" icoPath=\"/icons/doc.png\"/>\n</t></c>");
    const QJsonArray links = linksIn(addon, config);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(QUrl(links.at(0)[QStringLiteral("target")].toString()).toLocalFile(),
              addon.resFolder() + QStringLiteral("/icons/doc.png"));
    const int value = int(QStringLiteral("<b icoPath=\"/icons/gone.png\" icoPath=\"").size());
    EXPECT_EQ(links.at(0)[QStringLiteral("range")].toObject(), range(2, value, 2, value + 14));
}

// A resource path links to the file icon.qrc builds it from, by its alias too; one icon.qrc
// does not list, or whose file is gone, links nowhere.
TEST(DocumentLinks, FromResourcePathsToTheFilesIconQrcBuildsThemFrom)
{
    // The files for two of the three listed names are made; icons/gone.svg is listed in icon.qrc
    // without a file.
    TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.svg"));
    addon.addResFile(QStringLiteral("icons/sheet.svg"));
    // A resource path is the prefix followed by the alias, or by the file name where there is no
    // alias. So ":/onlinefile/sheet_24.svg" leads to icons/sheet.svg, a name that the path itself
    // does not show.
    ASSERT_TRUE(writeFile(addon.resFolder() + QStringLiteral("/icon.qrc"),
                          "<RCC><qresource prefix=\"/onlinefile\">\n"
                          "<file>icons/doc.svg</file>\n"
                          "<file alias=\"sheet_24.svg\">icons/sheet.svg</file>\n"
                          "<file>icons/gone.svg</file>\n"
                          "</qresource></RCC>\n"));
    const QString config = QStringLiteral("<c><t>\n<a svgPath=\":/onlinefile/icons/doc.svg\" svg24Path=\":/onlinefile/sheet_24.svg\""
                                          " icoResPath=\":/onlinefile/icons/gone.svg\"/>\n"
                                          "<b svgPath=\":/onlinefile/none.svg\"/>\n</t></c>");
    const QJsonArray links = linksIn(addon, config);
    QStringList targets;
    for (const QJsonValue &link : links)
        targets.append(QUrl(link[QStringLiteral("target")].toString()).toLocalFile());
    // The order is checked too: links come as their attributes stand in the text. Comparing the
    // whole list also shows that neither the missing file nor the unlisted none.svg got a link.
    EXPECT_EQ(targets, (QStringList{addon.resFolder() + QStringLiteral("/icons/doc.svg"),
                                    addon.resFolder() + QStringLiteral("/icons/sheet.svg")}));
    ASSERT_EQ(links.size(), 2);
    const int value = int(QStringLiteral("<a svgPath=\"").size());
    const int length = int(QStringLiteral(":/onlinefile/icons/doc.svg").size());
    EXPECT_EQ(links.at(0)[QStringLiteral("range")].toObject(), range(1, value, 1, value + length));
}

} // namespace
