// Document highlights: the cursor on an entry's tag or suffix marks every entry that shares it,
// as the host keeps them; elsewhere nothing is marked.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// Line 4 holds a wide character before the second suffix, so UTF-16 and code points part there.
const QString kConfig = QStringLiteral(
    "<c>\n"
    "  <t>\n"
    "    <doc suffix=\"odoc\"/>\n"
    "    <sheet suffix=\"ODOC\" url=\"\U0001F600\"/>\n"
    "    <doc suffix=\"wdoc\"/>\n"
    "    <slide suffix=\"wdoc\"/>\n"
    "    <memo suffix=\"memo\"/>\n"
    "  </t>\n"
    "</c>\n");

struct HighlightCase
{
    const char *name;
    const char *needle;  // the cursor stands at its first occurrence, shifted by shift
    int shift;
    std::vector<const char *> marked;  // the text under each highlight, in file order
};

class Highlights : public ::testing::TestWithParam<HighlightCase>
{
};

QStringList markedTexts(const QJsonArray &highlights)
{
    QStringList texts;
    for (const QJsonValue &highlight : highlights) {
        const QJsonObject range = highlight[QStringLiteral("range")].toObject();
        const int from = offsetOf(kConfig, range[QStringLiteral("start")].toObject());
        const int to = offsetOf(kConfig, range[QStringLiteral("end")].toObject());
        texts.append(kConfig.mid(from, to - from));
    }
    return texts;
}

// The server's reply with the cursor shift characters into the first needle of config.
QJsonValue highlightsAt(const QString &config, const QString &needle, int shift)
{
    TestAddon addon;
    addon.writeConfig(config.toUtf8());
    LspClient client;
    client.initialize();
    const QString uri = fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml"));
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(OpenText{uri, config, 1}));
    return client.call(QStringLiteral("textDocument/documentHighlight"),
                       QJsonObject{{QStringLiteral("textDocument"), textDocument(uri)},
                                   {QStringLiteral("position"), positionAt(config, needle, shift)}});
}

TEST_P(Highlights, MarkWhatEntriesShare)
{
    const QJsonValue reply = highlightsAt(kConfig, QString::fromUtf8(GetParam().needle), GetParam().shift);
    ASSERT_TRUE(reply.isArray()) << reply.type();
    QStringList expected;
    for (const char *text : GetParam().marked)
        expected.append(QString::fromUtf8(text));
    EXPECT_EQ(markedTexts(reply.toArray()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, Highlights,
    ::testing::Values(
        // The later <doc> replaces the earlier whole: both tags are marked, and the replaced
        // entry's suffix no longer counts.
        HighlightCase{"OnATagGivenTwice", "<doc suffix=\"odoc\"", 2, {"doc", "doc"}},
        HighlightCase{"JustAfterTheTagName", "<doc suffix=\"wdoc\"", 4, {"doc", "doc"}},
        HighlightCase{"OnASuffixGivenTwice", "\"wdoc\"/>\n    <slide", 2, {"wdoc", "wdoc"}},
        HighlightCase{"OnASuffixWhoseEntryIsReplaced", "\"odoc\"", 2, {}},
        HighlightCase{"OnASuffixInAnotherCase", "\"ODOC\"", 1, {}},
        HighlightCase{"OnATagGivenOnce", "<memo", 2, {}},
        HighlightCase{"OnASuffixGivenOnce", "\"memo\"", 2, {}},
        HighlightCase{"OnAnAttributeName", "suffix=\"wdoc\"/>\n    <slide", 2, {}},
        HighlightCase{"OnTheContainer", "<t>", 1, {}}),
    CaseName());

// Letter case aside, as duplicate-suffix compares: the suffix after a wide character is placed
// in UTF-16, as the client counts by default.
TEST(Highlights, SuffixesDifferingInCaseAreOneAndPlacedInUtf16)
{
    const QString config = QStringLiteral("<c><t><a url=\"\U0001F600\" suffix=\"Pic\"/><b suffix=\"pic\"/></t></c>");
    const QJsonArray highlights = highlightsAt(config, QStringLiteral("\"pic\""), 1).toArray();
    ASSERT_EQ(highlights.size(), 2);
    const int first = config.indexOf(QStringLiteral("Pic"));
    EXPECT_EQ(highlights.at(0)[QStringLiteral("range")][QStringLiteral("start")][QStringLiteral("character")].toInt(),
              first);
    EXPECT_EQ(highlights.at(0)[QStringLiteral("range")][QStringLiteral("end")][QStringLiteral("character")].toInt(),
              first + 3);
}

} // namespace
