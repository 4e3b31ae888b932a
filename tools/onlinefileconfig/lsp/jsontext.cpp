/*
 * Two writers with the same calls, so one description of a value can be sent to either: JsonText
 * appends bytes at once, JsonTree builds Qt values on a stack of open containers. In both, a call
 * to key must be followed by exactly one value or container, and begin and end calls must pair up;
 * neither class checks this. JsonTree has its result once the outermost container is closed.
 */
#include "jsontext.h"

namespace rezurodizuvezuzozar::Lsp {

// One flag serves all depths, because closing a container clears it: the container was itself an
// element, so whatever follows needs a comma.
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

// The name is written without escaping, so it must hold no quotes, backslashes or control
// characters.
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

JsonTree &JsonTree::beginObject()
{
    return open(false);
}

JsonTree &JsonTree::endObject()
{
    return close();
}

JsonTree &JsonTree::beginArray()
{
    return open(true);
}

JsonTree &JsonTree::endArray()
{
    return close();
}

JsonTree &JsonTree::open(bool isArray)
{
    m_open.append({isArray, QJsonObject(), QJsonArray(), m_key});
    return *this;
}

JsonTree &JsonTree::close()
{
    // The container leaves the stack before it is added, so that add reaches its parent. Its key
    // is restored first, because the keys of its own members have overwritten m_key.
    const Open done = m_open.takeLast();
    m_key = done.key;
    if (done.isArray)
        add(done.array);
    else
        add(done.object);
    return *this;
}

JsonTree &JsonTree::key(const char *name)
{
    m_key = QString::fromLatin1(name);
    return *this;
}

JsonTree &JsonTree::value(const QString &text)
{
    add(text);
    return *this;
}

JsonTree &JsonTree::value(int number)
{
    add(number);
    return *this;
}

void JsonTree::add(const QJsonValue &value)
{
    if (m_open.isEmpty())
        m_result = value;
    else if (m_open.last().isArray)
        m_open.last().array.append(value);
    else
        m_open.last().object.insert(m_key, value);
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
