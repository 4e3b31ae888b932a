// JSON-RPC as the protocol uses it: the messages a client sends told apart, the replies and
// notifications the server sends, and the shapes of the parameters it reads, each read with a
// check of its type so that a malformed one gets InvalidParams and nothing else.
#ifndef REZ_TOOLS_LSP_PROTOCOL_H
#define REZ_TOOLS_LSP_PROTOCOL_H

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

namespace ErrorCode {
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
constexpr int ServerNotInitialized = -32002;
constexpr int RequestCancelled = -32800;
} // namespace ErrorCode

struct Message
{
    enum Kind { Request, Notification, Response, Invalid };
    Kind kind = Invalid;
    QJsonValue id;  // null when a request's id cannot be read
    QString method;
    QJsonValue params;
    QString problem;  // for Invalid: why
};

Message classify(const QJsonValue &json);

QJsonObject response(const QJsonValue &id, const QJsonValue &result);
QJsonObject errorResponse(const QJsonValue &id, int code, const QString &message);
QJsonObject notification(const QString &method, const QJsonValue &params);
// A request of the server's own to the client.
QJsonObject requestMessage(const QJsonValue &id, const QString &method, const QJsonValue &params);

// window/logMessage, for what the client should know of but no request asked for.
enum class LogLevel { Error = 1, Warning = 2, Info = 3 };
QJsonObject logMessage(LogLevel level, const QString &message);

// A request's answer: its result, or an error.
struct Reply
{
    QJsonValue result;
    int errorCode = 0;
    QString errorMessage;

    static Reply of(const QJsonValue &result) { return {result, 0, QString()}; }
    static Reply error(int code, const QString &message) { return {QJsonValue(), code, message}; }
    static Reply invalidParams(const QString &message) { return error(ErrorCode::InvalidParams, message); }
};

// Reads the parameters' fields, each of the type asked for; the first one that is missing or of
// another type makes the whole reading fail, with its name.
class Params
{
public:
    explicit Params(const QJsonValue &params);

    bool ok() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

    QJsonObject object(const QString &path) const;
    QJsonArray array(const QString &path) const;
    QString string(const QString &path) const;
    int integer(const QString &path) const;
    Position position(const QString &path) const;
    Range range(const QString &path) const;
    bool has(const QString &path) const;

    // Absent fields read as the default, without failing; a field of the wrong type still fails.
    QString optionalString(const QString &path, const QString &fallback = QString()) const;
    QJsonArray optionalArray(const QString &path) const;
    QJsonObject optionalObject(const QString &path) const;

private:
    QJsonValue at(const QString &path) const;
    void fail(const QString &path, const char *expected) const;

    QJsonValue m_params;
    mutable QString m_problem;
};

QJsonObject positionJson(Position position);
QJsonObject rangeJson(Range range);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_PROTOCOL_H
