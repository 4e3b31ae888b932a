/*
 * Cuts one token out of a text at a given offset: the characters it opens with decide its kind,
 * and the result holds offsets alone. tokenAt builds a Cutter for the one call, Cutter::token
 * picks the handler for the kind, and the handler sets where the token ends and whether its close
 * was found. Nothing is kept between calls, so a caller walks a text by passing the end of one
 * token as the start of the next while that lies before the end of the text.
 */
#include "xmltokens.h"

namespace rezurodizuvezuzozar::Xml {

namespace {

// Wider than what XML allows in a name, so that a mistyped one such as "a&b" is still cut as one
// piece. The characters left out are those that give a tag its structure.
bool isNameCharacter(QChar c)
{
    return !isSpace(c) && c != QLatin1Char('=') && c != QLatin1Char('>') && c != QLatin1Char('<')
        && c != QLatin1Char('/') && c != QLatin1Char('"') && c != QLatin1Char('\'');
}

class Cutter
{
public:
    // The view does not own its characters: the text behind it must outlive the Cutter.
    explicit Cutter(QStringView text) : m_text(text), m_size(int(text.size())) {}

    Token token(int at, QVector<AttributeSpan> *attributes) const;

private:
    bool startsWith(int at, QLatin1String token) const { return m_text.mid(at).startsWith(token); }
    int skipSpaces(int at) const
    {
        while (at < m_size && isSpace(m_text[at]))
            ++at;
        return at;
    }
    // Through the close of what opens at token.start, from from on, or to the end.
    void closeBy(Token *token, int from, QLatin1String close) const
    {
        // An opening that ends the text leaves from at its size; the search then finds nothing and
        // the token runs to the end, unclosed.
        const int found = int(m_text.indexOf(close, from));
        token->closed = found >= 0;
        token->end = found < 0 ? m_size : found + int(close.size());
    }
    void text(Token *token) const;
    void declaration(Token *token) const;
    void endTag(Token *token) const;
    void startTag(Token *token, QVector<AttributeSpan> *attributes) const;
    int value(int at, AttributeSpan *attribute) const;

    QStringView m_text;
    int m_size;
};

// Longer openings are tested before the shorter ones they begin with: "<!--" and "<![CDATA["
// before "<!", and a bare "<" last. The first character is read without a check, so at must be
// below the size of the text.
Token Cutter::token(int at, QVector<AttributeSpan> *attributes) const
{
    Token token;
    token.start = at;
    if (m_text[at] != QLatin1Char('<')) {
        text(&token);
    } else if (startsWith(at, QLatin1String("<!--"))) {
        token.kind = Token::Comment;
        // The search starts past the opening, so that in "<!-->" the opening's own dashes do not
        // serve as the close.
        closeBy(&token, at + 4, QLatin1String("-->"));
    } else if (startsWith(at, QLatin1String("<![CDATA["))) {
        token.kind = Token::CData;
        closeBy(&token, at + 9, QLatin1String("]]>"));
    } else if (startsWith(at, QLatin1String("<?"))) {
        token.kind = Token::ProcessingInstruction;
        closeBy(&token, at + 2, QLatin1String("?>"));
    } else if (startsWith(at, QLatin1String("<!"))) {
        declaration(&token);
    } else if (startsWith(at, QLatin1String("</"))) {
        endTag(&token);
    } else {
        startTag(&token, attributes);
    }
    return token;
}

// Text has no closing mark of its own, so it counts as closed even where the end of the text stops
// it.
void Cutter::text(Token *token) const
{
    token->kind = Token::Text;
    const int next = int(m_text.indexOf(QLatin1Char('<'), token->start));
    token->end = next < 0 ? m_size : next;
    token->closed = true;
}

// Up to the ">" outside its internal subset.
void Cutter::declaration(Token *token) const
{
    token->kind = Token::Declaration;
    // A ">" between the brackets ends a declaration of the subset and not the whole: "<!DOCTYPE a
    // [<!ELEMENT b ANY>]>" runs to its last ">".
    bool inSubset = false;
    for (int at = token->start + 2; at < m_size; ++at) {
        const QChar c = m_text[at];
        if (c == QLatin1Char('['))
            inSubset = true;
        else if (c == QLatin1Char(']'))
            inSubset = false;
        else if (c == QLatin1Char('>') && !inSubset) {
            token->closed = true;
            token->end = at + 1;
            return;
        }
    }
    token->end = m_size;
}

void Cutter::endTag(Token *token) const
{
    token->kind = Token::EndTag;
    token->nameStart = token->start + 2;
    token->nameEnd = nameEnd(m_text, token->nameStart);
    // Up to the next ">", even past a "<": what a mistyped end tag such as "</b\n</c>" meant
    // to close is the name it starts with.
    closeBy(token, token->nameEnd, QLatin1String(">"));
}

// Each pass of the loop either returns or moves at forward, so it ends on whatever text it is
// given. Attributes are passed on as they are completed, even when the tag turns out to be
// unclosed.
void Cutter::startTag(Token *token, QVector<AttributeSpan> *attributes) const
{
    token->kind = Token::StartTag;
    token->nameStart = token->start + 1;
    token->nameEnd = nameEnd(m_text, token->nameStart);
    int at = token->nameEnd;
    for (;;) {
        at = skipSpaces(at);
        // The "<" is left for the next token: "<a b <c>" is cut into "<a b ", unclosed and with
        // the attribute b, and "<c>".
        if (at >= m_size || m_text[at] == QLatin1Char('<')) {
            token->end = at;
            return;
        }
        const QChar c = m_text[at];
        if (c == QLatin1Char('>') || (c == QLatin1Char('/') && startsWith(at, QLatin1String("/>")))) {
            token->selfClosing = c == QLatin1Char('/');
            token->closed = true;
            token->end = at + (token->selfClosing ? 2 : 1);
            return;
        }
        // A stray "=", a quote or a "/" without its ">" starts no name; it is stepped over so that
        // the attributes after it are still found.
        if (!isNameCharacter(c)) {
            ++at;
            continue;
        }
        AttributeSpan attribute;
        attribute.nameStart = at;
        attribute.nameEnd = at = nameEnd(m_text, at);
        const int equals = skipSpaces(at);
        if (equals < m_size && m_text[equals] == QLatin1Char('=')) {
            const int start = skipSpaces(equals + 1);
            // In "<a b=>" the attribute keeps hasValue false, and at is left on the ">", which
            // closes the tag in the next pass.
            if (start < m_size && m_text[start] != QLatin1Char('<') && m_text[start] != QLatin1Char('>'))
                at = value(start, &attribute);
            else
                at = start;
        }
        if (attributes)
            attributes->append(attribute);
    }
}

// The value that starts at at; returns where the tag goes on after it.
int Cutter::value(int at, AttributeSpan *attribute) const
{
    attribute->hasValue = true;
    const QChar quote = m_text[at];
    // A value without quotes stops where a name would, so in "<a b=1>" it is "1" and the ">" still
    // closes the tag.
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\'')) {
        attribute->valueStart = at;
        attribute->valueEnd = nameEnd(m_text, at);
        return attribute->valueEnd;
    }
    attribute->valueStart = at + 1;
    for (int i = at + 1; i < m_size; ++i) {
        if (m_text[i] == quote) {
            attribute->valueEnd = i;
            return i + 1;
        }
        if (m_text[i] == QLatin1Char('<')) {
            attribute->valueEnd = i;
            return i;
        }
    }
    attribute->valueEnd = m_size;
    return m_size;
}

} // namespace

Token tokenAt(QStringView text, int at, QVector<AttributeSpan> *attributes)
{
    return Cutter(text).token(at, attributes);
}

int nameEnd(QStringView text, int at)
{
    while (at < text.size() && isNameCharacter(text[at]))
        ++at;
    return at;
}

} // namespace rezurodizuvezuzozar::Xml
