/*
 * Finds what surrounds an offset by splitting the text into tokens from its beginning and stopping
 * at the token that holds the offset. contextAt keeps the nesting depth on the way and hands that
 * token to insideTag or inComment, which make a MarkupContext of it. wordEnd works apart from that
 * scan, on the characters from its offset on. Offsets count UTF-16 units, as QString does.
 */
#include "markup.h"

#include "xmltokens.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

StartTag startTag(const QString &text, const Xml::Token &token, int depth)
{
    // The scan in contextAt asks for no spans, so the tag that holds the offset is read a second
    // time here to collect its attributes.
    QVector<Xml::AttributeSpan> spans;
    Xml::tokenAt(text, token.start, &spans);
    StartTag tag;
    tag.name = text.mid(token.nameStart, token.nameEnd - token.nameStart);
    tag.start = token.start;
    tag.nameEnd = token.nameEnd;
    tag.end = token.end;
    tag.depth = depth;
    tag.selfClosing = token.selfClosing;
    tag.attributes.reserve(spans.size());
    for (const Xml::AttributeSpan &span : spans) {
        AttributeSpan attribute;
        attribute.name = text.mid(span.nameStart, span.nameEnd - span.nameStart);
        attribute.nameStart = span.nameStart;
        attribute.nameEnd = span.nameEnd;
        attribute.hasValue = span.hasValue;
        attribute.valueStart = span.valueStart;
        attribute.valueEnd = span.valueEnd;
        tag.attributes.append(attribute);
    }
    return tag;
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
    // For a tag a at offset 0 with b="c" after one space, offsets 3 and 4 are in the name and 6
    // and 7 in the value. Offset 5, before the opening quote, and 8, after the closing one, match
    // neither and leave attribute at -1.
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

MarkupContext inComment(const Xml::Token &token)
{
    MarkupContext comment;
    comment.kind = MarkupContext::Comment;
    comment.commentStart = token.start + 4;
    comment.commentEnd = token.closed ? token.end - 3 : token.end;
    return comment;
}

} // namespace

MarkupContext contextAt(const QString &text, int offset)
{
    MarkupContext other;
    other.kind = MarkupContext::OtherMarkup;
    int depth = 0;
    // The loop advances by token.end alone, so it relies on tokenAt giving an end past at.
    for (int at = 0; at < text.size();) {
        const Xml::Token token = Xml::tokenAt(text, at);
        at = token.end;
        if (token.kind == Xml::Token::Text)
            continue;
        // An offset right at "<" lies before the tag and still counts as text.
        if (token.start >= offset)
            break;
        switch (token.kind) {
        case Xml::Token::Comment:
            if (offset >= token.start + 4 && offset <= inComment(token).commentEnd)
                return inComment(token);
            break;
        case Xml::Token::EndTag:
            --depth;
            break;
        case Xml::Token::StartTag:
            // A tag left open takes the place just after it: that is where the author types.
            if (offset < token.end || (!token.closed && offset <= token.end))
                return insideTag(startTag(text, token, depth + 1), offset);
            // A tag left open adds no level, so the tags after it keep the depth they would have
            // without it.
            if (!token.selfClosing && token.closed)
                ++depth;
            break;
        default:
            break;
        }
        if (offset < at)
            return other;
    }
    return MarkupContext();
}

int wordEnd(const QString &text, int offset)
{
    const int size = int(text.size());
    if (offset >= size)
        return size;
    int at = offset;
    if (text.at(at) == QLatin1Char('<')) {
        ++at;
        if (at < size && (text.at(at) == QLatin1Char('/') || text.at(at) == QLatin1Char('!') || text.at(at) == QLatin1Char('?')))
            ++at;
    }
    at = Xml::nameEnd(text, at);
    if (at > offset)
        return at;
    // No name starts here: step over one character, both halves of a surrogate pair together, but
    // never over a line break.
    const QChar c = text.at(offset);
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') ? offset : offset + (c.isHighSurrogate() ? 2 : 1);
}

} // namespace rezurodizuvezuzozar::Lsp
