// The language server: the protocol's life cycle (initialize, shutdown, exit), the dispatch of
// each message to its feature, cancellation, and the documents with their debounced checks.
// It reads and writes no stream itself: it is handed what the client sent, batch by batch,
// and hands each message for the client to send.
#ifndef REZ_TOOLS_LSP_SERVER_H
#define REZ_TOOLS_LSP_SERVER_H

#include <functional>
#include <map>
#include <memory>

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "checker.h"
#include "clientfeatures.h"
#include "documents.h"
#include "protocol.h"
#include "reader.h"

namespace rezurodizuvezuzozar::Lsp {

struct ServerOptions
{
    int debounceMilliseconds = 150;
    QString documentation;  // the address of the rules' page; empty for none
    QString toolVersion;
};

class Server : public QObject
{
    Q_OBJECT

public:
    // Sends a message's JSON text, to be framed.
    using Send = std::function<void(const QByteArray &)>;

    Server(const ServerOptions &options, Send sender);
    ~Server() override;

    // What the client sent since the last call, in order. A request that a later message of
    // the same batch cancels is answered as cancelled, unserved.
    void receive(const QVector<Incoming> &batch);

signals:
    // The client said exit, or its input ended: the process should end with this status.
    void finished(int exitCode);

private:
    using Handler = Reply (Server::*)(const QJsonValue &params);
    using NotificationHandler = void (Server::*)(const QJsonValue &params);

    void handle(const Incoming &incoming, const QSet<QString> &cancelled);
    void handleRequest(const Message &message, const QSet<QString> &cancelled);
    void handleNotification(const Message &message);

    Reply initialize(const QJsonValue &params);
    Reply shutdown(const QJsonValue &params);
    Reply hover(const QJsonValue &params);
    Reply completion(const QJsonValue &params);
    Reply codeAction(const QJsonValue &params);
    Reply documentLink(const QJsonValue &params);
    Reply documentSymbol(const QJsonValue &params);
    Reply documentHighlight(const QJsonValue &params);
    Reply executeCommand(const QJsonValue &params);

    void didOpen(const QJsonValue &params);
    void didChange(const QJsonValue &params);
    void didSave(const QJsonValue &params);
    void didClose(const QJsonValue &params);
    void initialized(const QJsonValue &params);
    void didChangeWatchedFiles(const QJsonValue &params);
    void exit(const QJsonValue &params);

    // The open document a request names, or null with the reason in *reply.
    OpenDocument *requested(const Params &params, Reply *reply);
    // The open document a notification names, or null, having logged why.
    OpenDocument *notified(const QJsonValue &params, const char *method);
    void scheduleCheck(OpenDocument *document);
    // Checks the document now if its text changed since, and publishes what it finds.
    void ensureChecked(OpenDocument *document);
    const DocumentStructure &structureOf(OpenDocument *document);
    // The bundle of the add-on a document belongs to, read once and kept until its files change.
    std::shared_ptr<const AddonBundle> bundleOf(const QString &resPath);
    // The options of a check in that add-on: the server's, with its bundle.
    CheckOptions checkOptionsIn(const QString &resPath);
    // The document's results are the latest used: the oldest beyond kWorkedOutKept are dropped.
    void keepWorkedOut(OpenDocument *document);
    void send(const QJsonObject &message);
    // A request to the client; its answer is not waited for.
    void ask(const QString &method, const QJsonObject &params);
    void log(LogLevel level, const QString &message);
    void finish();

    ServerOptions m_options;
    Send m_send;
    CheckOptions m_checkOptions;
    ClientFeatures m_client;
    bool m_initialized = false;
    bool m_shutDown = false;
    bool m_finished = false;
    int m_askedCount = 0;
    std::map<QString, std::unique_ptr<OpenDocument>> m_documents;
    std::map<QString, std::shared_ptr<const AddonBundle>> m_bundles;  // by the add-on's resPath
    QVector<OpenDocument *> m_workedOut;  // the documents whose results are held, the latest used last
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_SERVER_H
