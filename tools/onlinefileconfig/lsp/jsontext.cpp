#include "jsontext.h"

namespace rezurodizuvezuzozar::Lsp {

void JsonText::separate()
{
    if (!m_first)
        m_bytes += ',';
    m_first = false;
}

JsonText &JsonText::beginObject()
{
    separate();
    m_bytes += '{';
    m_first = true;
    return *this;
}

JsonText &JsonText::endObject()
{
    m_bytes += '}';
    m_first = false;
    return *this;
}

JsonText &JsonText::beginArray()
{
    separate();
    m_bytes += '[';
    m_first = true;
    return *this;
}

JsonText &JsonText::endArray()
{
    m_bytes += ']';
    m_first = false;
    return *this;
}

JsonText &JsonText::key(const char *name)
{
    separate();
    m_bytes += '"';
    m_bytes += name;
    m_bytes += "\":";
    m_first = true;  // the value follows without a comma
    return *this;
}

JsonText &JsonText::value(const QString &text)
{
    separate();
    m_bytes += jsonString(text);
    return *this;
}

JsonText &JsonText::value(int number)
{
    separate();
    m_bytes += QByteArray::number(number);
    return *this;
}

JsonText &JsonText::raw(const QByteArray &json)
{
    separate();
    m_bytes += json;
    return *this;
}

QByteArray jsonString(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray json;
    json.reserve(utf8.size() + 2);
    json += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += hex[byte >> 4];
            json += hex[byte & 0xf];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

} // namespace rezurodizuvezuzozar::Lsp
