// JSON written straight into bytes, for publishDiagnostics: a file of 1,000 entries can carry
// thousands of diagnostics, and building each as a QJsonObject and then serialising it costs
// Qt 5 some 15 microseconds a diagnostic, more than a third of the check itself.
#ifndef REZ_TOOLS_LSP_JSONTEXT_H
#define REZ_TOOLS_LSP_JSONTEXT_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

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

// A string as JSON writes it: quotes, backslashes and control characters escaped, the rest UTF-8.
QByteArray jsonString(const QString &text);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_JSONTEXT_H
