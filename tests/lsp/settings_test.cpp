// The add-on's settings file, onlinefileconfig.json beside res/, as the server reads it: the
// client's initializationOptions come first, then the file, then the defaults; the document's
// comments that silence a rule apply on top.
#include <optional>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

QStringList codesOf(const QJsonArray &diagnostics)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : diagnostics)
        codes.append(diagnostic[QStringLiteral("code")].toString());
    return codes;
}

struct ServerSettingsCase
{
    const char *name;
    const char *settings;    // beside res; null for none
    QJsonValue ignore;       // initializationOptions.ignore; undefined to leave it out
    bool silencedInDocument;
    QStringList codes;
};

class ServerSettings : public ::testing::TestWithParam<ServerSettingsCase>
{
};

TEST_P(ServerSettings, ComeAfterTheClientsOptions)
{
    const ServerSettingsCase &c = GetParam();
    const TestAddon addon;
    const QByteArray comment = c.silencedInDocument ? "<!-- onlinefileconfig-ignore: flag-text -->" : "";
    const QString config = QString::fromUtf8(configWith(comment + "<onlinesheet allowCopy=\"off\"/>"));
    addon.writeConfig(config.toUtf8());
    if (c.settings) {
        ASSERT_TRUE(writeFile(addon.folder() + QStringLiteral("/onlinefileconfig.json"), c.settings));
    }
    QJsonObject options;
    if (!c.ignore.isUndefined())
        options.insert(QStringLiteral("ignore"), c.ignore);
    LspClient client;
    client.initialize(widelyAnnounced(), options);
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), config, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 1)), c.codes);
}

const QJsonValue kLeftOut(QJsonValue::Undefined);
const QStringList kFlagText{QStringLiteral("flag-text")};

INSTANTIATE_TEST_SUITE_P(
    Lsp, ServerSettings,
    ::testing::Values(
        ServerSettingsCase{"NoFile", nullptr, kLeftOut, false, kFlagText},
        ServerSettingsCase{"TheFileIgnoresARule", R"({"ignore": ["flag-text"], "failOn": "error"})", kLeftOut, false,
                           {}},
        ServerSettingsCase{"ANullOptionLeavesItToTheFile", R"({"ignore": ["flag-text"]})", QJsonValue(), false, {}},
        ServerSettingsCase{"TheClientIgnoresNoneOverTheFile", R"({"ignore": ["flag-text"]})", QJsonArray(), false,
                           kFlagText},
        ServerSettingsCase{"TheClientIgnoresWhatTheFileDoesNot", R"({"ignore": []})",
                           QJsonArray{QStringLiteral("flag-text")}, false, {}},
        ServerSettingsCase{"ACommentSilencesWhateverTheSettings", nullptr, QJsonArray(), true, {}},
        // A file that cannot be used is logged, and the defaults apply.
        ServerSettingsCase{"ABrokenFile", R"({"ignore": ["flag-txt"]})", kLeftOut, false, kFlagText}),
    CaseName());

} // namespace
