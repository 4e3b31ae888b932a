// Code actions as an editor applies them: a comment that silences a rule lands where the checker
// reads it and leaves the library's table as it was; fix all makes what check --fix makes.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"
#include "testaddon.h"

namespace {

// Loads the text through the library itself and returns the resulting table as JSON bytes, so two
// texts can be compared by what the library makes of them. Each call overwrites the config in the
// addon's folder, loads and unloads, so two calls in one expectation do not depend on which runs
// first.
QByteArray libraryTable(const TestAddon &addon, const QString &text)
{
    addon.writeConfig(text.toUtf8());
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // The table is turned into bytes before the config is uninitialised, so what is returned does
    // not depend on the library's state afterwards.
    const QByteArray table = QJsonDocument(rezurodizuvezuzozar::tableAsJson(GetOnlineFileInfo())).toJson();
    UninitOnlineFileConfig();
    return table;
}

// Sends a codeAction request for an empty range, start and end both at the cursor. The diagnostics
// in shown go into the context as the ones the editor displays. A reply that is not an array comes
// back as an empty one, so callers check for emptiness where that would hide a failure.
QJsonArray actionsAt(LspClient &client, const OpenText &document, const QJsonObject &where, const QStringList &only = {},
                     const QJsonArray &shown = QJsonArray())
{
    QJsonObject context{{QStringLiteral("diagnostics"), shown}};
    // An absent filter asks for actions of every kind, while an empty list would be a filter that
    // names none, so the key is left out.
    if (!only.isEmpty())
        context.insert(QStringLiteral("only"), QJsonArray::fromStringList(only));
    return client.call(QStringLiteral("textDocument/codeAction"),
                       QJsonObject{{QStringLiteral("textDocument"), textDocument(document.uri)},
                                   {QStringLiteral("range"), QJsonObject{{QStringLiteral("start"), where},
                                                                         {QStringLiteral("end"), where}}},
                                   {QStringLiteral("context"), context}})
        .toArray();
}

// The title must match exactly. With no match the object is empty, which callers test with
// isEmpty.
QJsonObject titled(const QJsonArray &actions, const QString &title)
{
    for (const QJsonValue &action : actions) {
        if (action.toObject().value(QStringLiteral("title")) == title)
            return action.toObject();
    }
    return QJsonObject();
}

// Keeps the published order and repeats: two entries that break the same rule give its code twice.
QStringList codesOf(const QJsonArray &diagnostics)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : diagnostics)
        codes.append(diagnostic.toObject().value(QStringLiteral("code")).toString());
    return codes;
}

// Sends the whole text as one change without a range, which in the protocol replaces the full
// document. The version goes up first, so diagnostics for the new text can be asked for by the new
// number.
void reopen(LspClient &client, OpenText *document, const QString &text)
{
    document->text = text;
    ++document->version;
    client.notify(QStringLiteral("textDocument/didChange"),
                  QJsonObject{{QStringLiteral("textDocument"),
                               QJsonObject{{QStringLiteral("uri"), document->uri},
                                           {QStringLiteral("version"), document->version}}},
                              {QStringLiteral("contentChanges"), QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}}});
}

// One text before and after a silencing action, chosen by its exact title. The silenced text is
// compared whole, so indentation and line ends count too.
struct SilenceCase
{
    const char *name;
    const char *text;
    const char *at;      // the diagnostic acted on stands where this text starts
    const char *title;
    const char *silenced;
    QStringList left;    // the rules that fire after
};

class Silencing : public ::testing::TestWithParam<SilenceCase>
{
};

// Takes the offered action, applies its edit to the text, then checks the result three ways:
// against the expected text, by the table the library loads from it, and by what the server
// reports once it is sent back as version 2.
TEST_P(Silencing, WritesTheCommentWhereTheCheckerReadsItAndTheTableStays)
{
    const SilenceCase &c = GetParam();
    const TestAddon addon;
    LspClient client;
    client.initialize();
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), QString::fromUtf8(c.text), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    client.diagnostics(document.uri, 1);
    // No kind filter and no shown diagnostics: the cursor's place alone has to bring up the
    // action, which is then picked by title.
    const QJsonObject action = titled(actionsAt(client, document, positionAt(document.text, QLatin1String(c.at))),
                                      QLatin1String(c.title));
    ASSERT_FALSE(action.isEmpty());
    EXPECT_EQ(action.value(QStringLiteral("kind")), QStringLiteral("quickfix"));
    // Editors may apply a preferred action without asking, and hiding a diagnostic must not be
    // taken for its fix.
    EXPECT_FALSE(action.contains(QStringLiteral("isPreferred")));

    const QString silenced = appliedEdit(document.text, action.value(QStringLiteral("edit")).toObject(), document.uri);
    EXPECT_EQ(silenced, QString::fromUtf8(c.silenced));
    // The comment may only affect the checker, so the library must load the same table with it and
    // without it.
    EXPECT_EQ(libraryTable(addon, silenced), libraryTable(addon, document.text));
    reopen(client, &document, silenced);
    EXPECT_EQ(codesOf(client.diagnostics(document.uri, 2)), c.left);
}

// In the first case only <a> is silenced, so the flag-text of <b> is still left. The second keeps
// its \r\n line ends and adds to the comment already there. The third has to break the line to put
// the comment on its own. A file-wide comment goes before the document element but after the XML
// declaration, which must come first in a document.
INSTANTIATE_TEST_SUITE_P(
    Comments, Silencing,
    ::testing::Values(
        SilenceCase{"ANewCommentOnTheLineBeforeTheEntry",
                    "<c>\n  <t>\n    <a allowCopy=\"no\"/>\n    <b allowCopy=\"no\"/>\n  </t>\n</c>\n", "allowCopy",
                    "Silence flag-text for <a>",
                    "<c>\n  <t>\n    <!-- onlinefileconfig-ignore: flag-text -->\n    <a allowCopy=\"no\"/>\n"
                    "    <b allowCopy=\"no\"/>\n  </t>\n</c>\n",
                    {QStringLiteral("flag-text")}},
        SilenceCase{"TheEntrysCommentExtended",
                    "<c>\r\n  <t>\r\n    <!-- onlinefileconfig-ignore: unknown-attribute -->\r\n"
                    "    <a bogus=\"1\" allowCopy=\"no\"/>\r\n  </t>\r\n</c>\r\n",
                    "allowCopy", "Silence flag-text for <a>",
                    "<c>\r\n  <t>\r\n    <!-- onlinefileconfig-ignore: unknown-attribute, flag-text -->\r\n"
                    "    <a bogus=\"1\" allowCopy=\"no\"/>\r\n  </t>\r\n</c>\r\n",
                    {}},
        SilenceCase{"AnEntryThatSharesItsLine", "<c><t><a/><b allowCopy=\"no\"/></t></c>", "allowCopy",
                    "Silence flag-text for <b>",
                    "<c><t><a/>\n<!-- onlinefileconfig-ignore: flag-text -->\n<b allowCopy=\"no\"/></t></c>", {}},
        SilenceCase{"ANewCommentBeforeTheDocumentElement",
                    "<?xml version=\"1.0\"?>\n<c>\n  <t>\n    <a allowCopy=\"no\"/>\n    <b allowCopy=\"no\"/>\n"
                    "  </t>\n</c>\n",
                    "allowCopy", "Silence flag-text for this file",
                    "<?xml version=\"1.0\"?>\n<!-- onlinefileconfig-ignore: flag-text -->\n<c>\n  <t>\n"
                    "    <a allowCopy=\"no\"/>\n    <b allowCopy=\"no\"/>\n  </t>\n</c>\n",
                    {}},
        SilenceCase{"TheFilesCommentExtended",
                    "<!-- onlinefileconfig-ignore: unknown-attribute -->\n<c>\n  <t>\n    <a bogus=\"1\"/>\n"
                    "  </t>\n  <more/>\n</c>\n",
                    "<more", "Silence ignored-container for this file",
                    "<!-- onlinefileconfig-ignore: unknown-attribute, ignored-container -->\n<c>\n  <t>\n"
                    "    <a bogus=\"1\"/>\n  </t>\n  <more/>\n</c>\n",
                    {}}),
    CaseName());

// The bare & in the url makes the text not well formed. Silencing must then be absent, while the
// fix that escapes the character is still offered.
TEST(CodeActions, NoSilencingWhereTheCommentWouldNotBeRead)
{
    const TestAddon addon;
    LspClient client;
    client.initialize();
    OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")),
                      QStringLiteral("<c><t><a url=\"?a=1&b=2\"/></t></c>"), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    ASSERT_EQ(codesOf(client.diagnostics(document.uri, 1)), QStringList{QStringLiteral("not-well-formed")});
    const QJsonArray actions = actionsAt(client, document, positionAt(document.text, QStringLiteral("&")));
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(actions.isEmpty());
    for (const QJsonValue &action : actions)
        EXPECT_FALSE(action.toObject().value(QStringLiteral("title")).toString().startsWith(QLatin1String("Silence")));
    EXPECT_FALSE(titled(actions, QStringLiteral("Replace \"&\" with \"&amp;\"")).isEmpty());
}

// Editors ask with the cursor's place, wherever it stands in the mistake, and send the
// diagnostics they show on its line (Neovim) or every diagnostic of the file (Eglot): only the
// fixes of what the cursor touches are offered.
enum class Shown { Nothing, TheCursorsLine, EveryOne };

// The cursor stands shift characters after the start of cursorAt. Lines in fixedLines count from
// 0, as in the protocol.
struct AskCase
{
    const char *name;
    const char *cursorAt;
    int shift;
    Shown shown;
    QVector<int> fixedLines;
};

class AskingForActions : public ::testing::TestWithParam<AskCase>
{
};

// Picks what an editor would send along: nothing, the diagnostics that start on the cursor's line,
// or the full list. The published objects are passed on unchanged.
QJsonArray shownFor(const QJsonArray &published, Shown shown, int cursorLine)
{
    QJsonArray sent;
    for (const QJsonValue &diagnostic : published) {
        const int line = diagnostic[QStringLiteral("range")][QStringLiteral("start")][QStringLiteral("line")].toInt();
        if (shown == Shown::EveryOne || (shown == Shown::TheCursorsLine && line == cursorLine))
            sent.append(diagnostic);
    }
    return sent;
}

// The lines the offered quick fixes edit.
QVector<int> fixedLinesOf(const QJsonArray &actions, const QString &uri)
{
    // Adds one line per edit, not per action, and only for edits to the given document. Silencing
    // actions are quick fixes too, so the title tells them apart.
    QVector<int> lines;
    for (const QJsonValue &action : actions) {
        if (!action[QStringLiteral("title")].toString().startsWith(QLatin1String("Replace")))
            continue;
        for (const QJsonValue &edit : action[QStringLiteral("edit")][QStringLiteral("changes")][uri].toArray())
            lines.append(edit[QStringLiteral("range")][QStringLiteral("start")][QStringLiteral("line")].toInt());
    }
    return lines;
}

// Each of the two lines has one wrong flag, so the line of an offered fix shows which diagnostic
// it came from.
TEST_P(AskingForActions, OffersTheFixesOfWhatTheCursorTouchesOnly)
{
    const AskCase &c = GetParam();
    const TestAddon addon;
    LspClient client;
    client.initialize();
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")),
                            QStringLiteral("<c><t><a suffix=\"x\" allowCopy=\"no\"/>\n"
                                           "<b suffix=\"y\" allowShare=\"no\"/></t></c>"),
                            1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    const QJsonArray published = client.diagnostics(document.uri, 1);
    ASSERT_EQ(codesOf(published), QStringList({QStringLiteral("flag-text"), QStringLiteral("flag-text")}));
    const QJsonObject cursor = positionAt(document.text, QLatin1String(c.cursorAt), c.shift);
    const QJsonArray actions = actionsAt(client, document, cursor, {QStringLiteral("quickfix")},
                                         shownFor(published, c.shown, cursor[QStringLiteral("line")].toInt()));
    EXPECT_EQ(fixedLinesOf(actions, document.uri), c.fixedLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, AskingForActions,
    ::testing::Values(AskCase{"OnTheAttributesName", "allowCopy", 0, Shown::Nothing, {0}},
                      AskCase{"InTheValueTheFixReplaces", "no\"", 0, Shown::Nothing, {0}},
                      AskCase{"ElsewhereWithTheLinesDiagnosticsShown", "suffix", 0, Shown::TheCursorsLine, {0}},
                      AskCase{"ElsewhereAlone", "suffix", 0, Shown::Nothing, {}},
                      AskCase{"JustAfterAWrongValueWithEveryDiagnosticShown", "allowShare=\"no\"", 15,
                              Shown::EveryOne, {1}},
                      AskCase{"ElsewhereOnTheLineWithEveryDiagnosticShown", "suffix=\"y", 0, Shown::EveryOne, {1}}),
    CaseName());

// A quick fix is offered, and fix all makes it, only when it does no harm where it stands; the
// action names the diagnostic as the server published it.
struct OfferCase
{
    const char *name;
    const char *entry;
    const char *cursorAt;
    QStringList titles;  // of the fixes offered there
    const char *fixedEntry;  // what fix all makes of it; null: it offers nothing
};

class QuickFixes : public ::testing::TestWithParam<OfferCase>
{
};

// Checks the same decision twice: through the quick fixes at the cursor, and through fix all,
// asked for at the start of the file because it does not depend on the cursor.
TEST_P(QuickFixes, AreOfferedOnlyWhereTheyDoNoHarm)
{
    const OfferCase &c = GetParam();
    const TestAddon addon;
    LspClient client;
    client.initialize();
    const auto fileOf = [](const char *entry) { return QStringLiteral("<c><t>%1</t></c>").arg(QLatin1String(entry)); };
    const OpenText document{fileUri(addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")), fileOf(c.entry), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    const QJsonArray published = client.diagnostics(document.uri, 1);
    ASSERT_FALSE(published.isEmpty());
    const QJsonArray actions = actionsAt(client, document, positionAt(document.text, QLatin1String(c.cursorAt)),
                                         {QStringLiteral("quickfix")});
    QStringList titles;
    for (const QJsonValue &action : actions) {
        const QString title = action[QStringLiteral("title")].toString();
        if (title.startsWith(QLatin1String("Silence")))
            continue;
        titles.append(title);
        // The whole diagnostic must match the first one published, so a case that expects titles
        // needs its mistake to come first.
        EXPECT_EQ(action[QStringLiteral("diagnostics")].toArray(), QJsonArray{published.at(0)});
    }
    EXPECT_EQ(titles, c.titles);
    const QJsonArray fixAll = actionsAt(client, document, position(0, 0), {QStringLiteral("source.fixAll")});
    // Returns here because a null entry cannot be put into the expected text.
    if (!c.fixedEntry) {
        EXPECT_TRUE(fixAll.isEmpty());
        return;
    }
    ASSERT_EQ(fixAll.size(), 1);
    EXPECT_EQ(appliedEdit(document.text, fixAll.at(0)[QStringLiteral("edit")].toObject(), document.uri),
              fileOf(c.fixedEntry));
}

// In a=1&b=2 both parts are name and value pairs, so a semicolon keeps them. In x&y neither part
// has an equals sign, and no fix is offered. Without its dot, .odoc would equal the suffix the
// first entry already has.
INSTANTIATE_TEST_SUITE_P(
    Harm, QuickFixes,
    ::testing::Values(
        OfferCase{"AmpersandBetweenPairs", "<a extraParam=\"a=1&b=2\"/>", "&", {QStringLiteral("Replace \"&\" with \";\"")},
                  "<a extraParam=\"a=1;b=2\"/>"},
        OfferCase{"AmpersandThatWouldDropThePart", "<a extraParam=\"x&y\"/>", "&", {}, nullptr},
        OfferCase{"PlainFlag", "<a allowCopy=\"no\"/>", "no", {QStringLiteral("Replace \"no\" with \"false\"")},
                  "<a allowCopy=\"false\"/>"},
        OfferCase{"SuffixThatAnotherEntryHas", "<a suffix=\"odoc\"/><b suffix=\".odoc\"/>", ".odoc", {}, nullptr}),
    CaseName());

TEST(CodeActions, FixAllMakesWhatCheckFixMakes)
{
    const QString folder = QStringLiteral(REZ_TOOL_DATA "/fixable");
    LspClient client;
    client.initialize();
    OpenText document{fileUri(folder + QStringLiteral("/res/onlinefileconfig.xml")),
                      QString::fromUtf8(readFile(folder + QStringLiteral("/res/onlinefileconfig.xml"))), 1};
    client.notify(QStringLiteral("textDocument/didOpen"), didOpenParams(document));
    client.diagnostics(document.uri, 1);
    const QJsonObject start = position(0, 0);
    // Nothing at the very start of the file is touched by the cursor, so no quick fix is due, yet
    // fix all is still offered there.
    EXPECT_TRUE(actionsAt(client, document, start, {QStringLiteral("quickfix")}).isEmpty());
    // Kinds are hierarchical: a request for source also covers source.fixAll.
    const QJsonArray fixAll = actionsAt(client, document, start, {QStringLiteral("source")});
    ASSERT_EQ(fixAll.size(), 1);
    EXPECT_EQ(fixAll.at(0).toObject().value(QStringLiteral("kind")), QStringLiteral("source.fixAll"));
    const QString fixed = appliedEdit(document.text, fixAll.at(0).toObject().value(QStringLiteral("edit")).toObject(), document.uri);
    EXPECT_EQ(fixed, QString::fromUtf8(readFile(QStringLiteral(REZ_TOOL_DATA "/fixable.fixed.xml"))));
}

} // namespace
