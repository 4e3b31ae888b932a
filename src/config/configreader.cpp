#include "configobject.h"

#include <QtCore/QCryptographicHash>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include "formatrules.h"
#include "parserlimits.h"
#include "regularfile.h"

using namespace rezurodizuvezuzozar;

namespace {

void readEntry(const QDomElement &element, VynOnlineFileInfoStruct &record,
               const OnlineFileFormat::IconLookup &lookupIcon)
{
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        OnlineFileFormat::applyAttribute(record, attribute, element.attribute(attribute.name),
                                         lookupIcon);
}

} // namespace

void rezUrodizUvezUzozar::readConfigFile()
{
    QByteArray content;
    if (!readRegularFile(configFilePath(resPath), ParserLimits::kMaxFileSize, &content))
        return;
    // To tell a change, not to authenticate: the author of the bytes gains nothing by a
    // collision, and the cheapest digest costs a load the least.
    const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Md5);
    if (digest == m_emptyVerdictDigest)
        return;
    readEntries(std::move(content));
    // Reached only when no exception left the reading: the empty table is the bytes' own.
    if (fileInfoMap.isEmpty())
        m_emptyVerdictDigest = digest;
}

void rezUrodizUvezUzozar::readEntries(QByteArray content)
{
    // The text that was judged is the text that is parsed: no encoding can tell them apart.
    QString text;
    if (ParserLimits::check(content, &text) != ParserLimits::Verdict::Accepted)
        return;
    content.clear();

    QDomDocument document;
    if (!document.setContent(text))
        return;
    text.clear();

    LookupCache lookups;
    const OnlineFileFormat::IconLookup lookupIcon = [this, &lookups](const QString &name) {
        return resolveResFile(name, &lookups);
    };
    const QDomNode container = document.documentElement().firstChild();
    for (QDomNode node = container.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        const QString tag = element.tagName();
        if (tag.isEmpty())
            continue;
        // Filled in place; a later entry with the same tag replaces the earlier one whole.
        VynOnlineFileInfoStruct &record = fileInfoMap[tag];
        record = VynOnlineFileInfoStruct();
        readEntry(element, record, lookupIcon);
    }
}
