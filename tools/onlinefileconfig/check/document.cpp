#include "document.h"

// QXmlSimpleReader is deprecated in Qt 5.15, but it is the parser QDomDocument runs: only it
// sees the file exactly as the library does.
#include <QtCore/qglobal.h>
QT_WARNING_DISABLE_DEPRECATED

#include <algorithm>

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtXml/QXmlDefaultHandler>
#include <QtXml/QXmlSimpleReader>

#include "formatrules.h"
#include "textposition.h"
#include "xmltokens.h"

namespace rezurodizuvezuzozar {

namespace {

// Follows the file with the parser the library uses (the DOM builds on this same reader, set up
// the same way), so the walk sees the nodes, values and order the host sees, and the parser's
// verdict is the DOM's: the DOM's own handler fails nowhere the reader does not. Its attribute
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
    // As QDomDocument::setContent reports it.
    bool fatalError(const QXmlParseException &exception) override
    {
        m_document->parseMessage = exception.message();
        m_document->parseLine = exception.lineNumber();
        m_document->parseColumn = exception.columnNumber();
        return false;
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
        while (at < m_text.size() && Xml::isSpace(m_text.at(at)))
            ++at;
        return at;
    }
    void readEntry(const QString &tag, const QXmlAttributes &attributes, int tagStart);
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
    // The parser delivers the attributes in the order written; a tag that reads otherwise than
    // the parser read it leaves them unlocated, at the tag.
    QVector<Xml::AttributeSpan> written;
    const Xml::Token startTag = Xml::tokenAt(m_text, tagStart, &written);
    // An entry that closes itself ends with its start tag; another, at its end tag.
    entry.end = startTag.selfClosing ? startTag.end : -1;
    const bool located = written.size() == attributes.count();
    entry.attributes.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i) {
        AttributeAt attribute;
        attribute.name = attributes.qName(i);
        attribute.value = attributes.value(i);
        attribute.rule = OnlineFileFormat::findAttribute(attribute.name);
        const Xml::AttributeSpan *place = located ? &written.at(i) : nullptr;
        attribute.located = place && place->hasValue
            && m_text.midRef(place->nameStart, place->nameEnd - place->nameStart) == attribute.name;
        attribute.offset = attribute.located ? place->nameStart : tagStart;
        if (attribute.located) {
            attribute.valueOffset = place->valueStart;
            attribute.valueLength = place->valueEnd - place->valueStart;
        }
        entry.attributes.append(attribute);
    }
    m_document->entries.append(entry);
}

bool Walker::endElement(const QString &, const QString &, const QString &)
{
    // The reader reports the end with its place after the end tag's name.
    if (m_depth == 3 && m_stage == Stage::InContainer && m_document->entries.last().end < 0)
        m_document->entries.last().end = Xml::tokenAt(m_text, lastIndexOf(QStringLiteral("</"), here())).end;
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
    reader.setErrorHandler(&walker);
    document.wellFormed = reader.parse(&source);
    if (!document.wellFormed) {
        // Of a text the host sees nothing of, only the parser's complaint.
        DocumentStructure refused;
        refused.parseMessage = document.parseMessage;
        refused.parseLine = document.parseLine;
        refused.parseColumn = document.parseColumn;
        return refused;
    }
    QHash<QString, int> later;
    for (int i = document.entries.size() - 1; i >= 0; --i) {
        EntryElement &entry = document.entries[i];
        entry.replacedBy = later.value(entry.tag, -1);
        later.insert(entry.tag, i);
    }
    return document;
}

} // namespace rezurodizuvezuzozar
