// The add-on's res changes on disk while its configuration is open: an icon copied in, its
// icon.rcc rebuilt, its settings file written. A client that watches res and says so has the document checked again, with
// no edit; a client that can register the watch at run time is asked to.
#include <functional>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "rccwriter.h"
#include "testaddon.h"

namespace {

// A missing key reads as an undefined value and then as an empty string, so the list has one entry
// for each diagnostic whether or not it has a code.
QStringList codesOf(const QJsonArray &diagnostics)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : diagnostics)
        codes.append(diagnostic[QStringLiteral("code")].toString());
    return codes;
}

// Params for a single file event. This only tells the server of a change and makes none, so the
// file has to be written before the notification is sent.
QJsonObject changed(const QString &path, int type)
{
    return QJsonObject{{QStringLiteral("changes"),
                        QJsonArray{QJsonObject{{QStringLiteral("uri"), fileUri(path)}, {QStringLiteral("type"), type}}}}};
}

// Each case opens with one finding and makes a change on disk that clears it, so the list expected
// afterwards is empty for all of them and needs no field.
struct ResCase
{
    const char *name;
    // The only entry of the configuration, placed inside `<c><t>`.
    const char *entry;
    // Prepares res before the document is opened, so that the first check sees it.
    std::function<void(const TestAddon &)> before;
    std::function<QString(const TestAddon &)> change;  // what it changes in res, named
    int type;                                            // FileChangeType: 1 created, 2 changed
    QStringList codesBefore;
};

class ResChanges : public ::testing::TestWithParam<ResCase>
{
};

// The finding is cured on disk first. Then an event for another add-on must bring no publication,
// and an event for this one must bring an empty list, all without an edit to the document.
TEST_P(ResChanges, CheckTheAddonsOpenDocumentAgainWithNoEdit)
{
    const ResCase &c = GetParam();
    const TestAddon addon;
    // Only its path is used, in an event; nothing is written into it.
    const TestAddon other;
    c.before(addon);
    const QString config = QStringLiteral("<c><t>%1</t></c>").arg(QLatin1String(c.entry));
    addon.writeConfig(config.toUtf8());
    // The host's installation, empty: the icon is looked for in res, and there only.
    const QTemporaryDir installation;
    LspClient client;
    client.initialize(widelyAnnounced(), QJsonObject{{QStringLiteral("installRoot"), installation.path()}});
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), config, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    // Asserted because the empty list expected at the end proves something only if there was a
    // finding to lose.
    ASSERT_EQ(codesOf(client.diagnostics(document.uri, 1)), c.codesBefore);

    // The cure is on disk before the other add-on's event goes out, so a server that checked again
    // on just any event would publish here and fail the next expectation.
    const QString path = c.change(addon);
    // Another add-on's res is not this one's.
    client.notify(QStringLiteral("workspace/didChangeWatchedFiles"),
                  changed(other.resFolder() + QStringLiteral("/icon.rcc"), c.type));
    // Silence can only be shown by waiting for a while, hence a limit of its own in place of the
    // default.
    EXPECT_TRUE(client.nextNotification(QStringLiteral("textDocument/publishDiagnostics"), 300).isEmpty());

    client.notify(QStringLiteral("workspace/didChangeWatchedFiles"), changed(path, c.type));
    // The document is still at version 1, so the new list is taken as the next publication: its
    // version would not tell it from the first.
    const QJsonObject published = client.nextNotification(QStringLiteral("textDocument/publishDiagnostics"));
    EXPECT_EQ(published[QStringLiteral("params")][QStringLiteral("uri")], document.uri);
    EXPECT_EQ(codesOf(published[QStringLiteral("params")][QStringLiteral("diagnostics")].toArray()), QStringList());
}

// The event type matches what each change does to the file: 1 where the case creates it, 2 for the
// bundle, which `before` has already written.
INSTANTIATE_TEST_SUITE_P(
    Res, ResChanges,
    ::testing::Values(
        ResCase{"TheMissingIconCopiedIn", "<a icoPath=\"/icons/doc.png\"/>", [](const TestAddon &) {},
                [](const TestAddon &addon) { return addon.addResFile(QStringLiteral("icons/doc.png")); }, 1,
                {QStringLiteral("missing-icon")}},
        ResCase{"TheBundleRebuiltWithTheResource", "<a svgPath=\":/onlinefile/doc.svg\"/>",
                [](const TestAddon &addon) {
                    // Starts with a bundle that lacks doc.svg, not with none at all, so the change
                    // rewrites an existing file.
                    writeFile(addon.resFolder() + QStringLiteral("/icon.rcc"),
                              RccWriter::bundleOfIcons({QStringLiteral("onlinefile/other.svg")}));
                },
                [](const TestAddon &addon) {
                    const QString rcc = addon.resFolder() + QStringLiteral("/icon.rcc");
                    // The resource `:/onlinefile/doc.svg` is now in the bundle, under its path
                    // without the `:/`.
                    writeFile(rcc, RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg")}));
                    return rcc;
                },
                2, {QStringLiteral("missing-resource")}},
        // The settings file beside res is the add-on's too.
        ResCase{"TheSettingsFileIgnoringTheRule", "<a icoPath=\"/icons/doc.png\"/>", [](const TestAddon &) {},
                [](const TestAddon &addon) {
                    const QString settings = addon.folder() + QStringLiteral("/onlinefileconfig.json");
                    // The icon stays missing; the finding goes because its rule is now ignored.
                    writeFile(settings, R"({"ignore": ["missing-icon"]})");
                    return settings;
                },
                1, {QStringLiteral("missing-icon")}}),
    CaseName());

// The server reads an add-on's bundle once for all its documents' checks, hovers and
// completions: a bundle rebuilt in silence is not seen until the client says res changed.
TEST(BundleHeld, IsReadAgainOnlyWhenResChanges)
{
    const TestAddon addon;
    const QString rcc = addon.resFolder() + QStringLiteral("/icon.rcc");
    writeFile(rcc, RccWriter::bundleOfIcons({QStringLiteral("onlinefile/other.svg")}));
    const QString config = QStringLiteral("<c><t><a svgPath=\":/onlinefile/doc.svg\"/></t></c>");
    addon.writeConfig(config.toUtf8());
    LspClient client;
    client.initialize(widelyAnnounced());
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), config, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    ASSERT_EQ(codesOf(client.diagnostics(document.uri, 1)), QStringList{QStringLiteral("missing-resource")});
    // Looks up the position in the original `config` each time. That stays right after the edit
    // below, which adds a space at the very end and moves nothing before it.
    const auto hoverOnThePath = [&client, &document, &config] {
        return client
            .call(QStringLiteral("textDocument/hover"),
                  QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)},
                              {QStringLiteral("position"), positionAt(config, QStringLiteral(":/onlinefile/doc.svg"), 3)}})
            .toObject()
            .value(QStringLiteral("contents"))
            .toObject()
            .value(QStringLiteral("value"))
            .toString();
    };
    // Serves as the baseline: later hovers are compared with it, so the test does not depend on
    // their wording.
    const QString hoverAtOpen = hoverOnThePath();

    // No event follows this write yet, so from here on the disk is ahead of what the server holds.
    writeFile(rcc, RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg")}));
    // A trailing space leaves the meaning of the configuration as it was but makes a new version,
    // which has the server check the document again.
    const OpenText edited{document.uri, config + QLatin1Char(' '), 2};
    // The configuration is a single line, so its length is also the column where it ends, and the
    // empty range there makes the change an insertion.
    client.notify(QStringLiteral("textDocument/didChange"),
                  didChangeParams(edited, range(0, config.size(), 0, config.size()), QStringLiteral(" ")));
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 2)), QStringList{QStringLiteral("missing-resource")})
        << "the bundle read at open, kept";
    EXPECT_EQ(hoverOnThePath(), hoverAtOpen) << "hover reads the bundle held for the add-on too";

    // The same bundle as before, now announced: only this event separates the two outcomes.
    client.notify(QStringLiteral("workspace/didChangeWatchedFiles"), changed(rcc, 2));
    const QJsonObject published = client.nextNotification(QStringLiteral("textDocument/publishDiagnostics"));
    EXPECT_EQ(codesOf(published[QStringLiteral("params")][QStringLiteral("diagnostics")].toArray()), QStringList());
    // The hover has to change as well, which shows that it too uses the bundle read again.
    EXPECT_NE(hoverOnThePath(), hoverAtOpen);
}

struct RegistrationCase
{
    const char *name;
    bool announced;
};

class WatchRegistration : public ::testing::TestWithParam<RegistrationCase>
{
};

TEST_P(WatchRegistration, IsAskedForOnlyWhereTheClientCanRegisterAtRunTime)
{
    LspClient client;
    const QJsonObject watching{
        {QStringLiteral("workspace"),
         QJsonObject{{QStringLiteral("didChangeWatchedFiles"), QJsonObject{{QStringLiteral("dynamicRegistration"), true}}}}}};
    client.initialize(GetParam().announced ? widelyAnnounced(watching) : widelyAnnounced());
    // Here the server is the one that asks, so a request to the client is awaited. For the silent
    // client the whole limit passes, since none should come.
    const QJsonObject registering = client.nextRequest(QStringLiteral("client/registerCapability"), 2000);
    // The checks below read the request, which must not exist in this case.
    if (!GetParam().announced) {
        EXPECT_TRUE(registering.isEmpty());
        return;
    }
    const QJsonArray registrations = registering[QStringLiteral("params")][QStringLiteral("registrations")].toArray();
    ASSERT_EQ(registrations.size(), 1);
    EXPECT_EQ(registrations.first()[QStringLiteral("method")], QStringLiteral("workspace/didChangeWatchedFiles"));
    const QJsonArray watchers = registrations.first()[QStringLiteral("registerOptions")][QStringLiteral("watchers")].toArray();
    // res, and the settings file beside it.
    ASSERT_EQ(watchers.size(), 2);
    EXPECT_EQ(watchers.at(0)[QStringLiteral("globPattern")], QStringLiteral("**/res/**"));
    EXPECT_EQ(watchers.at(1)[QStringLiteral("globPattern")], QStringLiteral("**/onlinefileconfig.json"));
}

INSTANTIATE_TEST_SUITE_P(Clients, WatchRegistration,
                         ::testing::Values(RegistrationCase{"Announcing", true}, RegistrationCase{"Silent", false}),
                         CaseName());

} // namespace
