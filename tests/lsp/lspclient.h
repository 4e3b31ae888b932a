// A language client for the tests: runs onlinefileconfig lsp and talks to it over its standard
// input and output as an editor does. Its own reading of the server's frames is strict and
// shares nothing with the server's, so that a fault there cannot hide one here.
#ifndef REZ_TESTS_LSPCLIENT_H
#define REZ_TESTS_LSPCLIENT_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "readfile.h"

// What editors commonly announce of the features whose form depends on it (code actions as
// literals, isPreferred, a diagnostic's related information, link and tag, link tooltips, every
// symbol kind), with more laid over it.
QJsonObject widelyAnnounced(const QJsonObject &more = QJsonObject());

class LspClient
{
public:
    // The tool's arguments after "lsp"; by default no debounce, so that every change is checked.
    explicit LspClient(const QStringList &arguments = {QStringLiteral("--debounce"), QStringLiteral("0")});
    ~LspClient();
    LspClient(const LspClient &) = delete;
    LspClient &operator=(const LspClient &) = delete;

    // initialize and initialized; the result of initialize, or an empty object.
    QJsonObject initialize(const QJsonObject &capabilities = widelyAnnounced(),
                           const QJsonObject &options = QJsonObject());

    int request(const QString &method, const QJsonValue &params = QJsonValue(QJsonValue::Undefined));
    void notify(const QString &method, const QJsonValue &params = QJsonValue(QJsonValue::Undefined));
    void sendRaw(const QByteArray &bytes);
    static QByteArray frame(const QJsonObject &message);
    static QJsonObject requestMessage(int id, const QString &method, const QJsonValue &params);
    static QJsonObject notificationMessage(const QString &method, const QJsonValue &params);

    // The whole reply (result or error) to the request of that id; empty after the wait.
    QJsonObject reply(const QJsonValue &id, int waitMilliseconds = 20000);
    // The result of a request sent now and answered; null when it failed.
    QJsonValue call(const QString &method, const QJsonValue &params);
    // The next notification of method, in the order sent; empty after the wait.
    QJsonObject nextNotification(const QString &method, int waitMilliseconds = 20000);
    // The next request of the server's of method (it has an id); empty after the wait.
    QJsonObject nextRequest(const QString &method, int waitMilliseconds = 20000);
    // The diagnostics published for uri at that version, skipping earlier ones.
    QJsonArray diagnostics(const QString &uri, int version, int waitMilliseconds = 20000);
    // Everything read and not yet taken.
    QVector<QJsonObject> pending() const { return m_received; }
    // From now on, keeps every message read, taken or not, to be looked at after a session.
    void record() { m_recording = true; }
    QVector<QJsonObject> recorded() const { return m_recorded; }
    // The method of a request sent with that id; empty for an id never sent.
    QString methodOf(const QJsonValue &id) const { return m_sentMethods.value(id.toInt(-1)); }

    // Sends shutdown and exit; the exit status, or -1 when the server did not end.
    int shutDown();
    int waitForExit(int waitMilliseconds = 20000);
    // Closes the server's input, as a client that goes away does; the exit status.
    int closeInputAndWait();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // What the server wrote that was no frame, or a frame that was no JSON.
    QString garbage() const { return m_garbage; }

private:
    bool readMore(int waitMilliseconds);
    QJsonObject next(const QString &method, bool isRequest, int waitMilliseconds);
    void parseFrames();

    QProcess m_process;
    QByteArray m_buffer;
    QVector<QJsonObject> m_received;
    QString m_garbage;
    int m_nextId = 1;
    QHash<int, QString> m_sentMethods;
    bool m_recording = false;
    QVector<QJsonObject> m_recorded;
};

// A text document as the editor holds it: open, changed, saved, with its version.
struct OpenText
{
    QString uri;
    QString text;
    int version = 1;
};

QJsonObject textDocument(const QString &uri);
QJsonObject position(int line, int character);
QJsonObject range(int startLine, int startCharacter, int endLine, int endCharacter);
QJsonObject didOpenParams(const OpenText &document);
// An incremental change replacing a range.
QJsonObject didChangeParams(const OpenText &document, const QJsonObject &range, const QString &text);

// The text after the edits of a WorkspaceEdit (changes or documentChanges) to uri, with
// UTF-16 positions; the edits of one document are applied from the last to the first.
QString appliedEdit(const QString &text, const QJsonObject &workspaceEdit, const QString &uri);
// The offset of a UTF-16 position in text, and the position of an offset (lines end at "\n").
int offsetOf(const QString &text, const QJsonObject &position);
QJsonObject positionOf(const QString &text, int offset);
// The position of the first character of needle in text, plus shift characters; needle must be
// there.
QJsonObject positionAt(const QString &text, const QString &needle, int shift = 0);

QString fileUri(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

#endif // REZ_TESTS_LSPCLIENT_H
