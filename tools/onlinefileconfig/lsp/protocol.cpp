/*
 * Sorts incoming JSON-RPC messages, builds outgoing ones and reads parameters with type checks.
 * classify turns a JSON value into a Message, whose params can then be given to Params. The Params
 * getters return an empty or zero value when a field fails and remember the first problem, so a
 * caller can read several fields in a row and look at ok() once before using them. The builders
 * return plain JSON objects, and positionJson and rangeJson write the shapes that position and
 * range read.
 */
#include "protocol.h"

#include <cmath>
#include <limits>

#include <QtCore/QStringList>

namespace rezurodizuvezuzozar::Lsp {

namespace {

const QString kJsonRpc = QStringLiteral("jsonrpc");

// JSON numbers are doubles here, so 7 and 7.0 both pass and 7.5 does not. Null is no id either.
bool isId(const QJsonValue &id)
{
    return id.isString() || (id.isDouble() && std::floor(id.toDouble()) == id.toDouble());
}

} // namespace

Message classify(const QJsonValue &json)
{
    // kind starts as Invalid, so the early returns below need to set only the problem.
    Message message;
    if (!json.isObject()) {
        message.problem = QStringLiteral("a message is a JSON object, not an array");
        return message;
    }
    const QJsonObject object = json.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const bool hasId = object.contains(QStringLiteral("id"));
    // Read before the other checks, so that an error reply can carry the id even when the rest of
    // the message is wrong.
    message.id = hasId && isId(id) ? id : QJsonValue();
    if (object.value(kJsonRpc) != QLatin1String("2.0")) {
        message.problem = QStringLiteral("\"jsonrpc\" is not \"2.0\"");
        return message;
    }
    if (hasId && !isId(id)) {
        message.problem = QStringLiteral("\"id\" is neither a string nor an integer");
        return message;
    }
    const QJsonValue method = object.value(QStringLiteral("method"));
    // A "method" that is present but null is not undefined; it goes on to the string check and
    // fails there.
    if (method.isUndefined()) {
        // A response must have an id; a result or error without one falls through to the problem
        // below.
        if (hasId && (object.contains(QStringLiteral("result")) || object.contains(QStringLiteral("error")))) {
            message.kind = Message::Response;
            return message;
        }
        message.problem = QStringLiteral("a message without \"method\"");
        return message;
    }
    if (!method.isString()) {
        message.problem = QStringLiteral("\"method\" is not a string");
        return message;
    }
    message.method = method.toString();
    message.params = object.value(QStringLiteral("params"));
    // Some clients send null for no parameters.
    if (message.params.isNull())
        message.params = QJsonValue(QJsonValue::Undefined);
    if (!message.params.isUndefined() && !message.params.isObject() && !message.params.isArray()) {
        message.problem = QStringLiteral("\"params\" is neither an object nor an array");
        return message;
    }
    message.kind = hasId ? Message::Request : Message::Notification;
    return message;
}

// Pass a Null result for an empty answer, not an Undefined one: QJsonObject leaves out a key whose
// value is Undefined, and the reply would have no "result".
QJsonObject response(const QJsonValue &id, const QJsonValue &result)
{
    return QJsonObject{{kJsonRpc, QStringLiteral("2.0")}, {QStringLiteral("id"), id}, {QStringLiteral("result"), result}};
}

QJsonObject errorResponse(const QJsonValue &id, int code, const QString &message)
{
    return QJsonObject{{kJsonRpc, QStringLiteral("2.0")},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("error"),
                        QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
}

// Undefined params leave the "params" key out altogether.
QJsonObject notification(const QString &method, const QJsonValue &params)
{
    return QJsonObject{{kJsonRpc, QStringLiteral("2.0")}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
}

QJsonObject requestMessage(const QJsonValue &id, const QString &method, const QJsonValue &params)
{
    // The id is all that sets a request apart from a notification.
    QJsonObject message = notification(method, params);
    message.insert(QStringLiteral("id"), id);
    return message;
}

QJsonObject logMessage(LogLevel level, const QString &message)
{
    // The enumerators' numbers go to the client as they are, so they cannot be renumbered freely.
    return notification(QStringLiteral("window/logMessage"),
                        QJsonObject{{QStringLiteral("type"), int(level)}, {QStringLiteral("message"), message}});
}

Params::Params(const QJsonValue &params) : m_params(params) {}

// Follows a dotted path one object at a time: "a.b" reads a, then b inside it. A step into
// anything but an object gives Undefined, as does params sent as an array. A name that itself
// contains a dot cannot be reached.
QJsonValue Params::at(const QString &path) const
{
    QJsonValue value = m_params;
    for (const QString &name : path.split(QLatin1Char('.'))) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(name);
    }
    return value;
}

void Params::fail(const QString &path, const char *expected) const
{
    // Later failures are dropped, so the problem names the field that was read first.
    if (m_problem.isEmpty())
        m_problem = QStringLiteral("%1 is missing or not %2").arg(path, QLatin1String(expected));
}

bool Params::has(const QString &path) const
{
    // An explicit null counts as present, so the optional getters fail on it instead of using
    // their default.
    return !at(path).isUndefined();
}

QJsonObject Params::object(const QString &path) const
{
    const QJsonValue value = at(path);
    if (!value.isObject())
        fail(path, "an object");
    return value.toObject();
}

QJsonArray Params::array(const QString &path) const
{
    const QJsonValue value = at(path);
    if (!value.isArray())
        fail(path, "an array");
    return value.toArray();
}

QString Params::string(const QString &path) const
{
    const QJsonValue value = at(path);
    if (!value.isString())
        fail(path, "a string");
    return value.toString();
}

int Params::integer(const QString &path) const
{
    const QJsonValue value = at(path);
    // The upper bound keeps the cast to int below defined: 2147483647 passes and 2147483648 fails,
    // as do -1 and 1.5.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || std::floor(number) != number || number < 0
        || number > double(std::numeric_limits<int>::max())) {
        fail(path, "a whole number of at least 0");
        return 0;
    }
    return int(number);
}

Position Params::position(const QString &path) const
{
    // Braces evaluate from left to right, so when both fields are bad the problem names the line.
    return {integer(path + QLatin1String(".line")), integer(path + QLatin1String(".character"))};
}

Range Params::range(const QString &path) const
{
    return {position(path + QLatin1String(".start")), position(path + QLatin1String(".end"))};
}

QString Params::optionalString(const QString &path, const QString &fallback) const
{
    return has(path) ? string(path) : fallback;
}

QJsonArray Params::optionalArray(const QString &path) const
{
    return has(path) ? array(path) : QJsonArray();
}

QJsonObject Params::optionalObject(const QString &path) const
{
    return has(path) ? object(path) : QJsonObject();
}

QJsonObject positionJson(Position position)
{
    return QJsonObject{{QStringLiteral("line"), position.line}, {QStringLiteral("character"), position.character}};
}

QJsonObject rangeJson(Range range)
{
    return QJsonObject{{QStringLiteral("start"), positionJson(range.start)},
                       {QStringLiteral("end"), positionJson(range.end)}};
}

} // namespace rezurodizuvezuzozar::Lsp
