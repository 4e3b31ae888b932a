#include "parserlimits.h"

#include <cstring>

#include <QtCore/QString>

namespace ParserLimits {

namespace {

class Scanner
{
public:
    explicit Scanner(const QByteArray &content) : m_data(content.constData()), m_size(content.size()) {}

    Verdict run(int *offset);

private:
    bool startsWith(int at, const char *token) const
    {
        const int length = int(std::strlen(token));
        return at + length <= m_size && std::memcmp(m_data + at, token, size_t(length)) == 0;
    }

    // Position just past the next occurrence of token at or after from, or the end.
    int skipPast(int from, const char *token) const
    {
        const int found = QByteArray::fromRawData(m_data, m_size).indexOf(token, from);
        return found < 0 ? m_size : found + int(std::strlen(token));
    }

    // Position just past the '>' that closes a tag or declaration, quoted text skipped.
    // Sets *sawBracket when an unquoted '[' comes first.
    int skipMarkup(int from, bool *sawBracket) const
    {
        char quote = 0;
        for (int at = from; at < m_size; ++at) {
            const char c = m_data[at];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[' && sawBracket) {
                *sawBracket = true;
                return at;
            } else if (c == '>') {
                return at + 1;
            }
        }
        return m_size;
    }

    const char *m_data;
    int m_size;
};

Verdict Scanner::run(int *offset)
{
    int depth = 0;
    int at = 0;
    while (at < m_size) {
        const void *next = std::memchr(m_data + at, '<', size_t(m_size - at));
        if (!next)
            break;
        const int tag = int(static_cast<const char *>(next) - m_data);
        *offset = tag;
        if (startsWith(tag, "<!--")) {
            at = skipPast(tag + 4, "-->");
        } else if (startsWith(tag, "<![CDATA[")) {
            at = skipPast(tag + 9, "]]>");
        } else if (startsWith(tag, "<?")) {
            at = skipPast(tag + 2, "?>");
        } else if (startsWith(tag, "<!")) {
            bool internalSubset = false;
            at = skipMarkup(tag + 2, &internalSubset);
            if (internalSubset)
                return Verdict::InternalSubset;
        } else if (startsWith(tag, "</")) {
            --depth;
            at = skipMarkup(tag + 2, nullptr);
        } else {
            at = skipMarkup(tag + 1, nullptr);
            const bool selfClosing = at >= 2 && m_data[at - 1] == '>' && m_data[at - 2] == '/';
            if (!selfClosing && ++depth > kMaxDepth)
                return Verdict::TooDeep;
        }
    }
    return Verdict::Accepted;
}

// The parser also takes UTF-16, marked by a byte-order mark or told by the first '<'.
bool isUtf16(const QByteArray &content)
{
    if (content.size() < 2)
        return false;
    const char first = content.at(0);
    const char second = content.at(1);
    return (first == '\xff' && second == '\xfe') || (first == '\xfe' && second == '\xff')
        || (first == '<' && second == '\0') || (first == '\0' && second == '<');
}

QByteArray asUtf8(const QByteArray &utf16)
{
    const bool bigEndian = utf16.at(0) == '\xfe' || utf16.at(0) == '\0';
    QString text(utf16.size() / 2, Qt::Uninitialized);
    const uchar *bytes = reinterpret_cast<const uchar *>(utf16.constData());
    for (int i = 0; i < text.size(); ++i) {
        const uchar high = bytes[2 * i + (bigEndian ? 0 : 1)];
        const uchar low = bytes[2 * i + (bigEndian ? 1 : 0)];
        text[i] = QChar(low, high);
    }
    return text.toUtf8();
}

} // namespace

Verdict check(const QByteArray &content, int *offset)
{
    int ignored = 0;
    int *where = offset ? offset : &ignored;
    *where = 0;
    if (content.size() > kMaxFileSize) {
        *where = int(kMaxFileSize);
        return Verdict::TooLarge;
    }
    // Offsets then count UTF-8 bytes; only the checker's messages use them.
    return Scanner(isUtf16(content) ? asUtf8(content) : content).run(where);
}

Verdict check(const QByteArray &content)
{
    return check(content, nullptr);
}

} // namespace ParserLimits
