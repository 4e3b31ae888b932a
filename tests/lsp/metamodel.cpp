/*
 * Loads the model's JSON into five tables keyed by name or method, then walks a message and the
 * model's type for it side by side. Control goes from problemsOf, which picks the type by method,
 * to check, which recurses on the type's kind and hands objects to checkProperties, which calls
 * check again for the property values. Problems gather in one list passed down by pointer, so a
 * list left empty means that the value fits. After the constructor the tables are only read.
 */
#include "metamodel.h"

#include <cmath>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>

#include "readfile.h"

namespace {

// An entry repeated under one key replaces the earlier one, and an entry without the key lands
// under the empty string.
QHash<QString, QJsonObject> byName(const QJsonArray &items, const QString &key)
{
    QHash<QString, QJsonObject> named;
    for (const QJsonValue &item : items)
        named.insert(item[key].toString(), item.toObject());
    return named;
}

// JSON numbers are read as doubles, so a whole number is one that floor leaves alone: 3.0 passes,
// 3.5 does not.
bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

// A base name not listed here fits no value, so check reports it instead of letting it through.
bool fitsBase(const QJsonValue &value, const QString &name)
{
    if (name == QLatin1String("string") || name == QLatin1String("RegExp"))
        return value.isString();
    // The scheme is asked for separately because a relative reference is a valid QUrl too:
    // "/tmp/a.xml" parses even in strict mode, but has no scheme and is refused.
    if (name == QLatin1String("DocumentUri") || name == QLatin1String("URI"))
        return value.isString() && QUrl(value.toString(), QUrl::StrictMode).isValid()
            && !QUrl(value.toString()).scheme().isEmpty();
    if (name == QLatin1String("integer"))
        return isInteger(value) && std::abs(value.toDouble()) <= 2147483648.0;
    if (name == QLatin1String("uinteger"))
        return isInteger(value) && value.toDouble() >= 0 && value.toDouble() <= 4294967295.0;
    if (name == QLatin1String("decimal"))
        return value.isDouble();
    if (name == QLatin1String("boolean"))
        return value.isBool();
    if (name == QLatin1String("null"))
        return value.isNull();
    return false;
}

} // namespace

// Text that is no JSON object raises no error here but leaves the tables empty, which isLoaded()
// tells by the structures alone.
MetaModel::MetaModel(const QString &path)
{
    const QJsonObject model = QJsonDocument::fromJson(readFile(path)).object();
    m_structures = byName(model.value(QStringLiteral("structures")).toArray(), QStringLiteral("name"));
    m_enumerations = byName(model.value(QStringLiteral("enumerations")).toArray(), QStringLiteral("name"));
    m_aliases = byName(model.value(QStringLiteral("typeAliases")).toArray(), QStringLiteral("name"));
    m_requests = byName(model.value(QStringLiteral("requests")).toArray(), QStringLiteral("method"));
    m_notifications = byName(model.value(QStringLiteral("notifications")).toArray(), QStringLiteral("method"));
}

QStringList MetaModel::problemsOf(const QJsonObject &message, const QString &requestMethod) const
{
    QStringList problems;
    const QString method = message.value(QStringLiteral("method")).toString();
    if (message.value(QStringLiteral("jsonrpc")) != QStringLiteral("2.0"))
        problems.append(QStringLiteral("jsonrpc is not \"2.0\""));
    // A message without a method is taken as a response. It does not name the request it answers,
    // so the caller passes that method, as LspClient::methodOf gives it for an id.
    if (method.isEmpty()) {
        // An error stands in place of a result, so no result type is applied; a jsonrpc problem
        // found above is still returned.
        if (message.contains(QStringLiteral("error")))
            return problems;
        const auto request = m_requests.constFind(requestMethod);
        // A response with neither result nor error hands check an Undefined value, which isNull()
        // does not accept: it is a problem even where the result type is null alone.
        if (request == m_requests.constEnd())
            problems.append(QStringLiteral("a response to %1, which the model does not know").arg(requestMethod));
        else
            check(message.value(QStringLiteral("result")), request->value(QStringLiteral("result")).toObject(),
                  requestMethod + QStringLiteral(" result"), &problems);
        return problems;
    }
    // The id decides the table, so a notification's method sent with an id is looked up among the
    // requests.
    const bool isRequest = message.contains(QStringLiteral("id"));
    const QHash<QString, QJsonObject> &known = isRequest ? m_requests : m_notifications;
    const auto found = known.constFind(method);
    if (found == known.constEnd()) {
        problems.append(QStringLiteral("%1, which the model does not know").arg(method));
        return problems;
    }
    if (found->value(QStringLiteral("messageDirection")) == QStringLiteral("clientToServer"))
        problems.append(QStringLiteral("%1 goes from the client to the server only").arg(method));
    if (found->contains(QStringLiteral("params")))
        check(message.value(QStringLiteral("params")), found->value(QStringLiteral("params")).toObject(),
              method + QStringLiteral(" params"), &problems);
    return problems;
}

// Recursion follows the type, and where grows on the way down: a structure adds its name in
// brackets, a property its name after a dot, an array item its index.
void MetaModel::check(const QJsonValue &value, const QJsonObject &type, const QString &where,
                      QStringList *problems) const
{
    const QString kind = type.value(QStringLiteral("kind")).toString();
    const QString name = type.value(QStringLiteral("name")).toString();
    if (kind == QLatin1String("base")) {
        if (!fitsBase(value, name))
            problems->append(QStringLiteral("%1: not a %2").arg(where, name));
    } else if (kind == QLatin1String("reference")) {
        if (m_structures.contains(name)) {
            if (value.isObject())
                checkProperties(value.toObject(), propertiesOf(name), QStringLiteral("%1 (%2)").arg(where, name), problems);
            else
                problems->append(QStringLiteral("%1: not an object (%2)").arg(where, name));
        } else if (m_enumerations.contains(name)) {
            const QJsonObject enumeration = m_enumerations.value(name);
            bool known = false;
            for (const QJsonValue &entry : enumeration.value(QStringLiteral("values")).toArray())
                known = known || entry[QStringLiteral("value")] == value;
            // An enumeration that supports custom values lets an unlisted one pass.
            if (!known && !enumeration.value(QStringLiteral("supportsCustomValues")).toBool())
                problems->append(QStringLiteral("%1: %2 is no %3").arg(where, value.toVariant().toString(), name));
        } else if (m_aliases.contains(name)) {
            // The alias is replaced by the type it stands for at the same place, so where stays as
            // it is.
            check(value, m_aliases.value(name).value(QStringLiteral("type")).toObject(), where, problems);
        } else if (name == QLatin1String("LSPAny")) {
        } else {
            // Reached for a name in none of the three tables, except LSPAny, which the empty
            // branch above accepts whatever the value is.
            problems->append(QStringLiteral("%1: the model has no type %2").arg(where, name));
        }
    } else if (kind == QLatin1String("or")) {
        for (const QJsonValue &item : type.value(QStringLiteral("items")).toArray()) {
            // Each alternative gets a list of its own, so that the failures of one do not count
            // once another fits. For 5 against string or integer, the first leaves "not a string"
            // here, the second leaves nothing and ends the search.
            QStringList tried;
            check(value, item.toObject(), where, &tried);
            if (tried.isEmpty())
                return;
        }
        problems->append(QStringLiteral("%1: of none of its types").arg(where));
    } else if (kind == QLatin1String("array")) {
        if (!value.isArray()) {
            problems->append(QStringLiteral("%1: not an array").arg(where));
            return;
        }
        const QJsonArray items = value.toArray();
        for (int i = 0; i < items.size(); ++i)
            check(items.at(i), type.value(QStringLiteral("element")).toObject(), QStringLiteral("%1[%2]").arg(where).arg(i), problems);
    } else if (kind == QLatin1String("map")) {
        if (!value.isObject()) {
            problems->append(QStringLiteral("%1: not an object (a map)").arg(where));
            return;
        }
        const QJsonObject map = value.toObject();
        for (auto it = map.begin(); it != map.end(); ++it) {
            check(it.key(), type.value(QStringLiteral("key")).toObject(), where + QStringLiteral(" key"), problems);
            check(it.value(), type.value(QStringLiteral("value")).toObject(), where + QLatin1Char('.') + it.key(), problems);
        }
    } else if (kind == QLatin1String("stringLiteral")) {
        if (value != type.value(QStringLiteral("value")))
            problems->append(QStringLiteral("%1: not \"%2\"").arg(where, type.value(QStringLiteral("value")).toString()));
    } else if (kind == QLatin1String("literal")) {
        if (!value.isObject()) {
            problems->append(QStringLiteral("%1: not an object").arg(where));
            return;
        }
        // A literal is a structure without a name or parents, its properties written in the type
        // itself, so they are gathered here and not by propertiesOf.
        QHash<QString, QJsonObject> properties;
        for (const QJsonValue &property : type[QStringLiteral("value")][QStringLiteral("properties")].toArray())
            properties.insert(property[QStringLiteral("name")].toString(), property.toObject());
        checkProperties(value.toObject(), properties, where, problems);
    } else {
        // Reporting an unread kind keeps a value that was never compared from passing as a fit.
        problems->append(QStringLiteral("%1: a type of kind %2, which this checker does not read").arg(where, kind));
    }
}

// Parents are resolved recursively, so inherited properties of any depth end up in one flat table.
QHash<QString, QJsonObject> MetaModel::propertiesOf(const QString &name) const
{
    const QJsonObject structure = m_structures.value(name);
    QHash<QString, QJsonObject> properties;
    for (const char *inherited : {"extends", "mixins"}) {
        for (const QJsonValue &parent : structure.value(QLatin1String(inherited)).toArray()) {
            const QHash<QString, QJsonObject> more = propertiesOf(parent[QStringLiteral("name")].toString());
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                properties.insert(it.key(), it.value());
        }
    }
    // The structure's own properties go in last because insert replaces: one declared again here
    // overrides the inherited form.
    for (const QJsonValue &property : structure.value(QStringLiteral("properties")).toArray())
        properties.insert(property[QStringLiteral("name")].toString(), property.toObject());
    return properties;
}

// Two passes are needed: the first goes through the model's properties and finds missing or
// ill-typed ones, the second goes through the object's keys and finds unknown ones.
void MetaModel::checkProperties(const QJsonObject &object, const QHash<QString, QJsonObject> &properties,
                                const QString &where, QStringList *problems) const
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // Presence is tested, not the value: an optional property sent as null is still checked
        // against its type. A property without the optional flag counts as required.
        if (object.contains(it.key()))
            check(object.value(it.key()), it->value(QStringLiteral("type")).toObject(), where + QLatin1Char('.') + it.key(), problems);
        else if (!it->value(QStringLiteral("optional")).toBool())
            problems->append(QStringLiteral("%1: %2 is missing").arg(where, it.key()));
    }
    for (const QString &key : object.keys()) {
        if (!properties.contains(key))
            problems->append(QStringLiteral("%1: %2 is no property of it").arg(where, key));
    }
}
