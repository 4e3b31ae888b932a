/*
 * Runs the language server as a child process and talks to it over its standard input and output,
 * so that tests can act as an editor. Outgoing messages are framed and written at once. Incoming
 * bytes collect in a buffer, are cut into JSON objects and wait in one queue, from which the
 * waiting calls take what they look for and mostly leave the rest in place. Those calls search the
 * queue before they read more, so messages may be asked for in another order than they came. A
 * test calls initialize before other requests. The free functions build parameters and convert
 * between positions and string offsets.
 */
#include "lspclient.h"

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>

namespace {

const QString kMethod = QStringLiteral("method");
const QString kParams = QStringLiteral("params");

QJsonObject message(const QString &method, const QJsonValue &params)
{
    // Undefined params leave the key out, as shutdown needs; a null value would be written as
    // null.
    QJsonObject object{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {kMethod, method}};
    if (!params.isUndefined())
        object.insert(kParams, params);
    return object;
}

} // namespace

LspClient::LspClient(const QStringList &arguments)
{
    // Standard error stays out of the stream that is parsed, where a line of logging would break
    // the framing.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.start(QStringLiteral(REZ_ONLINEFILECONFIG), QStringList{QStringLiteral("lsp")} + arguments);
    m_process.waitForStarted(20000);
}

LspClient::~LspClient()
{
    if (!isRunning())
        return;
    // End of input lets the server leave by itself; it is killed only if it is still there after
    // ten seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        // Waits for the killed process to be gone, since a QProcess should not be destroyed while
        // its process runs.
        m_process.waitForFinished(10000);
    }
}

namespace {

// Merges recursively where both sides hold an object; otherwise the value from over wins, arrays
// included, which are replaced whole. For example {"a":{"x":1,"y":2}} under {"a":{"y":3}} gives
// {"a":{"x":1,"y":3}}. The caller's object is untouched, as under is a copy.
QJsonObject laidOver(QJsonObject under, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        const QJsonValue below = under.value(it.key());
        under.insert(it.key(), below.isObject() && it.value().isObject()
                                   ? laidOver(below.toObject(), it.value().toObject())
                                   : it.value());
    }
    return under;
}

} // namespace

// Capabilities of a client that supports much, with more laid over them, so a test can switch off
// or add a single one without repeating the rest.
QJsonObject widelyAnnounced(const QJsonObject &more)
{
    QJsonArray everyKind;
    // The protocol numbers its symbol kinds from 1 to 26.
    for (int kind = 1; kind <= 26; ++kind)
        everyKind.append(kind);
    const QJsonObject literals{
        {QStringLiteral("codeActionKind"),
         QJsonObject{{QStringLiteral("valueSet"), QJsonArray{QStringLiteral("quickfix"), QStringLiteral("source")}}}}};
    const QJsonObject textDocument{
        {QStringLiteral("codeAction"),
         QJsonObject{{QStringLiteral("codeActionLiteralSupport"), literals}, {QStringLiteral("isPreferredSupport"), true}}},
        {QStringLiteral("publishDiagnostics"),
         QJsonObject{{QStringLiteral("relatedInformation"), true},
                     {QStringLiteral("codeDescriptionSupport"), true},
                     {QStringLiteral("tagSupport"), QJsonObject{{QStringLiteral("valueSet"), QJsonArray{1, 2}}}}}},
        {QStringLiteral("documentLink"), QJsonObject{{QStringLiteral("tooltipSupport"), true}}},
        {QStringLiteral("documentSymbol"),
         QJsonObject{{QStringLiteral("symbolKind"), QJsonObject{{QStringLiteral("valueSet"), everyKind}}}}}};
    return laidOver(QJsonObject{{QStringLiteral("textDocument"), textDocument}}, more);
}

QJsonObject LspClient::initialize(const QJsonObject &capabilities, const QJsonObject &options)
{
    // A null processId tells the server that there is no parent process to watch.
    QJsonObject params{{QStringLiteral("processId"), QJsonValue()}, {QStringLiteral("capabilities"), capabilities}};
    if (!options.isEmpty())
        params.insert(QStringLiteral("initializationOptions"), options);
    const QJsonValue result = call(QStringLiteral("initialize"), params);
    // The protocol wants this notification after the reply to initialize, which call has waited
    // for.
    notify(QStringLiteral("initialized"), QJsonObject());
    return result.toObject();
}

QByteArray LspClient::frame(const QJsonObject &object)
{
    // The length counts bytes of UTF-8, not characters, so it is taken from the encoded body:
    // {"id":1} gives 8.
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Only builds the message. Nothing is sent or noted, so a test can join several frames into one
// write with ids of its own.
QJsonObject LspClient::requestMessage(int id, const QString &method, const QJsonValue &params)
{
    QJsonObject object = message(method, params);
    object.insert(QStringLiteral("id"), id);
    return object;
}

QJsonObject LspClient::notificationMessage(const QString &method, const QJsonValue &params)
{
    return message(method, params);
}

int LspClient::request(const QString &method, const QJsonValue &params)
{
    const int id = m_nextId++;
    // Noted before sending. Requests sent through sendRaw directly do not get an entry.
    m_sentMethods.insert(id, method);
    sendRaw(frame(requestMessage(id, method, params)));
    return id;
}

void LspClient::notify(const QString &method, const QJsonValue &params)
{
    sendRaw(frame(notificationMessage(method, params)));
}

// Sends the bytes as they are, without checking them, so a test can also send joined, partial or
// malformed frames.
void LspClient::sendRaw(const QByteArray &bytes)
{
    m_process.write(bytes);
    // QProcess buffers writes, and without a running event loop they go out only while a wait
    // function runs.
    m_process.waitForBytesWritten(20000);
}

// Returns true as soon as any bytes came, even if they do not complete a message, so callers
// search the queue again and loop. False means that nothing arrived in time.
bool LspClient::readMore(int waitMilliseconds)
{
    // Bytes already buffered are taken first, since waiting would look for new ones only. The
    // clamp to zero matters because a negative timeout makes Qt wait without end.
    if (m_process.bytesAvailable() == 0 && !m_process.waitForReadyRead(std::max(0, waitMilliseconds)))
        return false;
    m_buffer += m_process.readAllStandardOutput();
    parseFrames();
    return true;
}

// The server writes "Content-Length: N", an empty line and N bytes of JSON; nothing else.
void LspClient::parseFrames()
{
    static const QByteArray header("Content-Length: ");
    for (;;) {
        const int end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        bool isNumber = false;
        // What stands between the prefix and the empty line must be a number: in "Content-Length:
        // 42" the empty line begins at 18 and the prefix is 16 long, which leaves "42". A second
        // header line makes the conversion fail.
        const int length = m_buffer.mid(header.size(), end - header.size()).toInt(&isNumber);
        // Without a usable length the start of the next frame is unknown, so the whole buffer is
        // set aside as garbage.
        if (!m_buffer.startsWith(header) || !isNumber) {
            m_garbage += QString::fromUtf8(m_buffer);
            m_buffer.clear();
            return;
        }
        // The header stays in the buffer until its body is complete, and is parsed again after the
        // next read.
        if (m_buffer.size() < end + 4 + length)
            return;
        const QByteArray body = m_buffer.mid(end + 4, length);
        // Removed before the JSON is parsed, so an unreadable body costs only itself and the loop
        // goes on with the next frame.
        m_buffer.remove(0, end + 4 + length);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            m_garbage += QString::fromUtf8(body);
            continue;
        }
        m_received.append(document.object());
        // This copy stays when the waiting calls take the message from the queue.
        if (m_recording)
            m_recorded.append(document.object());
    }
}

// Returns an empty object on a timeout. The wait is a limit for the whole call, not for each read.
QJsonObject LspClient::reply(const QJsonValue &id, int waitMilliseconds)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (int i = 0; i < m_received.size(); ++i) {
            const QJsonObject &object = m_received.at(i);
            // The server's own requests also carry ids, which may equal one of the client's; only
            // a reply has no method.
            if (!object.contains(kMethod) && object.value(QStringLiteral("id")) == id)
                return m_received.takeAt(i);
        }
        // Passes on what is left of the time: 5000 of 20000 after 15000 have gone by.
        if (!readMore(waitMilliseconds - int(waited.elapsed())))
            return QJsonObject();
    }
}

// An error reply and a timeout both give undefined; use reply where the difference matters.
QJsonValue LspClient::call(const QString &method, const QJsonValue &params)
{
    return reply(request(method, params)).value(QStringLiteral("result"));
}

QJsonObject LspClient::nextNotification(const QString &method, int waitMilliseconds)
{
    return next(method, false, waitMilliseconds);
}

QJsonObject LspClient::nextRequest(const QString &method, int waitMilliseconds)
{
    return next(method, true, waitMilliseconds);
}

// Takes the oldest message with this method. An id marks a request that expects an answer, its
// absence a notification. Others stay queued; a timeout gives an empty object.
QJsonObject LspClient::next(const QString &method, bool isRequest, int waitMilliseconds)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (int i = 0; i < m_received.size(); ++i) {
            const QJsonObject &object = m_received.at(i);
            if (object.value(kMethod) == method && object.contains(QStringLiteral("id")) == isRequest)
                return m_received.takeAt(i);
        }
        if (!readMore(waitMilliseconds - int(waited.elapsed())))
            return QJsonObject();
    }
}

// Waits for the publication of exactly this version and drops the document's other publications on
// the way: with versions 2 and 3 queued, asking for 3 discards 2. Publications for other documents
// stay.
QJsonArray LspClient::diagnostics(const QString &uri, int version, int waitMilliseconds)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (int i = 0; i < m_received.size(); ++i) {
            const QJsonObject params = m_received.at(i).value(kParams).toObject();
            if (m_received.at(i).value(kMethod) != QLatin1String("textDocument/publishDiagnostics")
                || params.value(QStringLiteral("uri")) != uri)
                continue;
            // One without a version counts as -1, so it does not match a real version and is
            // dropped.
            const int published = params.value(QStringLiteral("version")).toInt(-1);
            // Stepping back keeps the loop from skipping the message that moves into the freed
            // place.
            m_received.removeAt(i--);
            if (published == version)
                return params.value(QStringLiteral("diagnostics")).toArray();
        }
        // A timeout must not look like a document without problems, so it returns one entry that
        // is no diagnostic.
        if (!readMore(waitMilliseconds - int(waited.elapsed())))
            return QJsonArray{QStringLiteral("no diagnostics published for this version")};
    }
}

int LspClient::shutDown()
{
    // Waits for the reply before exit is sent, the order the protocol asks for.
    call(QStringLiteral("shutdown"), QJsonValue(QJsonValue::Undefined));
    notify(QStringLiteral("exit"));
    return waitForExit();
}

// Gives -1 both for a process that does not end in time and for one that crashed.
int LspClient::waitForExit(int waitMilliseconds)
{
    // Asks first whether it runs, because waitForFinished also returns false for a process that
    // has already ended.
    if (isRunning() && !m_process.waitForFinished(waitMilliseconds))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// Ends the input with neither shutdown nor exit, so the code shows how the server takes a client
// that just goes away.
int LspClient::closeInputAndWait()
{
    m_process.closeWriteChannel();
    return waitForExit();
}

QJsonObject textDocument(const QString &uri)
{
    return QJsonObject{{QStringLiteral("uri"), uri}};
}

// Both numbers count from zero, and characters are UTF-16 units, which matches QString's indexes.
QJsonObject position(int line, int character)
{
    return QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("character"), character}};
}

QJsonObject range(int startLine, int startCharacter, int endLine, int endCharacter)
{
    return QJsonObject{{QStringLiteral("start"), position(startLine, startCharacter)},
                       {QStringLiteral("end"), position(endLine, endCharacter)}};
}

QJsonObject didOpenParams(const OpenText &document)
{
    return QJsonObject{{QStringLiteral("textDocument"),
                        QJsonObject{{QStringLiteral("uri"), document.uri},
                                    {QStringLiteral("languageId"), QStringLiteral("xml")},
                                    {QStringLiteral("version"), document.version},
                                    {QStringLiteral("text"), document.text}}}};
}

// The range refers to the text before the change, while the version is the one after it. The text
// held in document is not read.
QJsonObject didChangeParams(const OpenText &document, const QJsonObject &changed, const QString &text)
{
    return QJsonObject{
        {QStringLiteral("textDocument"),
         QJsonObject{{QStringLiteral("uri"), document.uri}, {QStringLiteral("version"), document.version}}},
        {QStringLiteral("contentChanges"),
         QJsonArray{QJsonObject{{QStringLiteral("range"), changed}, {QStringLiteral("text"), text}}}}};
}

int offsetOf(const QString &text, const QJsonObject &at)
{
    int offset = 0;
    for (int line = at.value(QStringLiteral("line")).toInt(); line > 0 && offset >= 0; --line) {
        offset = int(text.indexOf(QLatin1Char('\n'), offset));
        offset = offset < 0 ? -1 : offset + 1;
    }
    return offset < 0 ? int(text.size()) : std::min(int(text.size()), offset + at.value(QStringLiteral("character")).toInt());
}

QJsonObject positionOf(const QString &text, int offset)
{
    const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), std::max(0, offset - 1))) + 1;
    // Offset 0 is handled apart: with a line break as the first character, the search would find
    // that break and place the offset after it.
    const int line = offset == 0 ? 0 : int(text.leftRef(lineStart).count(QLatin1Char('\n')));
    return position(line, offset - (offset == 0 ? 0 : lineStart));
}

// Uses the first occurrence, so a needle must be long enough to be unique. One that is not found
// gives an empty object, not a position.
QJsonObject positionAt(const QString &text, const QString &needle, int shift)
{
    const int at = int(text.indexOf(needle));
    return at < 0 ? QJsonObject() : positionOf(text, at + shift);
}

// Accepts edits in both forms a workspace edit can have, a map by URI or a list of document
// changes, and ignores those for other documents.
QString appliedEdit(const QString &text, const QJsonObject &workspaceEdit, const QString &uri)
{
    QJsonArray edits = workspaceEdit.value(QStringLiteral("changes")).toObject().value(uri).toArray();
    for (const QJsonValue &change : workspaceEdit.value(QStringLiteral("documentChanges")).toArray()) {
        if (change.toObject().value(QStringLiteral("textDocument")).toObject().value(QStringLiteral("uri")) == uri) {
            for (const QJsonValue &edit : change.toObject().value(QStringLiteral("edits")).toArray())
                edits.append(edit);
        }
    }
    struct Edit
    {
        int start;
        int end;
        QString text;
    };
    QVector<Edit> ordered;
    // All offsets are worked out against the unedited text, which is what the ranges refer to.
    for (const QJsonValue &edit : edits) {
        const QJsonObject where = edit.toObject().value(QStringLiteral("range")).toObject();
        ordered.append({offsetOf(text, where.value(QStringLiteral("start")).toObject()),
                        offsetOf(text, where.value(QStringLiteral("end")).toObject()),
                        edit.toObject().value(QStringLiteral("newText")).toString()});
    }
    // Applied from the back, so a replacement does not move the places still to be edited. In
    // "abc", 2-3 becomes "Z" first, giving "abZ", then 0-1 becomes "XY", giving "XYbZ".
    std::stable_sort(ordered.begin(), ordered.end(), [](const Edit &a, const Edit &b) { return a.start > b.start; });
    QString result = text;
    for (const Edit &edit : qAsConst(ordered))
        result.replace(edit.start, edit.end - edit.start, edit.text);
    return result;
}

// Absolute and percent-encoded, a space as %20. Publications are matched by comparing URI strings,
// so tests should build them here and not by hand.
QString fileUri(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// Replaces existing content. The file is closed when the function returns, so the server can read
// the bytes afterwards.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
