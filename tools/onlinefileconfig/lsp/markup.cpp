#include "markup.h"

#include <algorithm>

namespace rezurodizuvezuzozar::Lsp {

namespace {

bool isNameCharacter(QChar c)
{
    return !c.isSpace() && c != QLatin1Char('=') && c != QLatin1Char('>') && c != QLatin1Char('<')
        && c != QLatin1Char('/') && c != QLatin1Char('"') && c != QLatin1Char('\'');
}

class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text), m_size(int(text.size())) {}

    bool startsWith(int at, QLatin1String token) const { return QStringView(m_text).mid(at).startsWith(token); }
    int skipSpaces(int at) const
    {
        while (at < m_size && m_text.at(at).isSpace())
            ++at;
        return at;
    }
    int skipName(int at) const
    {
        while (at < m_size && isNameCharacter(m_text.at(at)))
            ++at;
        return at;
    }
    // Past the token that closes what opens at from, or the end of the text.
    int pastClose(int from, QLatin1String close) const
    {
        const int found = int(m_text.indexOf(close, from));
        return found < 0 ? m_size : found + int(close.size());
    }
    int pastDeclaration(int from) const;
    // Reads the start tag that opens at start; its attributes only when asked for.
    StartTag startTag(int start, bool withAttributes) const;

private:
    int readValue(int at, AttributeSpan *attribute) const;

    const QString &m_text;
    int m_size;
};

// A DOCTYPE: up to the ">" that is outside its internal subset.
int Scanner::pastDeclaration(int from) const
{
    bool inSubset = false;
    for (int at = from; at < m_size; ++at) {
        const QChar c = m_text.at(at);
        if (c == QLatin1Char('['))
            inSubset = true;
        else if (c == QLatin1Char(']'))
            inSubset = false;
        else if (c == QLatin1Char('>') && !inSubset)
            return at + 1;
    }
    return m_size;
}

// A value stops at its closing quote; one left open stops before the next "<", which no value
// may hold, so that a half-typed value does not swallow the tags after it.
int Scanner::readValue(int at, AttributeSpan *attribute) const
{
    attribute->hasValue = true;
    const QChar quote = m_text.at(at);
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\'')) {
        attribute->valueStart = at;
        attribute->valueEnd = skipName(at);
        return attribute->valueEnd;
    }
    attribute->valueStart = at + 1;
    for (int i = at + 1; i < m_size; ++i) {
        if (m_text.at(i) == quote) {
            attribute->valueEnd = i;
            return i + 1;
        }
        if (m_text.at(i) == QLatin1Char('<')) {
            attribute->valueEnd = i;
            return i;
        }
    }
    attribute->valueEnd = m_size;
    return m_size;
}

StartTag Scanner::startTag(int start, bool withAttributes) const
{
    StartTag tag;
    tag.start = start;
    tag.nameEnd = skipName(start + 1);
    tag.name = m_text.mid(start + 1, tag.nameEnd - start - 1);
    int at = tag.nameEnd;
    for (;;) {
        at = skipSpaces(at);
        if (at >= m_size || m_text.at(at) == QLatin1Char('<')) {
            tag.end = at;
            return tag;
        }
        const QChar c = m_text.at(at);
        if (c == QLatin1Char('>')) {
            tag.end = at + 1;
            return tag;
        }
        if (c == QLatin1Char('/') && startsWith(at, QLatin1String("/>"))) {
            tag.selfClosing = true;
            tag.end = at + 2;
            return tag;
        }
        if (!isNameCharacter(c)) {
            ++at;
            continue;
        }
        AttributeSpan attribute;
        attribute.nameStart = at;
        attribute.nameEnd = at = skipName(at);
        const int equals = skipSpaces(at);
        if (equals < m_size && m_text.at(equals) == QLatin1Char('=')) {
            const int value = skipSpaces(equals + 1);
            if (value < m_size && m_text.at(value) != QLatin1Char('<') && m_text.at(value) != QLatin1Char('>'))
                at = readValue(value, &attribute);
            else
                at = value;
        }
        if (withAttributes) {
            attribute.name = m_text.mid(attribute.nameStart, attribute.nameEnd - attribute.nameStart);
            tag.attributes.append(attribute);
        }
    }
}

MarkupContext insideTag(const StartTag &tag, int offset)
{
    MarkupContext context;
    context.tag = tag;
    if (offset <= tag.nameEnd) {
        context.kind = MarkupContext::TagName;
        return context;
    }
    context.kind = MarkupContext::AttributeName;
    for (int i = 0; i < tag.attributes.size(); ++i) {
        const AttributeSpan &attribute = tag.attributes.at(i);
        if (offset >= attribute.nameStart && offset <= attribute.nameEnd) {
            context.attribute = i;
            return context;
        }
        if (attribute.hasValue && offset >= attribute.valueStart && offset <= attribute.valueEnd) {
            context.kind = MarkupContext::AttributeValue;
            context.attribute = i;
            return context;
        }
    }
    return context;
}

int referenceEnd(const QString &raw, int at)
{
    const int end = int(raw.indexOf(QLatin1Char(';'), at));
    return end < 0 || end - at > 12 ? -1 : end;
}

QString resolvedReference(const QString &name)
{
    static const struct { const char *name; char character; } entities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto &entity : entities) {
        if (name == QLatin1String(entity.name))
            return QString(QLatin1Char(entity.character));
    }
    if (!name.startsWith(QLatin1Char('#')))
        return QString();
    bool ok = false;
    const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF)
        return QString();
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

} // namespace

MarkupContext contextAt(const QString &text, int offset)
{
    const Scanner scanner(text);
    MarkupContext other;
    other.kind = MarkupContext::OtherMarkup;
    int depth = 0;
    int at = 0;
    for (;;) {
        const int open = int(text.indexOf(QLatin1Char('<'), at));
        if (open < 0 || open >= offset)
            return MarkupContext();
        if (scanner.startsWith(open, QLatin1String("<!--"))) {
            const int close = int(text.indexOf(QLatin1String("-->"), open + 4));
            at = close < 0 ? int(text.size()) : close + 3;
            if (offset >= open + 4 && (close < 0 || offset <= close)) {
                MarkupContext comment;
                comment.kind = MarkupContext::Comment;
                comment.commentStart = open + 4;
                comment.commentEnd = close < 0 ? int(text.size()) : close;
                return comment;
            }
        } else if (scanner.startsWith(open, QLatin1String("<![CDATA["))) {
            at = scanner.pastClose(open + 9, QLatin1String("]]>"));
        } else if (scanner.startsWith(open, QLatin1String("<?"))) {
            at = scanner.pastClose(open + 2, QLatin1String("?>"));
        } else if (scanner.startsWith(open, QLatin1String("<!"))) {
            at = scanner.pastDeclaration(open + 2);
        } else if (scanner.startsWith(open, QLatin1String("</"))) {
            const int close = int(text.indexOf(QLatin1Char('>'), open));
            at = close < 0 ? int(text.size()) : close + 1;
            --depth;
        } else {
            const StartTag tag = scanner.startTag(open, false);
            const bool closed = tag.end > tag.start && text.at(tag.end - 1) == QLatin1Char('>');
            if (offset < tag.end || (!closed && offset <= tag.end)) {
                StartTag full = scanner.startTag(open, true);
                full.depth = depth + 1;
                return insideTag(full, offset);
            }
            if (!tag.selfClosing && closed)
                ++depth;
            at = std::max(tag.end, open + 1);
        }
        if (offset < at)
            return other;
    }
}

StartTag readStartTag(const QString &text, int start)
{
    return Scanner(text).startTag(start, true);
}

int elementEnd(const QString &text, const StartTag &tag)
{
    if (tag.selfClosing)
        return tag.end;
    const int close = int(text.indexOf(QLatin1String("</") + tag.name, tag.end));
    const int end = close < 0 ? -1 : int(text.indexOf(QLatin1Char('>'), close));
    return end < 0 ? tag.end : end + 1;
}

int wordEnd(const QString &text, int offset)
{
    const Scanner scanner(text);
    const int size = int(text.size());
    if (offset >= size)
        return size;
    int at = offset;
    if (text.at(at) == QLatin1Char('<')) {
        ++at;
        if (at < size && (text.at(at) == QLatin1Char('/') || text.at(at) == QLatin1Char('!') || text.at(at) == QLatin1Char('?')))
            ++at;
    }
    at = scanner.skipName(at);
    if (at > offset)
        return at;
    const QChar c = text.at(offset);
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') ? offset : offset + (c.isHighSurrogate() ? 2 : 1);
}

QString attributeValue(const QString &raw)
{
    QString value;
    value.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r') && i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n')) {
            value += QLatin1Char(' ');
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            value += QLatin1Char(' ');
        } else if (c == QLatin1Char('&') && referenceEnd(raw, i + 1) > 0) {
            const int end = referenceEnd(raw, i + 1);
            const QString resolved = resolvedReference(raw.mid(i + 1, end - i - 1));
            if (resolved.isEmpty()) {
                value += c;
                continue;
            }
            value += resolved;
            i = end;
        } else {
            value += c;
        }
    }
    return value;
}

} // namespace rezurodizuvezuzozar::Lsp
