#include "configobject.h"

#include <QtCore/QCryptographicHash>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include "addonpaths.h"
#include "formatrules.h"
#include "lookupcache.h"
#include "parserlimits.h"
#include "regularfile.h"

using namespace rezurodizuvezuzozar;

namespace {

// The first node the walk stores a record for, or a null node: only an element with a tag.
QDomNode firstEntry(QDomNode node)
{
    for (; !node.isNull(); node = node.nextSibling()) {
        if (!node.toElement().tagName().isEmpty())
            return node;
    }
    return QDomNode();
}

void readEntry(const QDomElement &element, VynOnlineFileInfoStruct &record,
               const OnlineFileFormat::IconLookup &lookupIcon)
{
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        OnlineFileFormat::applyAttribute(record, attribute, element.attribute(attribute.name),
                                         lookupIcon);
}

} // namespace

rezUrodizUvezUzozar::EmptyVerdict::EmptyVerdict(const QString &text)
    : m_size(text.size()), m_digest(digestOf(text))
{
}

bool rezUrodizUvezUzozar::EmptyVerdict::holdsFor(const QString &text) const
{
    // Only a text of the very size is worth a digest.
    return !m_digest.isEmpty() && text.size() == m_size && digestOf(text) == m_digest;
}

QByteArray rezUrodizUvezUzozar::EmptyVerdict::digestOf(const QString &text)
{
    // To tell a change, not to authenticate: the author of the bytes gains nothing by a
    // collision, and the cheapest digest costs a load the least.
    const QByteArray units = QByteArray::fromRawData(reinterpret_cast<const char *>(text.constData()),
                                                     text.size() * int(sizeof(QChar)));
    return QCryptographicHash::hash(units, QCryptographicHash::Md5);
}

void rezUrodizUvezUzozar::readConfigFile()
{
    QString text;
    {
        QByteArray content;
        if (!readRegularFile(configFilePath(resPath), ParserLimits::kMaxFileSize, &content))
            return;
        // The text that is judged is the text that is parsed: no encoding can tell them apart.
        // Judging and parsing see nothing else of the bytes, so the text stands for them.
        text = ParserLimits::decode(content);
    }
    if (m_emptyVerdict.holdsFor(text))
        return;
    if (!readEntries(text))
        // Reached only when no exception left the reading: the empty table is the text's own.
        m_emptyVerdict = EmptyVerdict(text);
}

bool rezUrodizUvezUzozar::readEntries(QString &text)
{
    if (ParserLimits::checkDecoded(text) != ParserLimits::Verdict::Accepted)
        return false;
    QDomDocument document;
    if (!document.setContent(text))
        return false;
    const QDomNode first = firstEntry(document.documentElement().firstChild().firstChild());
    if (first.isNull())
        return false;
    // Not needed for the verdict any more: the table grows where the text was.
    text.clear();

    LookupCache lookups;
    const OnlineFileFormat::IconLookup lookupIcon = [this, &lookups](const QString &name) {
        return resolveResFile(name, &lookups);
    };
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        const QString tag = element.tagName();
        if (tag.isEmpty())
            continue;
        // Filled in place; a later entry with the same tag replaces the earlier one whole.
        VynOnlineFileInfoStruct &record = *fileInfoMap.insert(tag, VynOnlineFileInfoStruct());
        readEntry(element, record, lookupIcon);
    }
    return true;
}
