/*
 * Serves a client by the Language Server Protocol: receive() takes a batch, handle() sorts it by
 * kind, and two tables lead from a method's name to the member that serves it. The open documents
 * in m_documents are the shared state: notifications change them and start their debounce timers,
 * while requests read them and work out a check or structure when one is lacking. The order
 * matters: initialize settles the encoding and options that later handlers use, shutdown leaves
 * only exit for the client to send, and exit or the end of input stops all serving. The add-ons'
 * bundles are shared between documents through m_bundles, so they have to be dropped there before
 * a saved file is read again.
 */
#include "server.h"

#include <algorithm>
#include <limits>

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include "codeactions.h"
#include "completion.h"
#include "diagnostics.h"
#include "highlights.h"
#include "hover.h"
#include "links.h"
#include "rules.h"
#include "settings.h"
#include "symbols.h"
#include "textposition.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

// A dotted path into the params: uri inside the textDocument object, where the document requests
// and notifications carry it.
const QString kDocumentUri = QStringLiteral("textDocument.uri");

// The documents an author works in at once: a check and a structure are kept for these many,
// and worked out again for any other when it is asked about.
constexpr int kWorkedOutKept = 8;

// A request's id as a key: 1 and "1" are different ids.
QString idKey(const QJsonValue &id)
{
    // The prefix keeps the two forms apart: "1" becomes s1 and 1 becomes n1. Seventeen significant
    // digits are enough to tell any two doubles apart, so two different numeric ids do not fall
    // together.
    return id.isString() ? QLatin1Char('s') + id.toString() : QLatin1Char('n') + QString::number(id.toDouble(), 'g', 17);
}

// What is announced here has to agree with the tables in handleRequest and handleNotification: a
// client calls a feature because it is listed, and a feature listed without a handler would be
// answered with MethodNotFound.
QJsonObject serverCapabilities(const ClientFeatures &client)
{
    // The encoding announced is the same m_client.encoding that the handlers pass to offsetAt and
    // applyChanges; were the two to differ, positions after a non-ASCII character would land in
    // the wrong place. The text is not asked for on save, since didSave reads none from its
    // params.
    QJsonObject capabilities{
        {QStringLiteral("positionEncoding"), encodingName(client.encoding)},
        {QStringLiteral("textDocumentSync"),
         QJsonObject{{QStringLiteral("openClose"), true},
                     {QStringLiteral("change"), 2},  // incremental; a change without a range replaces all
                     {QStringLiteral("save"), QJsonObject{{QStringLiteral("includeText"), false}}}}},
        {QStringLiteral("hoverProvider"), true},
        {QStringLiteral("completionProvider"),
         QJsonObject{{QStringLiteral("triggerCharacters"),
                      QJsonArray{QStringLiteral("\""), QStringLiteral("/"), QStringLiteral(":"), QStringLiteral(",")}},
                     {QStringLiteral("resolveProvider"), false}}},
        {QStringLiteral("documentLinkProvider"), QJsonObject{{QStringLiteral("resolveProvider"), false}}},
        {QStringLiteral("documentSymbolProvider"), true},
        {QStringLiteral("documentHighlightProvider"), true}};
    // Code actions only in a form the client takes: the kinds go with literals, a command with
    // Commands.
    if (client.actions == ClientFeatures::Actions::Literals) {
        capabilities.insert(QStringLiteral("codeActionProvider"),
                            QJsonObject{{QStringLiteral("codeActionKinds"),
                                         QJsonArray{QStringLiteral("quickfix"), QStringLiteral("source.fixAll")}}});
    } else if (client.actions == ClientFeatures::Actions::Commands) {
        capabilities.insert(QStringLiteral("codeActionProvider"), true);
        // Needed along with the actions: the client sends the chosen command back as
        // workspace/executeCommand, and that handler accepts this one name only.
        capabilities.insert(QStringLiteral("executeCommandProvider"),
                            QJsonObject{{QStringLiteral("commands"), QJsonArray{kApplyEditCommand}}});
    }
    return capabilities;
}

// The files of every add-on that change its check: its icons and its icon.rcc, under res, and
// its settings file beside res.
QJsonObject watchedFilesRegistration()
{
    const QJsonObject watcher{{QStringLiteral("globPattern"), QStringLiteral("**/res/**")}};
    const QJsonObject settingsWatcher{{QStringLiteral("globPattern"), QStringLiteral("**/onlinefileconfig.json")}};
    const QJsonObject registration{
        {QStringLiteral("id"), QStringLiteral("onlinefileconfig-res")},
        {QStringLiteral("method"), QStringLiteral("workspace/didChangeWatchedFiles")},
        {QStringLiteral("registerOptions"), QJsonObject{{QStringLiteral("watchers"), QJsonArray{watcher, settingsWatcher}}}}};
    return QJsonObject{{QStringLiteral("registrations"), QJsonArray{registration}}};
}

// Whether path is folder or lies in it.
bool isWithin(const QString &path, const QString &folder)
{
    // Without this an empty folder would match too much: the prefix tested below would be a lone
    // slash, with which every absolute path begins.
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    // The slash added to the folder keeps out siblings that share its beginning: /a/res/x.png lies
    // in /a/res, but /a/res2/x.png does not.
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

} // namespace

Server::Server(const ServerOptions &options, Send sender) : m_options(options), m_send(std::move(sender)) {}

Server::~Server() = default;

// Goes over the batch twice, first to gather the ids that are cancelled, then to serve. By the
// time a cancellation was reached in a single pass, the request before it would have been answered
// already. A cancellation that comes in a later batch than its request has no effect, as the
// request has been answered by then and the notification table has no entry for it.
void Server::receive(const QVector<Incoming> &batch)
{
    QSet<QString> cancelled;
    for (const Incoming &incoming : batch) {
        const Message message = classify(incoming.message);
        if (incoming.kind == Incoming::Message && message.kind == Message::Notification
            && message.method == QLatin1String("$/cancelRequest")) {
            cancelled.insert(idKey(message.params.toObject().value(QStringLiteral("id"))));
        }
    }
    for (const Incoming &incoming : batch)
        handle(incoming, cancelled);
}

void Server::handle(const Incoming &incoming, const QSet<QString> &cancelled)
{
    // Checked for every item and not once per batch, so that what follows exit in the same batch
    // is dropped too, and an end of input after exit does not emit finished a second time.
    if (m_finished)
        return;
    switch (incoming.kind) {
    case Incoming::UnreadableHeader:
        log(LogLevel::Warning, incoming.problem);
        return;
    case Incoming::UnreadableBody:
        // The id could not be read with the body, so the answer carries a null id, as JSON-RPC
        // asks for a parse error.
        send(errorResponse(QJsonValue(), ErrorCode::ParseError, incoming.problem));
        return;
    case Incoming::EndOfInput:
        finish();
        return;
    case Incoming::Message:
        break;
    }
    const Message message = classify(incoming.message);
    switch (message.kind) {
    case Message::Invalid:
        send(errorResponse(message.id, ErrorCode::InvalidRequest, message.problem));
        return;
    case Message::Response:
        return;  // what the server asks needs no answer: it goes on either way
    case Message::Request:
        handleRequest(message, cancelled);
        return;
    case Message::Notification:
        handleNotification(message);
        return;
    }
}

void Server::handleRequest(const Message &message, const QSet<QString> &cancelled)
{
    // Built once, at the first request. The members all take the params and return a Reply, and
    // none sends its own answer: that is left to the end of this method, so a request gets one
    // answer whichever branch it takes.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("initialize"), &Server::initialize},
        {QStringLiteral("shutdown"), &Server::shutdown},
        {QStringLiteral("textDocument/hover"), &Server::hover},
        {QStringLiteral("textDocument/completion"), &Server::completion},
        {QStringLiteral("textDocument/codeAction"), &Server::codeAction},
        {QStringLiteral("textDocument/documentLink"), &Server::documentLink},
        {QStringLiteral("textDocument/documentSymbol"), &Server::documentSymbol},
        {QStringLiteral("textDocument/documentHighlight"), &Server::documentHighlight},
        {QStringLiteral("workspace/executeCommand"), &Server::executeCommand},
    };
    const auto handler = handlers.constFind(message.method);
    Reply reply;
    // The protocol's order: before initialize and after shutdown, every request gets that error.
    if (cancelled.contains(idKey(message.id)))
        reply = Reply::error(ErrorCode::RequestCancelled, QStringLiteral("cancelled before it was served"));
    else if (!m_initialized && message.method != QLatin1String("initialize"))
        reply = Reply::error(ErrorCode::ServerNotInitialized, QStringLiteral("initialize comes first"));
    else if (m_shutDown)
        reply = Reply::error(ErrorCode::InvalidRequest, QStringLiteral("the server is shut down; only exit is left"));
    else if (handler == handlers.constEnd())
        reply = Reply::error(ErrorCode::MethodNotFound, QStringLiteral("no method %1").arg(message.method));
    else
        reply = (this->*handler.value())(message.params);
    // An errorCode of 0 marks success; any other value sends the code and message in place of the
    // result.
    send(reply.errorCode != 0 ? errorResponse(message.id, reply.errorCode, reply.errorMessage)
                              : response(message.id, reply.result));
}

void Server::handleNotification(const Message &message)
{
    static const QHash<QString, NotificationHandler> handlers = {
        {QStringLiteral("textDocument/didOpen"), &Server::didOpen},
        {QStringLiteral("textDocument/didChange"), &Server::didChange},
        {QStringLiteral("textDocument/didSave"), &Server::didSave},
        {QStringLiteral("textDocument/didClose"), &Server::didClose},
        {QStringLiteral("initialized"), &Server::initialized},
        {QStringLiteral("workspace/didChangeWatchedFiles"), &Server::didChangeWatchedFiles},
        {QStringLiteral("exit"), &Server::exit},
    };
    const auto handler = handlers.constFind(message.method);
    // Before initialize, only exit counts; others, and unknown ones, are dropped as the protocol says.
    if (handler == handlers.constEnd() || (!m_initialized && message.method != QLatin1String("exit")))
        return;
    (this->*handler.value())(message.params);
}

// Reads and checks all the params before it stores any of them. A refused initialize therefore
// leaves the server as it was, and the client may send another. Since didOpen is dropped until
// this succeeds, no document exists yet that was read with other options or another encoding.
Reply Server::initialize(const QJsonValue &params)
{
    if (m_initialized)
        return Reply::error(ErrorCode::InvalidRequest, QStringLiteral("initialize was sent already"));
    const Params read(params);
    const QJsonObject capabilities = read.optionalObject(QStringLiteral("capabilities"));
    const QString installRoot = read.optionalString(QStringLiteral("initializationOptions.installRoot"));
    // Left out or null: the add-on's settings file says, else nothing is ignored.
    const QJsonValue ignoreGiven = read.optionalObject(QStringLiteral("initializationOptions")).value(QLatin1String("ignore"));
    // An empty list counts as given: it is stored as the client's own choice to ignore nothing,
    // unlike a list left out or null, which stores nothing and leaves the choice to the settings
    // file.
    const bool ignoreIsGiven = !ignoreGiven.isUndefined() && !ignoreGiven.isNull();
    const QJsonArray ignore =
        ignoreIsGiven ? read.optionalArray(QStringLiteral("initializationOptions.ignore")) : QJsonArray();
    const QString documentation =
        read.optionalString(QStringLiteral("initializationOptions.rulesDocumentation"), m_options.documentation);
    if (!read.ok())
        return Reply::invalidParams(read.problem());
    QStringList ignored;
    for (const QJsonValue &name : ignore) {
        // As for check --ignore: a name that is no rule is an error that names the nearest.
        if (!name.isString() || !Rules::find(name.toString())) {
            // The name goes through toVariant because it may not be a string: a 5 in the list is
            // shown as 5, where QJsonValue::toString would give an empty text.
            return Reply::invalidParams(QStringLiteral("initializationOptions.ignore: %1: no such rule%2")
                                            .arg(name.toVariant().toString(), Rules::suggestionFor(name.toString())));
        }
        ignored.append(name.toString());
    }
    m_checkOptions.installRoot = installRoot;
    if (ignoreIsGiven)
        m_ignoredByClient = ignored;
    m_options.documentation = documentation;
    m_client = readClientFeatures(capabilities);
    // Set after the last check that can refuse, since it opens the way to the other requests and
    // notifications and makes a second initialize an error.
    m_initialized = true;
    const QJsonObject server{{QStringLiteral("name"), QStringLiteral("onlinefileconfig")},
                             {QStringLiteral("version"), m_options.toolVersion}};
    return Reply::of(QJsonObject{{QStringLiteral("capabilities"), serverCapabilities(m_client)},
                                 {QStringLiteral("serverInfo"), server}});
}

Reply Server::shutdown(const QJsonValue &)
{
    // Only marks the state; the documents stay as they are. From here requests are refused, and
    // finish() reads the flag to choose the exit status.
    m_shutDown = true;
    return Reply();
}

void Server::exit(const QJsonValue &)
{
    finish();
}

// Nothing the client sends after exit is served.
void Server::finish()
{
    // Set before the signal, so that a slot which leads back into receive() already finds the
    // server finished. The status is 0 only when shutdown came before, and 1 when the client left
    // or its input ended without it.
    m_finished = true;
    emit finished(m_shutDown ? 0 : 1);
}

// Answers for the whole of params, not just the uri: a field that the caller read earlier through
// the same Params and that was wrong makes ok() false here. Handlers such as hover rely on this
// and read their position first, without a check of their own; a field read after this call would
// need one. The pointer stays owned by m_documents and holds until the document is closed.
OpenDocument *Server::requested(const Params &params, Reply *reply)
{
    const QString uri = params.string(kDocumentUri);
    if (!params.ok()) {
        *reply = Reply::invalidParams(params.problem());
        return nullptr;
    }
    const auto document = m_documents.find(uri);
    if (document == m_documents.end()) {
        *reply = Reply::invalidParams(QStringLiteral("%1 is not open").arg(uri));
        return nullptr;
    }
    return document->second.get();
}

OpenDocument *Server::notified(const QJsonValue &params, const char *method)
{
    Reply reply;
    OpenDocument *document = requested(Params(params), &reply);
    // A notification gets no answer: what is wrong with it is only logged.
    if (!document)
        log(LogLevel::Warning, QStringLiteral("%1: %2").arg(QLatin1String(method), reply.errorMessage));
    return document;
}

// The text comes from the client and the saved file from the disk, and both are kept side by side
// for the check. Nothing is checked here yet: the timer or the first request that needs a check
// does that.
void Server::didOpen(const QJsonValue &params)
{
    const Params read(params);
    const QString uri = read.string(kDocumentUri);
    const int version = read.integer(QStringLiteral("textDocument.version"));
    const QString text = read.string(QStringLiteral("textDocument.text"));
    if (!read.ok()) {
        log(LogLevel::Warning, QStringLiteral("textDocument/didOpen: %1").arg(read.problem()));
        return;
    }
    auto document = std::make_unique<OpenDocument>();
    document->uri = uri;
    document->version = version;
    document->text = PositionMapper(text);
    document->saved = savedFile(uri);
    document->debounce.setSingleShot(true);
    document->debounce.setInterval(m_options.debounceMilliseconds);
    // Taken before the move, which empties the unique_ptr but leaves the document at its address.
    // The timer is a member of the document, so it goes when the document goes, and the pointer
    // held by the lambda is not used after that.
    OpenDocument *opened = document.get();
    connect(&opened->debounce, &QTimer::timeout, this, [this, opened] { ensureChecked(opened); });
    m_documents[uri] = std::move(document);
    scheduleCheck(opened);
}

void Server::didChange(const QJsonValue &params)
{
    const Params read(params);
    const QString uri = read.string(kDocumentUri);
    const int version = read.integer(QStringLiteral("textDocument.version"));
    const QJsonArray changes = read.array(QStringLiteral("contentChanges"));
    const auto found = m_documents.find(uri);
    if (!read.ok() || found == m_documents.end()) {
        log(LogLevel::Warning, QStringLiteral("textDocument/didChange: %1")
                                   .arg(read.ok() ? QStringLiteral("%1 is not open").arg(uri) : read.problem()));
        return;
    }
    OpenDocument *document = found->second.get();
    QString problem;
    // The ranges of the changes are counted in the encoding agreed on at initialize. On failure
    // the version is left alone as well, so that it still names the text that is kept.
    if (!applyChanges(&document->text, changes, m_client.encoding, &problem)) {
        log(LogLevel::Error, QStringLiteral("textDocument/didChange of %1: %2; it keeps its text of version %3, and "
                                            "later changes may no longer fit it")
                                 .arg(uri, problem)
                                 .arg(document->version));
        return;
    }
    document->version = version;
    // Comes after the text has been replaced and before the check is scheduled, so that
    // ensureChecked does not take the results for the earlier text as still valid.
    document->changed();
    scheduleCheck(document);
}

// Order matters here: the bundle is dropped first, because savedFile() gets its bundle through
// bundleOf() and would otherwise be handed the one still kept. The document is then marked as
// changed although its text may be the same, since the file and the add-on it is checked against
// were read anew.
void Server::didSave(const QJsonValue &params)
{
    OpenDocument *document = notified(params, "textDocument/didSave");
    if (!document)
        return;
    // Saving is when an editor without a watch on res has the add-on read afresh.
    m_bundles.erase(document->saved.source.resPath);
    document->saved = savedFile(document->uri);
    document->changed();
    scheduleCheck(document);
}

void Server::didClose(const QJsonValue &params)
{
    OpenDocument *document = notified(params, "textDocument/didClose");
    if (!document)
        return;
    // What was published for it goes with it.
    const DiagnosticContext context{document->text, document->uri, m_client, m_options.documentation};
    // An empty list clears what the client still shows for the document. It is sent before the
    // erase below, because the context is built from the document's own text and uri.
    m_send(publishDiagnostics(QVector<Finding>(), -1, context));
    // m_workedOut holds plain pointers. One left behind here would later reach keepWorkedOut(),
    // which calls forget() on it after the document is gone.
    m_workedOut.removeOne(document);
    // A copy, not a reference: the document it comes from is destroyed on the next line, and the
    // path is still needed to look for other documents of the same add-on.
    const QString resPath = document->saved.source.resPath;
    m_documents.erase(document->uri);
    // A bundle no open document uses is not kept: the add-on may change unwatched meanwhile.
    if (std::none_of(m_documents.cbegin(), m_documents.cend(),
                     [&resPath](const auto &open) { return open.second->saved.source.resPath == resPath; }))
        m_bundles.erase(resPath);
}

void Server::initialized(const QJsonValue &)
{
    // Registered only now, and only with a client that supports it: the protocol lets a server
    // register capabilities once the client has sent initialized, not before.
    if (m_client.watchedFilesRegistration)
        ask(QStringLiteral("client/registerCapability"), watchedFilesRegistration());
}

// A file of an add-on's res changed on disk (an icon copied in, icon.rcc rebuilt): its open
// documents are checked again, since the check reads res afresh each time.
void Server::didChangeWatchedFiles(const QJsonValue &params)
{
    const Params read(params);
    const QJsonArray changes = read.array(QStringLiteral("changes"));
    if (!read.ok()) {
        log(LogLevel::Warning, QStringLiteral("workspace/didChangeWatchedFiles: %1").arg(read.problem()));
        return;
    }
    QStringList paths;
    for (const QJsonValue &change : changes)
        paths.append(localPath(change.toObject().value(QStringLiteral("uri")).toString()));
    // A path that is empty matches no add-on, as isWithin turns it away.
    const auto changedIn = [&paths](const QString &resPath) {
        return std::any_of(paths.cbegin(), paths.cend(), [&resPath](const QString &path) { return isWithin(path, resPath); });
    };
    // Each changed add-on's bundle is read afresh, once for all its documents.
    for (auto bundle = m_bundles.begin(); bundle != m_bundles.end();)
        bundle = changedIn(bundle->first) ? m_bundles.erase(bundle) : std::next(bundle);
    // Runs after the loop over the bundles. The first document of a changed add-on makes
    // savedFile() read the bundle anew, and the others of that add-on then share it from
    // m_bundles.
    for (const auto &entry : m_documents) {
        OpenDocument *document = entry.second.get();
        // A reference into saved, which is replaced below, so it must not be used to mean the old
        // path after that.
        const QString &resPath = document->saved.source.resPath;
        if (!changedIn(resPath))
            continue;
        document->saved = savedFile(document->uri);
        document->changed();
        scheduleCheck(document);
    }
}

void Server::scheduleCheck(OpenDocument *document)
{
    // Starting a running timer begins its interval again, so a check waits for a pause in the
    // typing. With 150 ms, changes at 0, 100 and 200 ms lead to one check at 350 ms.
    document->debounce.start();
}

// Reached from the timer and from requests that need the findings, whichever comes first. Working
// out and publishing have separate flags: if the check is gone but was published already, it is
// made again for the caller and nothing more is sent.
void Server::ensureChecked(OpenDocument *document)
{
    keepWorkedOut(document);
    if (!document->hasCheck) {
        document->check = checkDocument(document->text, document->saved, document->saved.options);
        document->hasCheck = true;
    }
    if (document->isPublished)
        return;
    // A request may have come before the timer ran out. The timer is stopped because the work it
    // was waiting to do is done.
    document->debounce.stop();
    document->isPublished = true;
    const DiagnosticContext context{document->text, document->uri, m_client, m_options.documentation};
    m_send(publishDiagnostics(document->check.findings, document->version, context));
}

// Worked out on demand and apart from the check, so links, symbols and highlights neither wait for
// a check nor publish one. The reference points into the document and is good until its structure
// is dropped or read again.
const DocumentStructure &Server::structureOf(OpenDocument *document)
{
    keepWorkedOut(document);
    if (!document->hasStructure) {
        document->structure = readStructure(document->text.text(), document->text.lines());
        document->hasStructure = true;
    }
    return document->structure;
}

std::shared_ptr<const AddonBundle> Server::bundleOf(const QString &resPath)
{
    // A reference to the slot in the map: a path seen for the first time gets an empty pointer
    // there, which is filled in place. The caller receives a share of its own, so a bundle erased
    // from the map lives on as long as someone still holds it.
    std::shared_ptr<const AddonBundle> &bundle = m_bundles[resPath];
    if (!bundle)
        bundle = std::make_shared<const AddonBundle>(resPath);
    return bundle;
}

CheckOptions Server::checkOptionsIn(const QString &resPath)
{
    // A copy of the server's options, so that the bundle of one add-on does not end up in
    // m_checkOptions and from there in the checks of another.
    CheckOptions options = m_checkOptions;
    options.bundle = bundleOf(resPath);
    return options;
}

// Moves the document to the end of the list, then drops results from the front. After eight
// documents, using a ninth makes the one used longest ago forget its results; it stays open, and
// they are worked out again when needed. The document passed in is last, so its own results are
// not the ones dropped.
void Server::keepWorkedOut(OpenDocument *document)
{
    m_workedOut.removeOne(document);
    m_workedOut.append(document);
    while (m_workedOut.size() > kWorkedOutKept)
        m_workedOut.takeFirst()->forget();
}

Reply Server::hover(const QJsonValue &params)
{
    const Params read(params);
    const Position position = read.position(QStringLiteral("position"));
    Reply reply;
    OpenDocument *document = requested(read, &reply);
    if (!document)
        return reply;
    ensureChecked(document);
    // The pointer from bundleOf() is a temporary that ends with this statement; the share in
    // m_bundles keeps the bundle alive while the request is served. Nor can structureOf() drop the
    // check named above it, since this document is already the latest used.
    const HoverRequest request{document->text,
                               document->text.offsetAt(position, m_client.encoding),
                               document->check,
                               document->saved.source.resPath,
                               m_checkOptions.installRoot,
                               m_options.documentation,
                               m_client,
                               *bundleOf(document->saved.source.resPath),
                               structureOf(document)};
    return Reply::of(Lsp::hover(request));
}

// Works from the text and the bundle alone and does not call ensureChecked, so asking for
// completions in the middle of typing does not bring the delayed check forward.
Reply Server::completion(const QJsonValue &params)
{
    const Params read(params);
    const Position position = read.position(QStringLiteral("position"));
    Reply reply;
    OpenDocument *document = requested(read, &reply);
    if (!document)
        return reply;
    const CompletionRequest request{document->text, document->text.offsetAt(position, m_client.encoding),
                                    document->saved.source.resPath, m_checkOptions.installRoot, m_client,
                                    *bundleOf(document->saved.source.resPath)};
    return Reply::of(Lsp::completion(request));
}

// Joins three things: the check with its fixes, the place the client asks about, and the
// diagnostics it says it shows. The fixes are worked out here and not in ensureChecked, so a check
// that is only published does without them.
Reply Server::codeAction(const QJsonValue &params)
{
    const Params read(params);
    const Range range = read.range(QStringLiteral("range"));
    QStringList only;
    for (const QJsonValue &kind : read.optionalArray(QStringLiteral("context.only")))
        only.append(kind.toString());
    const QJsonArray shown = read.optionalArray(QStringLiteral("context.diagnostics"));
    Reply reply;
    OpenDocument *document = requested(read, &reply);
    if (!document)
        return reply;
    ensureChecked(document);
    // With the options the check itself was made with: the add-on's settings and its bundle.
    checkFixes(&document->check, document->text, document->saved, document->saved.options);
    // The diagnostics the client shows, by rule and range: editors ask with the cursor's place
    // and the diagnostics of its line, or of the whole file.
    QVector<ShownDiagnostic> asked;
    for (const QJsonValue &diagnostic : shown) {
        // Read with Params of its own, so that a diagnostic that cannot be read is left out of the
        // list without making the whole request fail.
        const Params shownOne(diagnostic);
        const Range shownRange = shownOne.range(QStringLiteral("range"));
        const QString code = shownOne.optionalString(QStringLiteral("code"));
        if (shownOne.ok())
            asked.append({code, document->text.offsetAt(shownRange.start, m_client.encoding),
                          document->text.offsetAt(shownRange.end, m_client.encoding)});
    }
    // Besides the asked range this passes the start and end of the line it begins on. The largest
    // int serves as a column beyond the end of any line, which spares working out the line's
    // length here.
    const CodeActionRequest request{document->text,
                                    document->check,
                                    structureOf(document),
                                    document->saved,
                                    document->saved.options,
                                    document->uri,
                                    document->version,
                                    document->text.offsetAt(range.start, m_client.encoding),
                                    document->text.offsetAt(range.end, m_client.encoding),
                                    document->text.offsetAt({range.start.line, 0}, m_client.encoding),
                                    document->text.offsetAt({range.start.line, std::numeric_limits<int>::max()}, m_client.encoding),
                                    only,
                                    asked,
                                    m_client,
                                    m_options.documentation};
    return Reply::of(codeActions(request));
}

Reply Server::documentLink(const QJsonValue &params)
{
    Reply reply;
    OpenDocument *document = requested(Params(params), &reply);
    if (!document)
        return reply;
    return Reply::of(documentLinks(document->text, structureOf(document), document->saved.source.resPath,
                                   m_checkOptions.installRoot, *bundleOf(document->saved.source.resPath), m_client));
}

Reply Server::documentSymbol(const QJsonValue &params)
{
    Reply reply;
    OpenDocument *document = requested(Params(params), &reply);
    if (!document)
        return reply;
    return Reply::of(documentSymbols(document->text, structureOf(document), document->uri, m_client));
}

Reply Server::documentHighlight(const QJsonValue &params)
{
    const Params read(params);
    const Position position = read.position(QStringLiteral("position"));
    Reply reply;
    OpenDocument *document = requested(read, &reply);
    if (!document)
        return reply;
    return Reply::of(documentHighlights(document->text, structureOf(document),
                                        document->text.offsetAt(position, m_client.encoding), m_client.encoding));
}

// Takes back the edit that was put into a code action as the command's argument and asks the
// client to apply it. The workspace/applyEdit request goes out before the answer to the command,
// because ask() sends at once and the answer is sent only after this returns.
Reply Server::executeCommand(const QJsonValue &params)
{
    const Params read(params);
    const QString command = read.string(QStringLiteral("command"));
    const QJsonArray arguments = read.optionalArray(QStringLiteral("arguments"));
    if (!read.ok())
        return Reply::invalidParams(read.problem());
    if (command != kApplyEditCommand)
        return Reply::invalidParams(QStringLiteral("no command %1").arg(command));
    if (arguments.size() != 1 || !arguments.first().isObject())
        return Reply::invalidParams(QStringLiteral("%1 takes one WorkspaceEdit").arg(command));
    ask(QStringLiteral("workspace/applyEdit"), QJsonObject{{QStringLiteral("edit"), arguments.first()}});
    return Reply::of(QJsonValue::Null);
}

void Server::ask(const QString &method, const QJsonObject &params)
{
    // Its own ids, apart from the client's by their form.
    send(requestMessage(QStringLiteral("onlinefileconfig-%1").arg(++m_askedCount), method, params));
}

// For messages built as JSON objects. The result of publishDiagnostics goes straight to m_send
// instead, as it is already the bytes of a message.
void Server::send(const QJsonObject &message)
{
    m_send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// Uses the bundle that m_bundles holds and reads one only when there is none: didOpen shares the
// bundle of documents already open, while didSave and didChangeWatchedFiles erase it first to have
// it read again.
SavedFile Server::savedFile(const QString &uri)
{
    const QString path = localPath(uri);
    // The bundle as the add-on holds it now: it is read afresh whenever the saved file is.
    CheckOptions options = checkOptionsIn(locateConfig(path).resPath);
    QString error;
    const CheckSettings file = path.isEmpty() ? CheckSettings() : readSettings(locateConfig(path).resPath, &error);
    if (!error.isEmpty())
        log(LogLevel::Error, QStringLiteral("cannot use %1; the client's settings and the defaults apply").arg(error));
    // The client's list goes before the one in the settings file; when neither gives one, the list
    // is empty and no rule is ignored.
    options.ignoredRules = inOrder({m_ignoredByClient, std::nullopt}, file).ignoredRules.value_or(QStringList());
    return readSavedFile(path, options);
}

void Server::log(LogLevel level, const QString &message)
{
    send(logMessage(level, message));
}

} // namespace rezurodizuvezuzozar::Lsp
