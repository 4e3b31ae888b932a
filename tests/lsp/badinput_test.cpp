// What a client may send wrong, one row each: the server answers a request with its error, a
// notification with a log message at most, skips what it cannot read to the next
// Content-Length, and goes on serving. Each row says which of the two requests that follow it
// are served: a body whose length is too long swallows the start of the next message.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// No file needs to stand behind this URI: the text comes with didOpen. Several rows below spell
// the same URI out inside their JSON, so a change here must be made there too. Otherwise their
// changes and positions would name an unknown document, which gets the same -32602 or log message,
// and the rows would pass without testing what they name.
const QString kUri = QStringLiteral("file:///nowhere/res/onlinefileconfig.xml");
// One entry with nothing to report: the test relies on an empty diagnostics list when it opens
// this text and on one symbol when it asks for symbols.
const QString kText = QStringLiteral("<c><t><a suffix=\"x\"/></t></c>");

// For rows whose framing is right and whose content is wrong. The JSON is parsed and written anew,
// so the line breaks in the long raw strings below do not matter to the length.
QByteArray request(const char *json)
{
    return LspClient::frame(QJsonDocument::fromJson(json).object());
}

// The length is written as given and not compared with the body, so a row can declare fewer or
// more bytes than it sends.
QByteArray bodyWithLength(const QByteArray &body, int length)
{
    return "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + body;
}

QByteArray symbolsRequest(int id)
{
    return LspClient::frame(LspClient::requestMessage(
        id, QStringLiteral("textDocument/documentSymbol"),
        QJsonObject{{QStringLiteral("textDocument"), QJsonObject{{QStringLiteral("uri"), kUri}}}}));
}

// The probes: the same request twice, whose answer shows the document as opened.
constexpr int kFirstProbe = 901;
// Neither id may be one that a row uses (7 to 14, 77, 900 and "nine"), or the answer to the bad
// input could be taken for the answer to a probe.
constexpr int kSecondProbe = 902;

struct BadInput
{
    // Error and Log each stand for exactly one message from the server, Nothing for none, the
    // probes' answers not counted.
    enum Reaction { Error, Log, Nothing };
    const char *name;
    QByteArray bytes;
    Reaction reaction;
    int code = 0;                 // for Error
    // A null value is not the same as a missing one in Qt's JSON: an error that leaves out its id
    // compares unequal to this default and fails the row.
    QJsonValue id = QJsonValue();  // for Error: null when the id could not be read
    // False just where the bad bytes take the head of the first probe's frame with them.
    bool firstProbeServed = true;
};

class BadInputs : public ::testing::TestWithParam<BadInput>
{
};

// The bad bytes go out between a didOpen and two probes. What the server sent before the second
// probe's answer, less the first probe's, is its reaction to the bad bytes, and is held against
// the row.
TEST_P(BadInputs, GetTheirAnswerAndTheServerGoesOn)
{
    const BadInput &c = GetParam();
    LspClient client;
    client.initialize();
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(OpenText{kUri, kText, 1}));
    // Waiting here keeps what the opening causes out of the messages counted below. An unexpected
    // finding in the text stops the test at once.
    ASSERT_EQ(client.diagnostics(kUri, 1), QJsonArray());

    // Sent as one run of bytes, so that a body with too long a length finds the first probe's
    // bytes right behind it.
    client.sendRaw(c.bytes + symbolsRequest(kFirstProbe) + symbolsRequest(kSecondProbe));
    // The second probe is the fence: the test counts on the server working through its input in
    // order, so that by this answer the reaction to the bad bytes has come in.
    const QJsonObject second = client.reply(kSecondProbe);
    // One symbol also shows that a refused didChange left nothing behind. In AChangeWithAHalfRange
    // the first change empties the text and the second cannot be read; had the first been kept,
    // there would be no entry to list.
    ASSERT_EQ(second.value(QStringLiteral("result")).toArray().size(), 1) << "the text as opened";
    QVector<QJsonObject> before = client.pending();
    const auto firstProbe = std::find_if(before.begin(), before.end(), [](const QJsonObject &message) {
        return message.value(QStringLiteral("id")) == kFirstProbe;
    });
    // Checked in both directions: a probe that should have been swallowed must not be answered
    // either.
    EXPECT_EQ(firstProbe != before.end(), c.firstProbeServed);
    if (firstProbe != before.end()) {
        EXPECT_EQ(firstProbe->value(QStringLiteral("result")), second.value(QStringLiteral("result")));
        // With the probe's answer taken out, the switch below can count what is left. The iterator
        // is not valid after this.
        before.erase(firstProbe);
    }
    switch (c.reaction) {
    case BadInput::Error:
        // Fatal, because the lines below read the first element, which an empty list does not
        // have.
        ASSERT_EQ(before.size(), 1);
        EXPECT_EQ(before.at(0).value(QStringLiteral("id")), c.id);
        EXPECT_EQ(before.at(0).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")), c.code);
        break;
    case BadInput::Log:
        ASSERT_EQ(before.size(), 1);
        EXPECT_EQ(before.at(0).value(QStringLiteral("method")), QStringLiteral("window/logMessage"));
        break;
    case BadInput::Nothing:
        EXPECT_TRUE(before.isEmpty());
        break;
    }
    EXPECT_TRUE(client.garbage().isEmpty()) << qPrintable(client.garbage());
    // A server that had stopped or taken a stray shutdown for real could not end in the usual way
    // here.
    EXPECT_EQ(client.shutDown(), 0);
}

// A sound request that must not be carried out, used where its header is broken or its length too
// short. If the server took it for a message, it would answer id 900 and shut down, and the probes
// would not get their symbols.
const QByteArray kProbeLikeBody = R"({"jsonrpc":"2.0","id":900,"method":"shutdown"})";

// BodyLongerThanItsLengthSays declares 38 of 46 bytes, so the body breaks off inside "shutdown".
// The eight bytes left over, utdown"}, run straight into the next header, and must be skipped
// without a second message. LengthThatSwallowsTheNextMessage has a body of 2 bytes and claims 22:
// the other 20 come from the first probe's header, so the server finds its footing again at the
// second. 67108865 is 64 MiB and one byte, the smallest length over the limit, and the bytes are
// really sent, so they have to be skipped.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadInputs,
    ::testing::Values(
        // Framing and bodies.
        BadInput{"BodyThatIsNoJson", bodyWithLength("{\"jsonrpc\": \"2.0\", ", 19), BadInput::Error, -32700},
        BadInput{"BodyLongerThanItsLengthSays", bodyWithLength(kProbeLikeBody, kProbeLikeBody.size() - 8),
                 BadInput::Error, -32700},
        BadInput{"LengthThatSwallowsTheNextMessage", bodyWithLength("{}", 2 + 20), BadInput::Error, -32700,
                 QJsonValue(), false},
        BadInput{"LengthOver64MiBIsSkippedUnread",
                 "Content-Length: 67108865\r\n\r\n" + QByteArray(64 * 1024 * 1024 + 1, ' '), BadInput::Error, -32700},
        BadInput{"HeaderWithoutContentLength",
                 "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n" + kProbeLikeBody, BadInput::Log},
        BadInput{"HeaderLineWithoutAColon", "hello\r\n", BadInput::Log},
        BadInput{"ContentLengthThatIsNoNumber", "Content-Length: twelve\r\n\r\n" + kProbeLikeBody, BadInput::Log},
        BadInput{"StrayLineBreaksBetweenMessages", "\r\n\r\n", BadInput::Nothing},
        // Messages that are not JSON-RPC.
        BadInput{"AnArray", request("[1, 2]"), BadInput::Error, -32600},
        BadInput{"NoJsonRpcVersion", request(R"({"id": 7, "method": "shutdown"})"), BadInput::Error, -32600, 7},
        BadInput{"AnIdThatIsAnObject", request(R"({"jsonrpc": "2.0", "id": {"a": 1}, "method": "shutdown"})"),
                 BadInput::Error, -32600},
        BadInput{"AMethodThatIsNoString", request(R"({"jsonrpc": "2.0", "id": 8, "method": 5})"), BadInput::Error,
                 -32600, 8},
        // Requests the server cannot serve.
        BadInput{"AnUnknownMethod", request(R"({"jsonrpc": "2.0", "id": 9, "method": "textDocument/frobnicate"})"),
                 BadInput::Error, -32601, 9},
        BadInput{"AnIdThatIsAString", request(R"({"jsonrpc": "2.0", "id": "nine", "method": "frobnicate"})"),
                 BadInput::Error, -32601, QStringLiteral("nine")},
        BadInput{"ParamsMissing", request(R"({"jsonrpc": "2.0", "id": 10, "method": "textDocument/hover"})"),
                 BadInput::Error, -32602, 10},
        BadInput{"APositionOfTheWrongType",
                 request(R"({"jsonrpc": "2.0", "id": 11, "method": "textDocument/hover", "params": {"textDocument":
                    {"uri": "file:///nowhere/res/onlinefileconfig.xml"}, "position": {"line": "one", "character": 0}}})"),
                 BadInput::Error, -32602, 11},
        BadInput{"ANegativeLine",
                 request(R"({"jsonrpc": "2.0", "id": 12, "method": "textDocument/completion", "params": {"textDocument":
                    {"uri": "file:///nowhere/res/onlinefileconfig.xml"}, "position": {"line": -1, "character": 0}}})"),
                 BadInput::Error, -32602, 12},
        BadInput{"AnUnknownDocument",
                 request(R"({"jsonrpc": "2.0", "id": 13, "method": "textDocument/documentSymbol", "params":
                    {"textDocument": {"uri": "file:///elsewhere.xml"}}})"),
                 BadInput::Error, -32602, 13},
        BadInput{"ASecondInitialize", request(R"({"jsonrpc": "2.0", "id": 14, "method": "initialize", "params": {}})"),
                 BadInput::Error, -32600, 14},
        // Notifications: a log message at most, and the text as it was.
        BadInput{"AnUnknownNotification", request(R"({"jsonrpc": "2.0", "method": "textDocument/frobnicate"})"),
                 BadInput::Nothing},
        BadInput{"AChangeWithAHalfRange",
                 request(R"({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {"textDocument": {"uri":
                    "file:///nowhere/res/onlinefileconfig.xml", "version": 2}, "contentChanges": [{"text": ""},
                    {"range": {"start": {"line": 0}}, "text": "x"}]}})"),
                 BadInput::Log},
        BadInput{"AChangeThatEndsBeforeItStarts",
                 request(R"({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {"textDocument": {"uri":
                    "file:///nowhere/res/onlinefileconfig.xml", "version": 2}, "contentChanges": [{"range": {"start":
                    {"line": 0, "character": 9}, "end": {"line": 0, "character": 2}}, "text": ""}]}})"),
                 BadInput::Log},
        BadInput{"AChangeToAnUnknownDocument",
                 request(R"({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {"textDocument": {"uri":
                    "file:///elsewhere.xml", "version": 2}, "contentChanges": [{"text": ""}]}})"),
                 BadInput::Log},
        BadInput{"AResponseToNothing", request(R"({"jsonrpc": "2.0", "id": 77, "result": null})"), BadInput::Nothing}),
    CaseName());

// The life cycle as the protocol has it.
TEST(LifeCycle, BeforeInitializeOnlyErrorsAfterShutdownOnlyExit)
{
    LspClient client;
    // The params are empty as well, yet the answer is -32002 and not -32602: the state is looked
    // at before the params.
    EXPECT_EQ(client.reply(client.request(QStringLiteral("textDocument/documentSymbol"), QJsonObject()))
                  .value(QStringLiteral("error")).toObject().value(QStringLiteral("code")),
              -32002);
    // A notification has no answer to carry an error, so its being dropped shows only in the
    // request after initialize.
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(OpenText{kUri, kText, 1}));
    client.initialize();
    EXPECT_EQ(client.reply(client.request(QStringLiteral("textDocument/documentSymbol"),
                                          QJsonObject{{QStringLiteral("textDocument"), textDocument(kUri)}}))
                  .value(QStringLiteral("error")).toObject().value(QStringLiteral("code")),
              -32602)
        << "the document opened before initialize was dropped";
    EXPECT_EQ(client.call(QStringLiteral("shutdown"), QJsonValue(QJsonValue::Undefined)), QJsonValue());
    // After shutdown the process still runs and answers, but with an error. The refusal does not
    // spoil the exit code below.
    EXPECT_EQ(client.reply(client.request(QStringLiteral("shutdown"))).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")),
              -32600);
    client.notify(QStringLiteral("exit"));
    EXPECT_EQ(client.waitForExit(), 0);
}

// Two clients, since each server process ends with its half of the test. The end of input without
// a shutdown counts as the same failure as a bare exit.
TEST(LifeCycle, ExitWithoutShutdownAndTheEndOfInputExitWithOne)
{
    LspClient exiting;
    exiting.initialize();
    exiting.notify(QStringLiteral("exit"));
    EXPECT_EQ(exiting.waitForExit(), 1);
    LspClient closing;
    closing.initialize();
    EXPECT_EQ(closing.closeInputAndWait(), 1);
}

// A refused initialize leaves the server as if it had not been asked, so the same process accepts
// the next one. After an accepted one a second is an error, as the row ASecondInitialize has it.
TEST(LifeCycle, AnIgnoredRuleThatIsNoRuleFailsInitializeUntilItIsRight)
{
    LspClient client;
    const QJsonObject refused = client.reply(client.request(
        QStringLiteral("initialize"),
        QJsonObject{{QStringLiteral("capabilities"), QJsonObject()},
                    {QStringLiteral("initializationOptions"),
                     QJsonObject{{QStringLiteral("ignore"), QJsonArray{QStringLiteral("flag-txt")}}}}}));
    const QJsonObject error = refused.value(QStringLiteral("error")).toObject();
    EXPECT_EQ(error.value(QStringLiteral("code")), -32602);
    EXPECT_TRUE(error.value(QStringLiteral("message")).toString().contains(QStringLiteral("did you mean \"flag-text\"")));
    const QJsonObject accepted = client.initialize(
        widelyAnnounced(), QJsonObject{{QStringLiteral("ignore"), QJsonArray{QStringLiteral("flag-text")}}});
    EXPECT_TRUE(accepted.contains(QStringLiteral("capabilities")));
    // The value "no" would be reported under flag-text, so an empty list shows that the options of
    // the accepted initialize are in force.
    client.notify(QStringLiteral("textDocument/didOpen"),
                  didOpenParams(OpenText{kUri, QStringLiteral("<c><t><a allowCopy=\"no\"/></t></c>"), 1}));
    EXPECT_EQ(client.diagnostics(kUri, 1), QJsonArray());
}

// Documents the library would refuse get the checker's diagnostic, as check gives it.
struct RefusedDocument
{
    const char *name;
    QString text;
};

class RefusedDocuments : public ::testing::TestWithParam<RefusedDocument>
{
};

TEST_P(RefusedDocuments, GetTheRefusalAsADiagnostic)
{
    LspClient client;
    client.initialize();
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(OpenText{kUri, GetParam().text, 1}));
    const QJsonArray diagnostics = client.diagnostics(kUri, 1, 60000);
    // Exactly one: the refusal stands alone, with no findings about the content beside it.
    ASSERT_EQ(diagnostics.size(), 1);
    EXPECT_EQ(diagnostics.at(0).toObject().value(QStringLiteral("code")), QStringLiteral("refused-file"));
    EXPECT_EQ(diagnostics.at(0).toObject().value(QStringLiteral("severity")), 1);
    EXPECT_EQ(client.shutDown(), 0);
}

// The first text is sound apart from its size: 29 characters of markup and then 16 MiB of spaces.
// In the last, the entity stands for "x", so the text with it put in would equal kText; what is
// left to refuse is the DOCTYPE's subset.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocuments,
    ::testing::Values(RefusedDocument{"LargerThan16MiB", kText + QString(16 * 1024 * 1024, QLatin1Char(' '))},
                      RefusedDocument{"NestedTooDeep", QStringLiteral("<a>").repeated(300)},
                      RefusedDocument{"WithAnInternalSubset",
                                      QStringLiteral("<!DOCTYPE c [<!ENTITY e \"x\">]><c><t><a suffix=\"&e;\"/></t></c>")}),
    CaseName());

} // namespace
