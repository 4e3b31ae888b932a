// The server sends only what the client announced it can take: a client that announces
// everything gets every form, one that announces nothing gets the protocol's plain forms, and
// one that takes Commands but no CodeAction literals gets its fixes as commands that the server
// has the client apply.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "metamodel.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// A fixable flag, a suffix given twice (with its related place), an unused suppression (faded
// by a tag), an icon with a link.
const QString kConfig = QStringLiteral("<!-- onlinefileconfig-ignore: unknown-attribute -->\n"
                                       "<c><t>\n"
                                       "<a suffix=\"x\" allowCopy=\"no\" icoPath=\"/i.png\"/>\n"
                                       "<b suffix=\"x\"/>\n"
                                       "</t></c>\n");

// Announces that the client can run commands and apply edits, but says nothing of code action
// literals. It is used alone for a client of commands, and handed to widelyAnnounced for one that
// takes literals as well.
QJsonObject runsCommands()
{
    return QJsonObject{{QStringLiteral("workspace"),
                        QJsonObject{{QStringLiteral("applyEdit"), true},
                                    {QStringLiteral("executeCommand"), QJsonObject()}}}};
}

// One client and server with kConfig open. The constructor runs the session up to the first
// diagnostics, so a test can look at the announced capabilities and the diagnostics at once and
// then ask for more. What differs between the tests is the capabilities passed in; the add-on, the
// options and the text are the same, so a difference in the answers comes from what was announced.
class Session
{
public:
    explicit Session(const QJsonObject &capabilities)
    {
        // The icon that icoPath names and the configuration are on disk before the server is
        // started and told of the document.
        m_addon.addResFile(QStringLiteral("i.png"));
        m_addon.writeConfig(kConfig.toUtf8());
        // Recording starts before initialize, so that the answer to it can be among the messages
        // EveryMessage checks.
        m_client.record();
        // Each session gets the documentation address, so a missing codeDescription is due to the
        // client's capabilities and not to the option being unset.
        m_initialized = m_client.initialize(
            capabilities, QJsonObject{{QStringLiteral("rulesDocumentation"), QStringLiteral("https://example.org/rules")}});
        m_client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document()));
        // Waits for the diagnostics of version 1, the version document() opens, and keeps them so
        // that the tests need not wait for them again.
        m_diagnostics = m_client.diagnostics(uri(), 1);
    }

    QString uri() const { return fileUri(m_addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")); }
    OpenText document() const { return OpenText{uri(), kConfig, 1}; }
    QJsonObject capabilities() const { return m_initialized.value(QStringLiteral("capabilities")).toObject(); }
    const QJsonArray &diagnostics() const { return m_diagnostics; }
    // Adds the document to the parameters, as the requests sent through here name the same one; a
    // caller gives only what is particular to its request.
    QJsonValue ask(const QString &method, const QJsonObject &more = QJsonObject())
    {
        QJsonObject params = more;
        params.insert(QStringLiteral("textDocument"), textDocument(uri()));
        return m_client.call(method, params);
    }
    // Asks at a single point: start and end of the range are the same position. The context lists
    // no diagnostics, so the fix has to come from what the server knows of the document, not from
    // what the client hands back. An answer that is not an array, such as null, comes out as an
    // empty array.
    QJsonArray actionsOnTheFlag()
    {
        const QJsonObject at = positionAt(kConfig, QStringLiteral("\"no\""), 1);
        return ask(QStringLiteral("textDocument/codeAction"),
                   QJsonObject{{QStringLiteral("range"), QJsonObject{{QStringLiteral("start"), at}, {QStringLiteral("end"), at}}},
                               {QStringLiteral("context"), QJsonObject{{QStringLiteral("diagnostics"), QJsonArray()}}}})
            .toArray();
    }
    LspClient &client() { return m_client; }

private:
    // Declared before the client, so it is built first and destroyed last: the add-on object
    // outlives the client that works on its files.
    TestAddon m_addon;
    LspClient m_client;
    QJsonObject m_initialized;
    QJsonArray m_diagnostics;
};

// Returns the first match, or an empty object when there is none. A check that a field is absent
// would pass on that empty object, so callers making one must first make sure that the diagnostic
// was found.
QJsonObject withCode(const QJsonArray &diagnostics, const QString &code)
{
    for (const QJsonValue &diagnostic : diagnostics) {
        if (diagnostic[QStringLiteral("code")] == code)
            return diagnostic.toObject();
    }
    return QJsonObject();
}

TEST(AnnouncedFeatures, AClientThatAnnouncesEverythingGetsEveryForm)
{
    Session session(widelyAnnounced(runsCommands()));
    // With literals the provider is an object that lists the kinds; the client of commands further
    // down gets the plain value true instead.
    EXPECT_TRUE(session.capabilities().value(QStringLiteral("codeActionProvider")).toObject().contains(
        QStringLiteral("codeActionKinds")));
    EXPECT_FALSE(session.capabilities().contains(QStringLiteral("executeCommandProvider")))
        << "literals carry their edit";

    const QJsonObject duplicate = withCode(session.diagnostics(), QStringLiteral("duplicate-suffix"));
    EXPECT_EQ(duplicate.value(QStringLiteral("relatedInformation")).toArray().size(), 1);
    EXPECT_TRUE(duplicate.contains(QStringLiteral("codeDescription")));
    // Tag 1 is the protocol's Unnecessary, which editors show faded.
    EXPECT_EQ(withCode(session.diagnostics(), QStringLiteral("unused-suppression")).value(QStringLiteral("tags")),
              QJsonArray{1});

    const QJsonArray actions = session.actionsOnTheFlag();
    ASSERT_FALSE(actions.isEmpty());
    const QJsonObject fix = actions.first().toObject();
    EXPECT_EQ(fix.value(QStringLiteral("title")), QStringLiteral("Replace \"no\" with \"false\""));
    EXPECT_EQ(fix.value(QStringLiteral("isPreferred")), true);
    EXPECT_TRUE(fix.value(QStringLiteral("edit")).isObject());

    const QJsonArray links = session.ask(QStringLiteral("textDocument/documentLink")).toArray();
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links.first().toObject().contains(QStringLiteral("tooltip")));
    const QJsonArray symbols = session.ask(QStringLiteral("textDocument/documentSymbol")).toArray();
    ASSERT_EQ(symbols.size(), 2);
    // Kind 23 is Struct. It lies beyond 18, the last kind a client is taken to know when it
    // announces no set of its own, so it shows that the announced set is used.
    EXPECT_EQ(symbols.first()[QStringLiteral("kind")], 23);
}

TEST(AnnouncedFeatures, AClientThatAnnouncesNothingGetsThePlainFormsOnly)
{
    Session session{QJsonObject()};
    EXPECT_FALSE(session.capabilities().contains(QStringLiteral("codeActionProvider")));
    EXPECT_FALSE(session.capabilities().contains(QStringLiteral("executeCommandProvider")));

    // The loop below only looks for absent fields and would pass if nothing were published. These
    // two diagnostics are the ones that carry the related place and the tag for a client that
    // takes them.
    ASSERT_FALSE(withCode(session.diagnostics(), QStringLiteral("duplicate-suffix")).isEmpty());
    ASSERT_FALSE(withCode(session.diagnostics(), QStringLiteral("unused-suppression")).isEmpty());
    for (const QJsonValue &diagnostic : session.diagnostics()) {
        for (const char *field : {"relatedInformation", "codeDescription", "tags"})
            EXPECT_FALSE(diagnostic.toObject().contains(QLatin1String(field))) << field;
    }
    // With neither literals nor commands announced, there is no form in which a fix could be sent.
    EXPECT_EQ(session.actionsOnTheFlag(), QJsonArray());

    const QJsonArray links = session.ask(QStringLiteral("textDocument/documentLink")).toArray();
    ASSERT_EQ(links.size(), 1);
    EXPECT_FALSE(links.first().toObject().contains(QStringLiteral("tooltip")));
    const QJsonArray symbols = session.ask(QStringLiteral("textDocument/documentSymbol")).toArray();
    ASSERT_EQ(symbols.size(), 2);
    for (const QJsonValue &symbol : symbols) {
        const int kind = symbol[QStringLiteral("kind")].toInt();
        // The kinds 1 to 18, File to Array, are those the protocol lets a server use when the
        // client announces no set.
        EXPECT_TRUE(kind >= 1 && kind <= 18) << kind;
    }
}

// The set holds 12 and 13 but not 23, the kind sent to a client that takes it, so each symbol has
// to fall back on a kind from the set, here 12.
TEST(AnnouncedFeatures, ASymbolKindOutsideTheClientsSetIsReplaced)
{
    const QJsonObject capabilities{
        {QStringLiteral("textDocument"),
         QJsonObject{{QStringLiteral("documentSymbol"),
                      QJsonObject{{QStringLiteral("symbolKind"),
                                   QJsonObject{{QStringLiteral("valueSet"), QJsonArray{12, 13}}}}}}}}};
    Session session(capabilities);
    for (const QJsonValue &symbol : session.ask(QStringLiteral("textDocument/documentSymbol")).toArray())
        EXPECT_EQ(symbol[QStringLiteral("kind")], 12);
}

TEST(AnnouncedFeatures, AClientOfCommandsGetsItsFixAsACommandTheServerHasItApply)
{
    Session session(runsCommands());
    EXPECT_EQ(session.capabilities().value(QStringLiteral("codeActionProvider")), true);
    const QJsonArray commands =
        session.capabilities().value(QStringLiteral("executeCommandProvider"))[QStringLiteral("commands")].toArray();
    // Exactly one command is announced, and the fix below has to name that one.
    ASSERT_EQ(commands.size(), 1);

    const QJsonArray actions = session.actionsOnTheFlag();
    ASSERT_FALSE(actions.isEmpty());
    const QJsonObject fix = actions.first().toObject();
    // QJsonObject returns its keys sorted, so the list is in alphabetical order. These are the
    // three fields of a Command; an edit or a kind would mean that a code action literal was sent.
    EXPECT_EQ(fix.keys(), QStringList({QStringLiteral("arguments"), QStringLiteral("command"), QStringLiteral("title")}));
    EXPECT_EQ(fix.value(QStringLiteral("title")), QStringLiteral("Replace \"no\" with \"false\""));
    EXPECT_EQ(fix.value(QStringLiteral("command")), commands.first());

    // The client hands the arguments back as it got them, without reading them; what they hold is
    // the server's own affair.
    const QJsonValue done = session.client().call(
        QStringLiteral("workspace/executeCommand"),
        QJsonObject{{QStringLiteral("command"), fix.value(QStringLiteral("command"))},
                    {QStringLiteral("arguments"), fix.value(QStringLiteral("arguments"))}});
    // The command's own result is null. The change arrives separately, as a request from the
    // server that the client apply an edit.
    EXPECT_TRUE(done.isNull());
    const QJsonObject applyEdit = session.client().nextRequest(QStringLiteral("workspace/applyEdit"));
    const QString fixed = appliedEdit(kConfig, applyEdit[QStringLiteral("params")][QStringLiteral("edit")].toObject(),
                                      session.uri());
    // replace() works in place, so it is given a copy and kConfig stays as the other tests need
    // it. Comparing the whole text also shows that nothing but the flag was changed.
    EXPECT_EQ(fixed, QString(kConfig).replace(QStringLiteral("allowCopy=\"no\""), QStringLiteral("allowCopy=\"false\"")));

    LspClient &client = session.client();
    // Uses request and reply instead of call, because the error member of the answer is wanted
    // here and not its result. The code -32602 is JSON-RPC's invalid params.
    const QJsonObject unknown = client.reply(client.request(
        QStringLiteral("workspace/executeCommand"), QJsonObject{{QStringLiteral("command"), QStringLiteral("other")}}));
    EXPECT_EQ(unknown[QStringLiteral("error")][QStringLiteral("code")], -32602);
}

// Every message of a session that uses each feature, checked against the protocol's meta model:
// for a client that announces everything and one that announces nothing.
struct ClientCase
{
    const char *name;
    QJsonObject capabilities;
};

class EveryMessage : public ::testing::TestWithParam<ClientCase>
{
};

// Goes through each feature once to collect messages, and judges their form afterwards. The
// answers themselves are hardly looked at here, as the tests above do that.
TEST_P(EveryMessage, FitsTheProtocolsMetaModel)
{
    const MetaModel model(QStringLiteral(REZ_LSP_META_MODEL));
    // Without the meta model file there is nothing to check against, so the test is skipped rather
    // than failed.
    if (!model.isLoaded())
        GTEST_SKIP() << "no meta model at " REZ_LSP_META_MODEL;
    Session session(GetParam().capabilities);
    const QJsonObject cursor = positionAt(kConfig, QStringLiteral("allowCopy"));
    const QJsonObject at{{QStringLiteral("position"), cursor}};
    session.ask(QStringLiteral("textDocument/hover"), at);
    session.ask(QStringLiteral("textDocument/completion"), at);
    session.ask(QStringLiteral("textDocument/documentLink"));
    session.ask(QStringLiteral("textDocument/documentSymbol"));
    // The closing "/>" makes the search text unique: the first entry has allowCopy after its
    // suffix, so only the second one matches. Both places of the shared suffix have to be
    // highlighted from there.
    const QJsonObject onTheSharedSuffix{{QStringLiteral("position"), positionAt(kConfig, QStringLiteral("\"x\"/>"), 1)}};
    EXPECT_EQ(session.ask(QStringLiteral("textDocument/documentHighlight"), onTheSharedSuffix).toArray().size(), 2);
    for (const QJsonValue &action : session.actionsOnTheFlag()) {
        // A literal that carries its edit has no command to run. For a client of commands, running
        // it brings the server's applyEdit request into the session too.
        if (action.toObject().contains(QStringLiteral("command"))) {
            session.client().call(QStringLiteral("workspace/executeCommand"),
                                  QJsonObject{{QStringLiteral("command"), action[QStringLiteral("command")]},
                                              {QStringLiteral("arguments"), action[QStringLiteral("arguments")]}});
        }
    }
    session.client().notify(QStringLiteral("textDocument/didClose"),
                            QJsonObject{{QStringLiteral("textDocument"), textDocument(session.uri())}});
    // Closing the document makes the server publish once more. Waiting for that message before
    // shutting down makes sure it has arrived when the recording is read.
    session.client().nextNotification(QStringLiteral("textDocument/publishDiagnostics"));
    EXPECT_EQ(session.client().shutDown(), 0);

    // Read after the shutdown, so that the answer to it can be included.
    const QVector<QJsonObject> messages = session.client().recorded();
    // Guards against a recording that stopped short, over which the loop below would pass without
    // checking much. The session makes at least eight requests and waits for two publications.
    EXPECT_GE(messages.size(), 9);
    for (const QJsonObject &message : messages) {
        // An answer has an id but no method, and the type of its result depends on the method. The
        // name is therefore looked up from the id of the request.
        const QString method = session.client().methodOf(message.value(QStringLiteral("id")));
        EXPECT_EQ(model.problemsOf(message, method), QStringList()) << qPrintable(method);
    }
}

// The checker itself: what it must find in a message.
TEST(EveryMessage, TheCheckerFindsAMessagesFaults)
{
    const MetaModel model(QStringLiteral(REZ_LSP_META_MODEL));
    if (!model.isLoaded())
        GTEST_SKIP() << "no meta model at " REZ_LSP_META_MODEL;
    const QJsonObject range{{QStringLiteral("start"), position(0, 0)}, {QStringLiteral("end"), position(0, 1)}};
    // Wraps one diagnostic in an otherwise valid notification, so that each message below differs
    // from the sound one in a single thing.
    const auto published = [&range](const QString &uri, const QJsonObject &diagnostic) {
        return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                           {QStringLiteral("method"), QStringLiteral("textDocument/publishDiagnostics")},
                           {QStringLiteral("params"), QJsonObject{{QStringLiteral("uri"), uri},
                                                                  {QStringLiteral("diagnostics"), QJsonArray{diagnostic}}}}};
    };
    const QJsonObject sound{{QStringLiteral("range"), range}, {QStringLiteral("message"), QStringLiteral("m")},
                            {QStringLiteral("severity"), 2}};
    // The sound message comes first: it must give no problems, or the counts of one below would
    // not show which fault was found.
    EXPECT_EQ(model.problemsOf(published(QStringLiteral("file:///a%20b"), sound), QString()), QStringList());
    // The same message with a raw space in the URI where the sound one has %20.
    EXPECT_EQ(model.problemsOf(published(QStringLiteral("file:///a b"), sound), QString()).size(), 1);
    QJsonObject unnamed = sound;
    unnamed.remove(QStringLiteral("message"));
    EXPECT_EQ(model.problemsOf(published(QStringLiteral("file:///a"), unnamed), QString()).size(), 1);
    QJsonObject severe = sound;
    // The protocol's severities run from 1 to 4, so 5 is the first number past them.
    severe.insert(QStringLiteral("severity"), 5);
    EXPECT_EQ(model.problemsOf(published(QStringLiteral("file:///a"), severe), QString()).size(), 1);
    // An answer, so the method has to be passed in below to tell the type of its result. The title
    // is there and valid, which leaves the misspelt field as the one problem to find.
    const QJsonObject misspelt{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("id"), 1},
                               {QStringLiteral("result"),
                                QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("t")},
                                                       {QStringLiteral("isPreffered"), true}}}}};
    EXPECT_EQ(model.problemsOf(misspelt, QStringLiteral("textDocument/codeAction")).size(), 1);
}

// Adds the watching of files to the workspace part. value() returns a copy, so that part is taken
// out, extended and put back; inserting a new object under "workspace" would drop applyEdit and
// executeCommand.
QJsonObject announcingEverything()
{
    const QJsonObject watching{{QStringLiteral("didChangeWatchedFiles"), QJsonObject{{QStringLiteral("dynamicRegistration"), true}}}};
    QJsonObject capabilities = widelyAnnounced(runsCommands());
    QJsonObject workspace = capabilities.value(QStringLiteral("workspace")).toObject();
    workspace.insert(QStringLiteral("didChangeWatchedFiles"), watching.value(QStringLiteral("didChangeWatchedFiles")));
    capabilities.insert(QStringLiteral("workspace"), workspace);
    return capabilities;
}

// The three clients cover the forms a fix can take: a literal with its edit, none at all, and a
// command. Only the last one runs the command branch of the test.
INSTANTIATE_TEST_SUITE_P(Clients, EveryMessage,
                         ::testing::Values(ClientCase{"AnnouncingEverything", announcingEverything()},
                                           ClientCase{"AnnouncingNothing", QJsonObject()},
                                           ClientCase{"RunningCommands", runsCommands()}),
                         CaseName());

} // namespace
