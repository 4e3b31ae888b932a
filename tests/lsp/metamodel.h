// The protocol's meta model (metaModel.json) as a checker of messages: whether a value is of a
// type it names, with every required property, no property it does not know, and enumeration
// values from their set. Written for the tests, apart from the server, so that the two cannot
// share a misreading.
#ifndef REZ_TESTS_METAMODEL_H
#define REZ_TESTS_METAMODEL_H

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class MetaModel
{
public:
    explicit MetaModel(const QString &path);
    bool isLoaded() const { return !m_structures.isEmpty(); }

    // What is wrong with a message the server sent (a response to a request of method, a
    // notification, or a request of its own), each problem with where it stands; none when it
    // fits.
    QStringList problemsOf(const QJsonObject &message, const QString &requestMethod) const;

private:
    void check(const QJsonValue &value, const QJsonObject &type, const QString &where, QStringList *problems) const;
    void checkProperties(const QJsonObject &object, const QHash<QString, QJsonObject> &properties,
                         const QString &where, QStringList *problems) const;
    // The properties of a structure with those it extends and mixes in.
    QHash<QString, QJsonObject> propertiesOf(const QString &name) const;

    QHash<QString, QJsonObject> m_structures;
    QHash<QString, QJsonObject> m_enumerations;
    QHash<QString, QJsonObject> m_aliases;
    QHash<QString, QJsonObject> m_requests;
    QHash<QString, QJsonObject> m_notifications;
};

#endif // REZ_TESTS_METAMODEL_H
