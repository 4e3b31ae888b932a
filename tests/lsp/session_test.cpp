// An author's editing session with the language server over stdio, as an editor drives it:
// every reply is checked against what the checker, the library and the disk say.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include "checker.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "testaddon.h"

namespace {

using rezurodizuvezuzozar::checkConfiguration;
using rezurodizuvezuzozar::CheckResult;

// Free of findings as long as icons/doc.png is under res, so a diagnostic seen by a test comes
// from that test's own change. The tests search for `<doc ` and ` icoPath` with their spaces, so
// the spacing here is part of what they rely on.
const QString kConfig = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<onlinefileconfig>\n"
                                       "  <types>\n"
                                       "    <doc suffix=\"odoc\" icoPath=\"/icons/doc.png\"/>\n"
                                       "  </types>\n"
                                       "</onlinefileconfig>\n");

// Announces nested symbols and `documentChanges`. The first test needs the latter: it reads the
// document version out of the fix's edit, and only the `documentChanges` form of a workspace edit
// carries one.
QJsonObject editorCapabilities()
{
    return QJsonObject{
        {QStringLiteral("textDocument"),
         QJsonObject{{QStringLiteral("hover"),
                      QJsonObject{{QStringLiteral("contentFormat"), QJsonArray{QStringLiteral("markdown")}}}},
                     {QStringLiteral("documentSymbol"),
                      QJsonObject{{QStringLiteral("hierarchicalDocumentSymbolSupport"), true}}}}},
        {QStringLiteral("workspace"),
         QJsonObject{{QStringLiteral("workspaceEdit"), QJsonObject{{QStringLiteral("documentChanges"), true}}}}}};
}

// A diagnostic without a string code adds an empty string and is not dropped, so comparing the
// result with an expected list checks the number of diagnostics too.
QStringList codesOf(const QJsonArray &diagnostics)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : diagnostics)
        codes.append(diagnostic.toObject().value(QStringLiteral("code")).toString());
    return codes;
}

// Reads the `items` of a completion list object. A null reply or a bare array converts to an empty
// object, so it gives no labels.
QStringList labelsOf(const QJsonValue &completion)
{
    QStringList labels;
    for (const QJsonValue &item : completion.toObject().value(QStringLiteral("items")).toArray())
        labels.append(item.toObject().value(QStringLiteral("label")).toString());
    return labels;
}

// Hover and completion take the same params, so both kinds of request are built here.
QJsonObject atPosition(const OpenText &document, const QJsonObject &where)
{
    return QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}, {QStringLiteral("position"), where}};
}

// Each lookup on a null or otherwise shaped reply falls through to an empty object, so a missing
// hover gives an empty string and the caller's `contains` check fails with a readable message.
QString hoverText(LspClient &client, const OpenText &document, const QJsonObject &where)
{
    return client.call(QStringLiteral("textDocument/hover"), atPosition(document, where))
        .toObject()
        .value(QStringLiteral("contents"))
        .toObject()
        .value(QStringLiteral("value"))
        .toString();
}

// Copies the first action with exactly this title into the caller's `found` and returns that same
// pointer, since the objects taken from the array here are temporaries. Without a match `found`
// keeps what it held, so test the result before reading it.
const QJsonObject *actionTitled(const QJsonArray &actions, const QString &title, QJsonObject *found)
{
    for (const QJsonValue &action : actions) {
        if (action.toObject().value(QStringLiteral("title")) == title) {
            *found = action.toObject();
            return found;
        }
    }
    return nullptr;
}

// One session told in order, each step standing on the text and version the last one left: 1 as
// opened, 2 with the mistake typed in, 3 with the fix applied. A step moved or dropped shifts the
// positions and versions of those after it.
TEST(EditingSession, OpenTypeAMistakeFixItHoverCompleteClose)
{
    const TestAddon addon;
    // The icon has to be there before the document is opened, or version 1 would already carry a
    // finding about it.
    addon.addResFile(QStringLiteral("icons/doc.png"));
    addon.writeConfig(kConfig.toUtf8());
    LspClient client;
    const QJsonObject initialized = client.initialize(widelyAnnounced(editorCapabilities()));
    const QJsonObject capabilities = initialized.value(QStringLiteral("capabilities")).toObject();
    // QString counts UTF-16 code units as well, so the length of a piece of text is also its width
    // in columns, as long as it stays on one line.
    EXPECT_EQ(capabilities.value(QStringLiteral("positionEncoding")), QStringLiteral("utf-16"));
    // 2 is incremental sync in the protocol: the server takes a change as a range and its new
    // text, the form in which version 2 is sent.
    EXPECT_EQ(capabilities.value(QStringLiteral("textDocumentSync")).toObject().value(QStringLiteral("change")), 2);
    // Only the presence of the key is checked, because a provider may be announced as `true` or as
    // an object of options.
    for (const char *provider : {"hoverProvider", "completionProvider", "codeActionProvider", "documentLinkProvider",
                                 "documentSymbolProvider", "documentHighlightProvider"})
        EXPECT_TRUE(capabilities.contains(QLatin1String(provider))) << provider;

    // Diagnostics are asked for by uri and version, so each later change must raise the number for
    // its own result to be told from an earlier one.
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), kConfig, 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    EXPECT_EQ(client.diagnostics(document.uri, 1), QJsonArray());

    // Typing a flag the host reads otherwise than meant.
    const QJsonObject afterSuffix = positionAt(document.text, QStringLiteral(" icoPath"));
    const QJsonObject typed = range(afterSuffix.value(QStringLiteral("line")).toInt(), afterSuffix.value(QStringLiteral("character")).toInt(),
                                    afterSuffix.value(QStringLiteral("line")).toInt(), afterSuffix.value(QStringLiteral("character")).toInt());
    // The local copy gets the same insertion, after the range was taken from the old text. It has
    // to stay equal to the server's copy, because every later position is worked out from it.
    document.text.insert(offsetOf(document.text, afterSuffix), QStringLiteral(" allowShare=\"no\""));
    document.version = 2;
    client.notify(QStringLiteral("textDocument/didChange"), didChangeParams(document, typed, QStringLiteral(" allowShare=\"no\"")));
    const QJsonArray mistake = client.diagnostics(document.uri, 2);
    // The checker called directly on the same text and add-on folder serves as the reference: the
    // server has to report its message word for word.
    const CheckResult checked = checkConfiguration(document.text.toUtf8(), addon.folder());
    // Both sizes are asserted because the first element of each list is read next.
    ASSERT_EQ(mistake.size(), 1) << QJsonDocument(mistake).toJson().constData();
    ASSERT_EQ(checked.diagnostics.size(), 1);
    const QJsonObject diagnostic = mistake.at(0).toObject();
    EXPECT_EQ(diagnostic.value(QStringLiteral("code")), QStringLiteral("flag-text"));
    // 2 is a warning in the protocol.
    EXPECT_EQ(diagnostic.value(QStringLiteral("severity")), 2);
    EXPECT_EQ(diagnostic.value(QStringLiteral("message")).toString(), checked.diagnostics.at(0).message);
    const QJsonObject name = positionAt(document.text, QStringLiteral("allowShare"));
    // The range covers the attribute's name and not its value. `allowShare` has 10 characters and
    // now starts at character 23, after the inserted space, so the range runs from 23 to 33 with
    // the end excluded.
    EXPECT_EQ(diagnostic.value(QStringLiteral("range")).toObject(),
              range(name.value(QStringLiteral("line")).toInt(), name.value(QStringLiteral("character")).toInt(),
                    name.value(QStringLiteral("line")).toInt(), name.value(QStringLiteral("character")).toInt() + 10));

    // The host's reading of the flag, on hover.
    const QString onValue = hoverText(client, document, positionAt(document.text, QStringLiteral("\"no\""), 1));
    // Hover tells what the host makes of the value, true, while the fix-it below offers `false`,
    // the opposite reading.
    EXPECT_TRUE(onValue.contains(QStringLiteral("The host reads `no` as **true**"))) << qPrintable(onValue);
    EXPECT_TRUE(onValue.contains(QStringLiteral("Whether the host offers Share"))) << qPrintable(onValue);
    EXPECT_TRUE(onValue.contains(QStringLiteral("default `true`"))) << qPrintable(onValue);

    // Its fix-it, preferred, beside the comments that would silence it.
    const QJsonValue actions = client.call(
        QStringLiteral("textDocument/codeAction"),
        QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)},
                    {QStringLiteral("range"), diagnostic.value(QStringLiteral("range"))},
                    {QStringLiteral("context"), QJsonObject{{QStringLiteral("diagnostics"), mistake}}}});
    // `fix` is kept because its edit is applied later; `ignored` only receives actions whose
    // presence is all that is checked.
    QJsonObject fix;
    QJsonObject ignored;
    // Asserted, since without a match `fix` stays empty and there would be no edit to apply.
    ASSERT_TRUE(actionTitled(actions.toArray(), QStringLiteral("Replace \"no\" with \"false\""), &fix))
        << QJsonDocument(actions.toArray()).toJson().constData();
    EXPECT_EQ(fix.value(QStringLiteral("kind")), QStringLiteral("quickfix"));
    EXPECT_EQ(fix.value(QStringLiteral("isPreferred")), true);
    EXPECT_TRUE(actionTitled(actions.toArray(), QStringLiteral("Silence flag-text for <doc>"), &ignored));
    EXPECT_TRUE(actionTitled(actions.toArray(), QStringLiteral("Silence flag-text for this file"), &ignored));
    EXPECT_TRUE(actionTitled(actions.toArray(), QStringLiteral("Make every plain fix in this file"), &ignored));
    const QJsonObject edit = fix.value(QStringLiteral("edit")).toObject();
    // The edit names version 2, the text it was worked out for, so an editor can tell when the
    // document has moved on since.
    EXPECT_EQ(edit.value(QStringLiteral("documentChanges")).toArray().at(0).toObject().value(QStringLiteral("textDocument")).toObject().value(QStringLiteral("version")), 2);

    // Applied, the diagnostic goes.
    const QString fixed = appliedEdit(document.text, edit, document.uri);
    EXPECT_TRUE(fixed.contains(QStringLiteral("allowShare=\"false\""))) << qPrintable(fixed);
    document.text = fixed;
    document.version = 3;
    // A change with `text` and no `range` replaces the whole document. The session thus sends both
    // forms of change, the incremental one for version 2 and the full one here.
    client.notify(QStringLiteral("textDocument/didChange"),
                  QJsonObject{{QStringLiteral("textDocument"),
                               QJsonObject{{QStringLiteral("uri"), document.uri}, {QStringLiteral("version"), 3}}},
                              {QStringLiteral("contentChanges"), QJsonArray{QJsonObject{{QStringLiteral("text"), fixed}}}}});
    EXPECT_EQ(client.diagnostics(document.uri, 3), QJsonArray());
    const QString nowFalse = hoverText(client, document, positionAt(document.text, QStringLiteral("\"false\""), 1));
    EXPECT_TRUE(nowFalse.contains(QStringLiteral("The host reads `false` as **false**."))) << qPrintable(nowFalse);
    const QString onIcon = hoverText(client, document, positionAt(document.text, QStringLiteral("icoPath")));
    // Though the attribute's value starts with a slash, it is looked up under res: the path shown
    // is the res folder with the value appended.
    EXPECT_TRUE(onIcon.contains(QStringLiteral("The host finds `") + addon.resFolder() + QStringLiteral("/icons/doc.png` in res")))
        << qPrintable(onIcon);

    // Completion: the attributes not given yet, flag values, the icons under res.
    const QStringList names = labelsOf(client.call(QStringLiteral("textDocument/completion"),
                                                   atPosition(document, positionAt(document.text, QStringLiteral("suffix")))));
    EXPECT_TRUE(names.contains(QStringLiteral("allowCopy")));
    EXPECT_TRUE(names.contains(QStringLiteral("suffix")));  // the one being typed over
    // Both are on the element already, and XML allows an attribute only once per element.
    EXPECT_FALSE(names.contains(QStringLiteral("allowShare")));
    EXPECT_FALSE(names.contains(QStringLiteral("icoPath")));
    // Whole lists are compared, so the order counts: `true` comes first even with `false` as the
    // current value.
    EXPECT_EQ(labelsOf(client.call(QStringLiteral("textDocument/completion"),
                                   atPosition(document, positionAt(document.text, QStringLiteral("\"false\""), 1)))),
              QStringList({QStringLiteral("true"), QStringLiteral("false")}));
    // The label is the complete value as the attribute spells it, with its leading slash, and
    // nothing else may be offered beside it.
    EXPECT_EQ(labelsOf(client.call(QStringLiteral("textDocument/completion"),
                                   atPosition(document, positionAt(document.text, QStringLiteral("/icons/doc.png"))))),
              QStringList{QStringLiteral("/icons/doc.png")});

    // The outline and the icon's link.
    const QJsonArray symbols = client.call(QStringLiteral("textDocument/documentSymbol"),
                                           QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}})
                                   .toArray();
    // The outline starts at the entry itself: neither the root nor `types` appears above it, and
    // the entry's suffix serves as the detail.
    ASSERT_EQ(symbols.size(), 1);
    EXPECT_EQ(symbols.at(0).toObject().value(QStringLiteral("name")), QStringLiteral("doc"));
    EXPECT_EQ(symbols.at(0).toObject().value(QStringLiteral("detail")), QStringLiteral("odoc"));
    const QJsonArray links = client.call(QStringLiteral("textDocument/documentLink"),
                                         QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}})
                                 .toArray();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.at(0).toObject().value(QStringLiteral("target")),
              fileUri(addon.resFolder() + QStringLiteral("/icons/doc.png")));

    client.notify(QStringLiteral("textDocument/didClose"),
                  QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)}});
    // A close carries no version, so the list that clears the editor's markers is taken as the
    // next publication and not looked up by version.
    const QJsonObject cleared = client.nextNotification(QStringLiteral("textDocument/publishDiagnostics"));
    EXPECT_EQ(cleared.value(QStringLiteral("params")).toObject().value(QStringLiteral("diagnostics")), QJsonArray());
    EXPECT_EQ(client.shutDown(), 0);
    EXPECT_TRUE(client.garbage().isEmpty()) << qPrintable(client.garbage());
}

// The server keeps what it works out for a few documents only: one that many others pushed out
// is answered as it was, and its diagnostics are not published again.
TEST(EditingSession, ADocumentManyOthersFollowedIsAnsweredAsBefore)
{
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    LspClient client;
    client.initialize(widelyAnnounced(editorCapabilities()));
    QVector<OpenText> documents;
    // The elements are named doc0 to doc19, so an outline that belongs to another document is
    // recognised by its name.
    for (int i = 0; i < 20; ++i) {
        // Works on a copy, as `replace` edits in place. For 0, `<doc suffix=` becomes `<doc0
        // allowShare="no" suffix=`, which gives each document one flag-text finding.
        const QString text = QString(kConfig).replace(QStringLiteral("<doc "), QStringLiteral("<doc%1 allowShare=\"no\" ").arg(i));
        // The test writes nothing at these paths: the server gets the text from didOpen alone.
        documents.append({fileUri(addon.folder() + QStringLiteral("/drafts/config%1.xml").arg(i)), text, 1});
        client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(documents.last()));
        ASSERT_EQ(codesOf(client.diagnostics(documents.last().uri, 1)), QStringList{QStringLiteral("flag-text")}) << i;
    }
    // Taken after the loop, because appending can reallocate the vector and would leave an earlier
    // reference dangling.
    const OpenText &first = documents.first();
    const QString onValue = hoverText(client, first, positionAt(first.text, QStringLiteral("\"no\""), 1));
    EXPECT_TRUE(onValue.contains(QStringLiteral("The host reads `no` as **true**"))) << qPrintable(onValue);
    const QJsonObject name = positionAt(first.text, QStringLiteral("allowShare"));
    // The range is empty and the context lists no diagnostics, so the server has to find the fix
    // from the position and its own check of the document.
    const QJsonArray actions =
        client.call(QStringLiteral("textDocument/codeAction"),
                    QJsonObject{{QStringLiteral("textDocument"), textDocument(first.uri)},
                                {QStringLiteral("range"), QJsonObject{{QStringLiteral("start"), name}, {QStringLiteral("end"), name}}},
                                {QStringLiteral("context"), QJsonObject{{QStringLiteral("diagnostics"), QJsonArray()}}}})
            .toArray();
    QJsonObject fix;
    EXPECT_TRUE(actionTitled(actions, QStringLiteral("Replace \"no\" with \"false\""), &fix))
        << QJsonDocument(actions).toJson().constData();
    const QJsonArray symbols = client.call(QStringLiteral("textDocument/documentSymbol"),
                                           QJsonObject{{QStringLiteral("textDocument"), textDocument(first.uri)}})
                                   .toArray();
    ASSERT_EQ(symbols.size(), 1);
    EXPECT_EQ(symbols.at(0).toObject().value(QStringLiteral("name")), QStringLiteral("doc0"));
    // The loop read the publication of each open, so one still waiting here would have been caused
    // by the hover, code action or outline requests.
    for (const QJsonObject &message : client.pending()) {
        EXPECT_NE(message.value(QStringLiteral("method")), QStringLiteral("textDocument/publishDiagnostics"))
            << QJsonDocument(message).toJson().constData();
    }
    EXPECT_EQ(client.shutDown(), 0);
}

} // namespace
