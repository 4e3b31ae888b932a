// When the server checks and what: after the debounce, or at once when a request needs the
// check; the unsaved text as it will be saved; the rules about bytes on the saved file; requests
// that are cancelled before they are served.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

// Keeps the order of publication. An entry that is no object, such as the text
// LspClient::diagnostics returns on a timeout, becomes an empty code, so a timeout never compares
// equal to an expected empty list.
QStringList codesOf(const QJsonArray &diagnostics)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : diagnostics)
        codes.append(diagnostic.toObject().value(QStringLiteral("code")).toString());
    return codes;
}

// A change without a range replaces the whole text. The caller sets the new text and raises the
// version first, since both are taken from the document as it stands.
QJsonObject wholeText(const OpenText &document)
{
    return QJsonObject{{QStringLiteral("textDocument"),
                        QJsonObject{{QStringLiteral("uri"), document.uri}, {QStringLiteral("version"), document.version}}},
                       {QStringLiteral("contentChanges"),
                        QJsonArray{QJsonObject{{QStringLiteral("text"), document.text}}}}};
}

// Names the document and nothing more, which is also enough for didSave, so the saved-file test
// sends the same object there.
QJsonObject symbolsOf(const OpenText &document)
{
    return QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}};
}

TEST(Debounce, ChangesWithinItAreCheckedOnceAndARequestThatNeedsTheCheckMakesItAtOnce)
{
    const TestAddon addon;
    // With a debounce this long the test does not wait for it to run out, so a publication has to
    // come from the hover's need for a check.
    LspClient client({QStringLiteral("--debounce"), QStringLiteral("600000")});
    client.initialize();
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")),
                      QStringLiteral("<c><t><a/></t></c>"), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    // The two changes carry versions 2 and 3. Only the last text has the value "no", and a single
    // check of version 3 shows that neither the opened text nor version 2 was checked by itself.
    for (const char *text : {"<c><t><a allowCopy=\"n\"/></t></c>", "<c><t><a allowCopy=\"no\"/></t></c>"}) {
        document.text = QString::fromLatin1(text);
        ++document.version;
        client.notify(QStringLiteral("textDocument/didChange"), wholeText(document));
    }
    // The wait for this reply leaves other messages queued in the client, so a publication that
    // arrived ahead of it can still be counted below.
    const QJsonObject hovered = client.reply(client.request(
        QStringLiteral("textDocument/hover"),
        QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)},
                    {QStringLiteral("position"), positionAt(document.text, QStringLiteral("allowCopy"))}}));
    EXPECT_TRUE(hovered.value(QStringLiteral("result")).toObject().contains(QStringLiteral("contents")));
    // Looked at before the call to diagnostics, which takes this document's publications out of
    // the queue.
    const QVector<QJsonObject> before = client.pending();
    ASSERT_EQ(before.size(), 1) << "one publication, before the hover's reply";
    EXPECT_EQ(before.at(0).value(QStringLiteral("params")).toObject().value(QStringLiteral("version")), 3);
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 3)), QStringList{QStringLiteral("flag-text")});
}

TEST(Cancellation, ARequestCancelledInTheSameBatchIsAnsweredAsCancelledAndTheNextIsServed)
{
    const TestAddon addon;
    LspClient client;
    client.initialize();
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")),
                            QStringLiteral("<c><t><a/></t></c>"), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    // All three frames go out in one write, so the cancellation can reach the server together with
    // the request it names. Sent one by one, request 100 might be answered before its cancellation
    // arrived. The ids are set by hand because sendRaw assigns none.
    client.sendRaw(LspClient::frame(LspClient::requestMessage(100, QStringLiteral("textDocument/documentSymbol"), symbolsOf(document)))
                   + LspClient::frame(LspClient::notificationMessage(QStringLiteral("$/cancelRequest"),
                                                                     QJsonObject{{QStringLiteral("id"), 100}}))
                   + LspClient::frame(LspClient::requestMessage(101, QStringLiteral("textDocument/documentSymbol"), symbolsOf(document))));
    // -32800 is the protocol's code for a cancelled request. The request must still get a reply,
    // or the client would wait for it until its timeout.
    EXPECT_EQ(client.reply(100).value(QStringLiteral("error")).toObject().value(QStringLiteral("code")), -32800);
    // A missing or failed reply would give an empty array here, so the size also proves that the
    // second request was served.
    EXPECT_EQ(client.reply(101).value(QStringLiteral("result")).toArray().size(), 1);
}

// The saved file's encoding, not UTF-8, when there is one: a text that declares UTF-16 is fine
// saved as UTF-16 and broken as a new file, which the editor saves as UTF-8.
struct EncodingCase
{
    const char *name;
    const char *codec;  // the saved file's; none for a new file
    // Expected codes in published order; an empty list means the text is fine in that encoding.
    QStringList codes;
};

class UnsavedText : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(UnsavedText, IsCheckedAsTheBytesItBecomesWhenSaved)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<c><t><a appType=\"\u00e9\"/></t></c>\n");
    const TestAddon addon;
    // An empty codec name skips the write, which leaves the new-file case without saved bytes. The
    // write has to precede didOpen, as the server takes the encoding from the file on disk.
    if (*GetParam().codec)
        addon.writeConfig(QTextCodec::codecForName(GetParam().codec)->fromUnicode(text));
    LspClient client;
    client.initialize();
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), text, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 1)), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Files, UnsavedText,
                         ::testing::Values(EncodingCase{"SavedAsUtf16", "UTF-16", {}},
                                           EncodingCase{"NewFile", "", {QStringLiteral("not-well-formed")}}),
                         CaseName());

TEST(SavedFile, TheRulesAboutBytesFollowTheFileAsSavedAtOpenAndOnSave)
{
    const TestAddon addon;
    const QString file = addon.resFolder() + QStringLiteral("/onlinefileconfig.xml");
    // The byte E9 would start a three-byte sequence in UTF-8, but a quote follows it, so the file
    // is not valid UTF-8.
    addon.writeConfig("<c><t><a appType=\"caf\xe9\"/></t></c>");
    LspClient client;
    client.initialize();
    // As an editor shows bytes that are not UTF-8: the replacement character.
    OpenText document{fileUri(file), QStringLiteral("<c><t><a appType=\"caf\uFFFD\"/></t></c>"), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    const QJsonArray atOpen = client.diagnostics(document.uri, 1);
    // The value the host reads garbled, and the first byte at fault.
    const QStringList aboutBytes{QStringLiteral("garbled-value"), QStringLiteral("invalid-bytes")};
    ASSERT_EQ(codesOf(atOpen), aboutBytes);
    EXPECT_EQ(atOpen.at(1).toObject().value(QStringLiteral("range")).toObject().value(QStringLiteral("start")).toObject(),
              positionAt(document.text, QStringLiteral("\uFFFD")));

    document.text = QStringLiteral("<c><t><a appType=\"caf\u00e9\"/></t></c>");
    document.version = 2;
    // Only the open text is mended here. The file still holds the E9 byte, so both codes must come
    // again for version 2.
    client.notify(QStringLiteral("textDocument/didChange"), wholeText(document));
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 2)), aboutBytes)
        << "until it is saved, the file on disk holds those bytes";
    // The file is written before the notification, because the server reads it again on didSave.
    addon.writeConfig(document.text.toUtf8());
    client.notify(QStringLiteral("textDocument/didSave"), symbolsOf(document));
    // Saving does not raise the version, so this waits for a second publication of version 2; the
    // earlier one was already taken from the queue by the previous call.
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 2)), QStringList());
}

} // namespace
