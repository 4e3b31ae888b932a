#include "parserlimits.h"

#include <array>
#include <cstring>
#include <vector>

#include <QtCore/QBuffer>
#include <QtCore/QStringView>
#include <QtCore/qalgorithms.h>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

#include "formatrules.h"
#include "xmlsyntax.h"

// QXmlInputSource is deprecated in Qt 5.15, but it is what QDomDocument reads through: only it
// decodes a file exactly as the parser sees it.
QT_WARNING_DISABLE_DEPRECATED
#include <QtXml/QXmlInputSource>

namespace rezurodizuvezuzozar::ParserLimits {

namespace {

using Xml::isSpace;

// The document element, the container, then the entries.
constexpr int kEntryDepth = 3;

// The characters that end an attribute's name as files write it: spaces and the controls below
// them, "=", the quotes and ">". No other character does, ASCII or not.
constexpr std::array<bool, 128> kEndsAName = [] {
    std::array<bool, 128> ends{};
    for (int unit = 0; unit <= ' '; ++unit)
        ends[size_t(unit)] = true;
    for (char unit : {'=', '"', '\'', '>'})
        ends[size_t(unit)] = true;
    return ends;
}();

bool endsAName(ushort unit)
{
    return unit < kEndsAName.size() && kEndsAName[unit];
}

// The reader's attributes by the length of their names: an entry's attributes are looked up
// here once each, so most are told apart by their length alone.
class AttributesByLength
{
public:
    AttributesByLength()
    {
        for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
            m_byLength[size_t(qMin(attribute.name.size(), kLongest))].push_back(&attribute);
    }

    const OnlineFileFormat::Attribute *find(QStringView name) const
    {
        if (name.size() >= kLongest)
            return nullptr;
        // Names of one length mostly differ in their first letter.
        for (const OnlineFileFormat::Attribute *attribute : m_byLength[size_t(name.size())]) {
            if (name.front() == attribute->name.front()
                && std::memcmp(name.data(), attribute->name.constData(),
                               size_t(name.size()) * sizeof(QChar)) == 0)
                return attribute;
        }
        return nullptr;
    }

private:
    static constexpr int kLongest = 32;
    std::array<std::vector<const OnlineFileFormat::Attribute *>, kLongest + 1> m_byLength;
};

const OnlineFileFormat::Attribute *entryAttribute(QStringView name)
{
    static const AttributesByLength attributes;
    return attributes.find(name);
}

// Walks the decoded text as the parser will: markup, quoted attribute values, comments, CDATA
// and processing instructions are told apart by the characters that open and close them. It
// may count more nodes than the DOM gets, never fewer.
class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text.constData()), m_size(text.size()) {}

    Verdict run(int *offset);

private:
    bool startsWith(int at, QLatin1String token) const
    {
        return at + token.size() <= m_size
            && QStringView(m_text + at, token.size()) == token;
    }

    // Position just past the next occurrence of token at or after from, or the end.
    int skipPast(int from, QLatin1String token) const
    {
        const int found = QStringView(m_text, m_size).indexOf(token, from);
        return found < 0 ? m_size : found + token.size();
    }

    // Position just past the '>' that closes a tag or declaration, quoted text skipped;
    // counts the quoted values on the way, one per attribute. Sets *sawBracket when an
    // unquoted '[' comes first.
    int skipMarkup(int from, int *quotedValues, bool *sawBracket) const
    {
        QChar quote;
        for (int at = from; at < m_size; ++at) {
            const QChar c = m_text[at];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
                ++*quotedValues;
            } else if (c == QLatin1Char('[') && sawBracket) {
                *sawBracket = true;
                return at;
            } else if (c == QLatin1Char('>')) {
                return at + 1;
            }
        }
        return m_size;
    }

    // The first of '>', '"' and '\'' at or after from, or the end. The first two lie far
    // apart and are looked for in bulk, and again only once the scan has passed where they
    // were last found; the quotes, a name's length apart, one by one up to them.
    int nextTagEndOrQuote(int from)
    {
        const int tagEnd = nextOf(QLatin1Char('>'), from, &m_nextTagEnd);
        const int apostrophe = nextOf(QLatin1Char('\''), from, &m_nextApostrophe);
        return indexOfUnit('"', from, qMin(tagEnd, apostrophe));
    }

    int nextOf(QLatin1Char c, int from, int *found) const
    {
        if (*found < from) {
            const int at = int(QStringView(m_text, m_size).indexOf(c, from));
            *found = at < 0 ? m_size : at;
        }
        return *found;
    }

    // The first unit at or after from and before end, else end: for the short distances
    // between the quotes of a value or of two values, where a call into Qt's search costs more
    // than the search.
    int indexOfUnit(ushort unit, int from, int end) const
    {
        const ushort *units = reinterpret_cast<const ushort *>(m_text);
        int at = from;
#if defined(__SSE2__)
        // Eight at a time while eight are left, as Qt's own search does.
        const __m128i wanted = _mm_set1_epi16(short(unit));
        for (; at + 8 <= end; at += 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
            const uint found = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted)));
            if (found)
                return at + int(qCountTrailingZeroBits(found) / 2);
        }
#endif
        while (at < end && units[at] != unit)
            ++at;
        return at;
    }

    bool isQuote(int at) const
    {
        return m_text[at] == QLatin1Char('"') || m_text[at] == QLatin1Char('\'');
    }

    int skipSpaces(int at) const
    {
        while (at < m_size && isSpace(m_text[at]))
            ++at;
        return at;
    }

    int plainAttribute(int from, QStringView *name) const;

    // The first character at or after from that ends a name, or the end.
    int endOfName(int from) const
    {
        const ushort *units = reinterpret_cast<const ushort *>(m_text);
        int at = from;
#if defined(__SSE2__)
        // Every character that ends a name lies at or below '>', and most in a name above it:
        // eight at a time, looking closer only at those below (and, compared as signed, at
        // those from U+8000 on).
        const __m128i aboveEnds = _mm_set1_epi16(short('>' + 1));
        for (; at + 8 <= m_size; at += 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
            uint candidates = uint(_mm_movemask_epi8(_mm_cmplt_epi16(eight, aboveEnds)));
            while (candidates) {
                const int index = int(qCountTrailingZeroBits(candidates) / 2);
                if (endsAName(units[at + index]))
                    return at + index;
                candidates &= ~(3u << (2 * index));
            }
        }
#endif
        while (at < m_size && !endsAName(units[at]))
            ++at;
        return at;
    }

    int skipEntryTag(int tag, int *quotedValues);
    QStringView attributeNameBefore(int from, int quote) const;
    void countForTheTable(QStringView name, int valueStart, int valueEnd);

    // Character data up to the next '<': an entity reference other than the predefined ones
    // becomes a node of its own and may split the text around it.
    int skipContent(int from)
    {
        bool hasText = false;
        int references = 0;
        int at = from;
        for (; at < m_size && m_text[at] != QLatin1Char('<'); ++at) {
            const QChar c = m_text[at];
            if (c == QLatin1Char('&') && !standsForACharacter(at))
                ++references;
            else if (!isSpace(c))
                hasText = true;
        }
        if (hasText || references)
            m_nodes += 2 * qint64(references) + 1;
        return at;
    }

    // Whether the "&" at ampersand starts a reference that the parser resolves into the text
    // around it; any "&#" counts, well-formed or not.
    bool standsForACharacter(int ampersand) const
    {
        return startsWith(ampersand + 1, QLatin1String("#"))
            || Xml::referenceAt(QStringView(m_text, m_size), ampersand).kind == Xml::Reference::Predefined;
    }

    Verdict countedVerdict() const
    {
        if (m_nodes > kMaxNodes)
            return Verdict::TooManyNodes;
        if (m_attributes > kMaxAttributes)
            return Verdict::TooManyAttributes;
        if (m_tableCharacters > kMaxTableCharacters || m_keyValueParts > kMaxKeyValueParts)
            return Verdict::TableTooLarge;
        return Verdict::Accepted;
    }

    const QChar *m_text;
    int m_size;
    qint64 m_nodes = 0;
    int m_attributes = 0;
    // Counted for every element at the depth of the entries: the table holds no more.
    qint64 m_tableCharacters = 0;
    qint64 m_keyValueParts = 0;
    // Where nextTagEndOrQuote() last found each of its characters; the scan only moves on.
    int m_nextTagEnd = -1;
    int m_nextApostrophe = -1;
};

// As skipMarkup() does for a start tag, and what the table keeps of the entry on the way: its
// tag, and of each attribute the reader applies, what its value leaves in the record. The raw
// text is counted: references only ever shorten it.
int Scanner::skipEntryTag(int tag, int *quotedValues)
{
    int at = tag + 1;
    while (at < m_size && !isSpace(m_text[at]) && m_text[at] != QLatin1Char('/')
           && m_text[at] != QLatin1Char('>'))
        ++at;
    m_tableCharacters += at - tag - 1;
    while (at < m_size) {
        QStringView name;
        const int plainQuote = plainAttribute(at, &name);
        if (plainQuote < 0) {
            const int quote = nextTagEndOrQuote(at);
            if (quote >= m_size)
                break;
            if (m_text[quote] == QLatin1Char('>'))
                return quote + 1;
            name = attributeNameBefore(at, quote);
            at = quote;
        } else {
            at = plainQuote;
        }
        ++*quotedValues;
        const int valueStart = at + 1;
        const int valueEnd = indexOfUnit(m_text[at].unicode(), valueStart, m_size);
        countForTheTable(name, valueStart, valueEnd);
        at = valueEnd + 1;
    }
    return m_size;
}

// The quote that opens the next value when what lies before it from from on is written the
// way files write it, spaces, a name, "=" (spaces around it allowed), and *name: the quote
// and the name that nextTagEndOrQuote() and attributeNameBefore() find, in one look at each
// character. Anything else gives -1, and is left to them.
int Scanner::plainAttribute(int from, QStringView *name) const
{
    const int nameStart = skipSpaces(from);
    const int nameEnd = endOfName(nameStart);
    if (nameEnd == nameStart)
        return -1;
    int at = skipSpaces(nameEnd);
    if (at >= m_size || m_text[at] != QLatin1Char('='))
        return -1;
    at = skipSpaces(at + 1);
    if (at >= m_size || !isQuote(at))
        return -1;
    *name = QStringView(m_text + nameStart, nameEnd - nameStart);
    return at;
}

// The name in "name = " before a quote, looking no further back than from.
QStringView Scanner::attributeNameBefore(int from, int quote) const
{
    int end = quote;
    while (end > from && isSpace(m_text[end - 1]))
        --end;
    if (end == from || m_text[end - 1] != QLatin1Char('='))
        return QStringView();
    --end;
    while (end > from && isSpace(m_text[end - 1]))
        --end;
    int start = end;
    // Letters first, which are above every space.
    for (;;) {
        while (start > from && m_text[start - 1].unicode() > ' ')
            --start;
        if (start == from || isSpace(m_text[start - 1]))
            break;
        --start;
    }
    return QStringView(m_text + start, end - start);
}

void Scanner::countForTheTable(QStringView name, int valueStart, int valueEnd)
{
    const OnlineFileFormat::Attribute *attribute = entryAttribute(name);
    const int length = valueEnd - valueStart;
    if (!attribute || length == 0)
        return;
    switch (attribute->kind) {
    case OnlineFileFormat::AttributeKind::Text:
    case OnlineFileFormat::AttributeKind::ResourcePath:
        m_tableCharacters += length;
        break;
    case OnlineFileFormat::AttributeKind::IconFile:
        m_tableCharacters += length + kIconFolderAllowance;
        break;
    case OnlineFileFormat::AttributeKind::KeyValueList:
        m_tableCharacters += length;
        // A part per ";", and one more per reference, which may stand for a ";".
        m_keyValueParts += 1;
        for (int at = valueStart; at < valueEnd; ++at) {
            if (m_text[at] == QLatin1Char(';') || m_text[at] == QLatin1Char('&'))
                ++m_keyValueParts;
        }
        break;
    case OnlineFileFormat::AttributeKind::Flag:
        break;
    }
}

Verdict Scanner::run(int *offset)
{
    int depth = 0;
    int at = 0;
    while (at < m_size) {
        *offset = at;
        at = skipContent(at);
        if (countedVerdict() != Verdict::Accepted)
            return countedVerdict();
        if (at >= m_size)
            break;
        const int tag = at;
        *offset = tag;
        int quotedValues = 0;
        if (startsWith(tag, QLatin1String("<!--"))) {
            ++m_nodes;
            at = skipPast(tag + 4, QLatin1String("-->"));
        } else if (startsWith(tag, QLatin1String("<![CDATA["))) {
            ++m_nodes;
            at = skipPast(tag + 9, QLatin1String("]]>"));
        } else if (startsWith(tag, QLatin1String("<?"))) {
            ++m_nodes;
            at = skipPast(tag + 2, QLatin1String("?>"));
        } else if (startsWith(tag, QLatin1String("<!"))) {
            bool internalSubset = false;
            at = skipMarkup(tag + 2, &quotedValues, &internalSubset);
            if (internalSubset)
                return Verdict::InternalSubset;
        } else if (startsWith(tag, QLatin1String("</"))) {
            --depth;
            at = skipMarkup(tag + 2, &quotedValues, nullptr);
        } else {
            ++m_nodes;
            at = depth + 1 == kEntryDepth ? skipEntryTag(tag, &quotedValues)
                                          : skipMarkup(tag + 1, &quotedValues, nullptr);
            m_attributes += quotedValues;
            const bool selfClosing = at >= 2 && m_text[at - 1] == QLatin1Char('>')
                && m_text[at - 2] == QLatin1Char('/');
            if (!selfClosing && ++depth > kMaxDepth)
                return Verdict::TooDeep;
        }
        if (countedVerdict() != Verdict::Accepted)
            return countedVerdict();
    }
    return Verdict::Accepted;
}

} // namespace

QString decode(const QByteArray &content)
{
    QBuffer buffer;
    buffer.setData(content);
    if (!buffer.open(QIODevice::ReadOnly))
        return QString();
    QXmlInputSource source(&buffer);
    QString text;
    text.reserve(content.size());
    // Chunk by chunk, as the reader pulls them: the input source settles on the declared
    // encoding within the first chunks, and the reader takes a chunk that decodes to nothing
    // as the end of the document.
    for (;;) {
        source.fetchData();
        const QString chunk = source.data();
        if (chunk.isEmpty())
            break;
        text += chunk;
    }
    return text;
}

Verdict check(const QByteArray &content, QString *text, int *offset)
{
    if (offset)
        *offset = 0;
    if (content.size() > kMaxFileSize)
        return Verdict::TooLarge;
    const QString decoded = decode(content);
    if (text)
        *text = decoded;
    return checkDecoded(decoded, offset);
}

Verdict checkDecoded(const QString &text, int *offset)
{
    int ignored = 0;
    int *where = offset ? offset : &ignored;
    *where = 0;
    if (text.size() > kMaxFileSize)
        return Verdict::TooLarge;
    return Scanner(text).run(where);
}

} // namespace rezurodizuvezuzozar::ParserLimits
