// JSON written straight into bytes, for publishDiagnostics: a file of 1,000 entries can carry
// thousands of diagnostics, and building each as a QJsonObject and then serialising it costs
// Qt 5 some 15 microseconds a diagnostic, more than a third of the check itself.
#ifndef REZ_TOOLS_LSP_JSONTEXT_H
#define REZ_TOOLS_LSP_JSONTEXT_H

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar::Lsp {

class JsonText
{
public:
    JsonText &beginObject();
    JsonText &endObject();
    JsonText &beginArray();
    JsonText &endArray();
    // A member's name, then its value.
    JsonText &key(const char *name);
    JsonText &value(const QString &text);
    JsonText &value(int number);
    // JSON text written elsewhere, as one value.
    JsonText &raw(const QByteArray &json);

    const QByteArray &bytes() const { return m_bytes; }

private:
    void separate();

    QByteArray m_bytes;
    bool m_first = true;  // no comma before the next member or element
};

// The same writing into Qt's JSON values, for what goes out in a reply built of them: one
// description of a value, written either way (diagnostics.cpp).
class JsonTree
{
public:
    JsonTree &beginObject();
    JsonTree &endObject();
    JsonTree &beginArray();
    JsonTree &endArray();
    JsonTree &key(const char *name);
    JsonTree &value(const QString &text);
    JsonTree &value(int number);

    // The value written, once every object and array is ended.
    const QJsonValue &result() const { return m_result; }

private:
    struct Open
    {
        bool isArray;
        QJsonObject object;
        QJsonArray array;
        QString key;  // its own, in the object it goes in
    };

    JsonTree &open(bool isArray);
    JsonTree &close();
    void add(const QJsonValue &value);

    QVector<Open> m_open;
    QString m_key;
    QJsonValue m_result;
};

// A string as JSON writes it: quotes, backslashes and control characters escaped, the rest UTF-8.
QByteArray jsonString(const QString &text);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_JSONTEXT_H
