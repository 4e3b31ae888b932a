// Positions in the encoding client and server agree on: UTF-16 code units unless the client
// offers UTF-8 or UTF-32, in its order. Diagnostics, edits and hover all count in it.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// Before allowShare: 16 ASCII characters, "é" (2 UTF-8 bytes, 1 UTF-16 unit), U+1F600 (4
// bytes, 2 units, 1 code point) and two more.
const QString kText = QStringLiteral("<c>\n  <t>\n    <a appType=\"\u00e9\U0001F600\" allowShare=\"no\"/>\n  </t>\n</c>\n");

// One offer of encodings by the client, with the encoding and the column that must follow from it.
struct EncodingCase
{
    const char *name;
    // Empty means that the client announces no positionEncodings at all.
    QStringList offered;
    const char *chosen;
    int allowShareAt;
};

class PositionEncodings : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(PositionEncodings, CountDiagnosticsEditsAndHoverInTheAgreedUnits)
{
    const EncodingCase &c = GetParam();
    const TestAddon addon;
    LspClient client;
    const QJsonObject capabilities{
        {QStringLiteral("general"), QJsonObject{{QStringLiteral("positionEncodings"), QJsonArray::fromStringList(c.offered)}}}};
    const QJsonObject initialized = client.initialize(widelyAnnounced(c.offered.isEmpty() ? QJsonObject() : capabilities));
    EXPECT_EQ(initialized.value(QStringLiteral("capabilities")).toObject().value(QStringLiteral("positionEncoding")),
              QLatin1String(c.chosen));
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), kText, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    const QJsonArray diagnostics = client.diagnostics(document.uri, 1);
    ASSERT_EQ(diagnostics.size(), 1);
    // The range covers the attribute's name alone, 10 characters, with an exclusive end.
    EXPECT_EQ(diagnostics.at(0).toObject().value(QStringLiteral("range")).toObject(),
              range(2, c.allowShareAt, 2, c.allowShareAt + 10));

    // The column of the "n" of "no", 33 in UTF-16. The hover below asks one further, at the "o",
    // and its range runs from the name to the end of the value, without the closing quote.
    const int value = c.allowShareAt + 12;  // allowShare="
    const QJsonObject hovered = client.call(QStringLiteral("textDocument/hover"),
                                            QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)},
                                                        {QStringLiteral("position"), position(2, value + 1)}})
                                    .toObject();
    EXPECT_EQ(hovered.value(QStringLiteral("range")).toObject(), range(2, c.allowShareAt, 2, value + 2));

    document.version = 2;
    // The server must read this range in the agreed units too: counted in others, it would replace
    // something else than "no", and the diagnostic would not clear.
    client.notify(QStringLiteral("textDocument/didChange"),
                  didChangeParams(document, range(2, value, 2, value + 2), QStringLiteral("false")));
    EXPECT_EQ(client.diagnostics(document.uri, 2), QJsonArray());
    const QJsonArray symbols = client.call(QStringLiteral("textDocument/documentSymbol"),
                                           QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}})
                                   .toArray();
    // The expected end starts from value + 2, where "no" ended, adds 3 for the longer "false" and
    // 3 for the quote and "/>": 33 + 2 + 3 + 3 = 41 in UTF-16.
    ASSERT_EQ(symbols.size(), 1);
    // The whole entry: up to "/>", whose end the change moved by three.
    EXPECT_EQ(symbols.at(0).toObject().value(QStringLiteral("location")).toObject().value(QStringLiteral("range")).toObject(),
              range(2, 4, 2, value + 2 + 3 + 3));
}

// The two offers that hold both UTF-32 and UTF-8 or an unknown name tell the client's order from a
// preference of the server's: UTF-32 wins when it comes first, and utf-7 is skipped for the next
// name.
INSTANTIATE_TEST_SUITE_P(
    Offers, PositionEncodings,
    ::testing::Values(EncodingCase{"Utf16ByDefault", {}, "utf-16", 21},
                      EncodingCase{"Utf8WhenOffered", {QStringLiteral("utf-8"), QStringLiteral("utf-16")}, "utf-8", 24},
                      EncodingCase{"Utf32WhenOffered", {QStringLiteral("utf-32")}, "utf-32", 20},
                      EncodingCase{"InTheClientsOrder", {QStringLiteral("utf-32"), QStringLiteral("utf-8")}, "utf-32", 20},
                      EncodingCase{"UnknownNamesPassedOver", {QStringLiteral("utf-7"), QStringLiteral("utf-8")}, "utf-8", 24}),
    CaseName());

} // namespace
