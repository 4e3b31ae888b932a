#include "document.h"

// QXmlSimpleReader is deprecated in Qt 5.15, but it is the parser QDomDocument runs: only it
// sees the file exactly as the library does.
#include <QtCore/qglobal.h>
QT_WARNING_DISABLE_DEPRECATED

#include <algorithm>

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtXml/QDomDocument>
#include <QtXml/QXmlDefaultHandler>
#include <QtXml/QXmlSimpleReader>

#include "formatrules.h"
#include "textposition.h"

namespace rezurodizuvezuzozar {

namespace {

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// An attribute as written in a start tag: where its name and its value stand.
struct WrittenAttribute
{
    int nameStart;
    int nameLength;
    int valueStart;
    int valueLength;
};

// The attributes of the start tag opening at tagStart, in the order written, by a walk over its
// text up to the ">" that ends it outside quotes.
QVector<WrittenAttribute> writtenAttributes(const QString &text, int tagStart)
{
    QVector<WrittenAttribute> written;
    const int size = text.size();
    const QChar *data = text.constData();
    const auto endsName = [data](int at) {
        const QChar c = data[at];
        return isXmlSpace(c) || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/');
    };
    int at = tagStart + 1;
    while (at < size && !endsName(at))
        ++at;
    while (at < size) {
        while (at < size && (isXmlSpace(data[at]) || data[at] == QLatin1Char('/')))
            ++at;
        if (at >= size || data[at] == QLatin1Char('>'))
            break;
        const int nameStart = at;
        while (at < size && !endsName(at))
            ++at;
        if (at == nameStart)
            break;
        const int nameEnd = at;
        while (at < size && data[at] != QLatin1Char('"') && data[at] != QLatin1Char('\''))
            ++at;
        if (at >= size)
            break;
        const QChar quote = data[at++];
        const int valueStart = at;
        while (at < size && data[at] != quote)
            ++at;
        written.append({nameStart, nameEnd - nameStart, valueStart, at - valueStart});
        ++at;
    }
    return written;
}

// Where the start tag opening at tagStart ends: its ">", outside quotes.
int startTagEnd(const QString &text, int tagStart)
{
    QChar quote;
    for (int at = tagStart + 1; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return at;
        }
    }
    return int(text.size());
}

// Whether only spaces and tabs stand between from and to: the same line, nothing else on it.
bool onlyBlanksBetween(const QString &text, int from, int to)
{
    for (int at = from; at < to; ++at) {
        if (text.at(at) != QLatin1Char(' ') && text.at(at) != QLatin1Char('\t'))
            return false;
    }
    return from <= to;
}

// Follows the file with the parser the library uses (the DOM builds on this same reader, set up
// the same way), so the walk sees the nodes, values and order the host sees. Its attribute
// list is walked by index, which stays linear however many attributes an element has.
class Walker : public QXmlDefaultHandler
{
public:
    Walker(const QString &text, const LineIndex &lines, DocumentStructure *document)
        : m_text(text), m_lines(lines), m_document(document)
    {
    }

    void setDocumentLocator(QXmlLocator *locator) override { m_locator = locator; }
    bool startElement(const QString &, const QString &, const QString &name,
                      const QXmlAttributes &attributes) override;
    bool endElement(const QString &, const QString &, const QString &) override;
    bool characters(const QString &text) override;
    bool comment(const QString &text) override;
    bool processingInstruction(const QString &, const QString &) override
    {
        hideEntries(QStringLiteral("a processing instruction"), "<?");
        return true;
    }
    bool startCDATA() override
    {
        m_inCdata = true;
        return true;
    }
    bool endCDATA() override
    {
        m_inCdata = false;
        return true;
    }

private:
    enum class Stage { BeforeDocument, BeforeContainer, InContainer, AfterContainer, Hidden };

    int here() const { return m_lines.offsetOf(m_locator->lineNumber(), m_locator->columnNumber()); }
    int lastIndexOf(const QString &marker, int from) const
    {
        return std::max(0, int(m_text.lastIndexOf(marker, std::max(0, std::min(from, int(m_text.size()) - 1)))));
    }
    // Where the text after the markup ending at offset really starts.
    int textStartAfter(int offset) const
    {
        int at = offset + 1;
        while (at < m_text.size() && m_text.at(at).isSpace())
            ++at;
        return at;
    }
    void readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart);
    bool silencesLastEntry(const Suppression &suppression);
    QVector<AttributeAt> locatedAttributes(const QXmlAttributes &attributes, int tagStart) const;
    void hideEntries(const QString &what, const char *opening);
    void enterLaterContainer(const QString &name, int tagStart);

    const QString &m_text;
    const LineIndex &m_lines;
    DocumentStructure *m_document;
    QXmlLocator *m_locator = nullptr;
    Stage m_stage = Stage::BeforeDocument;
    int m_depth = 0;
    bool m_inCdata = false;
    bool m_nextCommentHides = false;
    Suppression m_pending;        // for the next entry
    int m_lastEntryTagEnd = -1;   // where the start tag of the last entry read ends
    QString m_unseenBecause;      // why the entries of the container being read never count
};

bool Walker::startElement(const QString &, const QString &, const QString &name,
                          const QXmlAttributes &attributes)
{
    ++m_depth;
    const int tagStart = lastIndexOf(QStringLiteral("<"), here());
    if (m_depth == 1) {
        m_document->documentName = name;
        m_document->documentOffset = tagStart;
        m_stage = Stage::BeforeContainer;
    } else if (m_depth == 2 && m_stage == Stage::BeforeContainer) {
        m_document->containerName = name;
        m_document->containerOffset = tagStart;
        m_document->containerHasAttributes = attributes.count() > 0;
        m_document->containerAttributes = locatedAttributes(attributes, tagStart);
        m_stage = Stage::InContainer;
    } else if (m_depth == 2) {
        enterLaterContainer(name, tagStart);
    } else if (m_depth == 3 && m_stage != Stage::InContainer) {
        m_document->unseen.append({name, tagStart, m_unseenBecause});
    } else if (m_depth == 3) {
        readEntry(name, attributes, tagStart);
    } else if (m_depth == 4 && m_stage == Stage::InContainer) {
        m_document->entries.last().children.append({name, tagStart});
    }
    return true;
}

void Walker::enterLaterContainer(const QString &name, int tagStart)
{
    DocumentStructure::Hiding &hiding = m_document->hiddenBy;
    if (m_stage == Stage::Hidden && hiding.nextElement.isEmpty())
        hiding.nextElement = name;
    m_unseenBecause = m_stage == Stage::Hidden
        ? QStringLiteral("in <%1>, which the host never reads: it took %2 at line %3 for the container")
              .arg(name, QLatin1String("the ") + hiding.what.mid(hiding.what.startsWith(QLatin1String("a ")) ? 2 : 0))
              .arg(hiding.line)
        : QStringLiteral("in <%1>, which is not the first child of <%2>: the host never reads it")
              .arg(name, m_document->documentName);
    m_document->laterContainers.append({name, tagStart});
}

void Walker::readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart)
{
    EntryElement entry;
    entry.tag = tag;
    entry.offset = tagStart;
    entry.suppression = m_pending;
    m_pending = Suppression();
    entry.attributes = locatedAttributes(attributes, tagStart);
    m_document->entries.append(entry);
    m_lastEntryTagEnd = startTagEnd(m_text, tagStart);
}

// A comment that follows an entry's start tag on the line where it ends silences that entry,
// as linters take a comment at the end of a line.
bool Walker::silencesLastEntry(const Suppression &suppression)
{
    const bool afterEntry = m_stage == Stage::InContainer && m_depth == 2
        && m_lastEntryTagEnd >= 0 && onlyBlanksBetween(m_text, m_lastEntryTagEnd + 1, suppression.offset);
    if (!afterEntry)
        return false;
    Suppression &silencing = m_document->entries.last().suppression;
    if (silencing.offset < 0)
        silencing.offset = suppression.offset;
    for (Suppression::Name name : suppression.rules) {
        name.onEntryLine = true;
        silencing.rules.append(name);
    }
    return true;
}

QVector<AttributeAt> Walker::locatedAttributes(const QXmlAttributes &attributes, int tagStart) const
{
    // The parser delivers the attributes in the order written; a tag that reads otherwise than
    // the parser read it leaves them unlocated, at the tag.
    const QVector<WrittenAttribute> written = writtenAttributes(m_text, tagStart);
    const bool inOrder = written.size() == attributes.count();
    QVector<AttributeAt> result;
    result.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i) {
        AttributeAt attribute;
        attribute.name = attributes.qName(i);
        attribute.value = attributes.value(i);
        attribute.rule = OnlineFileFormat::findAttribute(attribute.name);
        const WrittenAttribute *place = inOrder ? &written.at(i) : nullptr;
        attribute.located = place && m_text.midRef(place->nameStart, place->nameLength) == attribute.name;
        attribute.offset = attribute.located ? place->nameStart : tagStart;
        if (attribute.located) {
            attribute.valueOffset = place->valueStart;
            attribute.valueLength = place->valueLength;
        }
        result.append(attribute);
    }
    return result;
}

bool Walker::endElement(const QString &, const QString &, const QString &)
{
    if (--m_depth == 1 && m_stage == Stage::InContainer) {
        m_stage = Stage::AfterContainer;
        if (m_pending.offset >= 0)
            m_document->strandedSuppressions.append(m_pending);
        m_pending = Suppression();
    }
    return true;
}

bool Walker::comment(const QString &text)
{
    const QVector<Suppression::Name> rules = suppressedRules(text);
    if (!rules.isEmpty()) {
        Suppression suppression;
        suppression.offset = lastIndexOf(QStringLiteral("<!--"), here());
        for (Suppression::Name rule : rules) {
            rule.offset += suppression.offset + 4;
            suppression.rules.append(rule);
        }
        if (m_stage == Stage::BeforeDocument) {
            m_document->fileSuppressions.append(suppression);
            return true;
        }
        if (silencesLastEntry(suppression))
            return true;
        if (m_depth == 2 && m_stage == Stage::InContainer) {
            if (m_pending.offset >= 0)
                m_document->strandedSuppressions.append(m_pending);
            m_pending = suppression;
            return true;
        }
        if (m_depth == 1 && m_stage == Stage::BeforeContainer)
            m_nextCommentHides = true;
        else
            m_document->strandedSuppressions.append(suppression);
    }
    hideEntries(QStringLiteral("a comment"), "<!--");
    m_nextCommentHides = false;
    return true;
}

bool Walker::characters(const QString &text)
{
    // Text made of white space alone never reaches the document, unless it is CDATA.
    if (!m_inCdata && text.trimmed().isEmpty())
        return true;
    if (m_depth == 2 && m_stage == Stage::InContainer) {
        m_document->textAmongEntries.append(textStartAfter(lastIndexOf(QStringLiteral(">"), here())));
        return true;
    }
    if (m_inCdata)
        hideEntries(QStringLiteral("CDATA text"), "<![CDATA[");
    else
        hideEntries(QStringLiteral("text"), ">");
    return true;
}

// A node other than an element, before the container: the host takes it for the container.
void Walker::hideEntries(const QString &what, const char *opening)
{
    if (m_depth != 1 || m_stage != Stage::BeforeContainer)
        return;
    const QString marker = QString::fromLatin1(opening);
    int at = lastIndexOf(marker, here());
    if (marker == QLatin1String(">"))
        at = textStartAfter(at);
    DocumentStructure::Hiding &hiding = m_document->hiddenBy;
    hiding.what = what;
    hiding.offset = at;
    hiding.line = m_locator->lineNumber();
    hiding.isSuppression = m_nextCommentHides;
    m_stage = Stage::Hidden;
}

bool parse(const QString &text, DocumentStructure *document)
{
    QDomDocument dom;
    document->wellFormed =
        dom.setContent(text, &document->parseMessage, &document->parseLine, &document->parseColumn);
    return document->wellFormed;
}

} // namespace

QVector<Suppression::Name> suppressedRules(const QString &comment)
{
    static const QRegularExpression directive(QStringLiteral("^\\s*onlinefileconfig-ignore:"));
    static const QRegularExpression name(QStringLiteral("[^\\s,]+"));
    QVector<Suppression::Name> rules;
    const QRegularExpressionMatch opening = directive.match(comment);
    if (!opening.hasMatch())
        return rules;
    for (auto match = name.globalMatch(comment, opening.capturedEnd()); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        rules.append({next.captured(), int(next.capturedStart())});
    }
    return rules;
}

DocumentStructure readStructure(const QString &text, const LineIndex &lines)
{
    DocumentStructure document;
    if (!parse(text, &document))
        return document;
    QXmlInputSource source;
    source.setData(text);
    QXmlSimpleReader reader;
    // As QDomDocument::setContent sets it up when asked for no namespace processing.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    Walker walker(text, lines, &document);
    reader.setContentHandler(&walker);
    reader.setLexicalHandler(&walker);
    reader.parse(&source);
    QHash<QString, int> later;
    for (int i = document.entries.size() - 1; i >= 0; --i) {
        EntryElement &entry = document.entries[i];
        entry.replacedBy = later.value(entry.tag, -1);
        later.insert(entry.tag, i);
    }
    return document;
}

} // namespace rezurodizuvezuzozar
