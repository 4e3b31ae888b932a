#include "configobject.h"

#include <QtCore/QFile>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include "formatrules.h"
#include "parserlimits.h"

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
    QFile file(configFilePath(resPath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // One byte past the limit is enough to tell that a file is too large.
    const QByteArray content = file.read(ParserLimits::kMaxFileSize + 1);
    file.close();
    if (ParserLimits::check(content) != ParserLimits::Verdict::Accepted)
        return;

    QDomDocument document;
    if (!document.setContent(content))
        return;

    const OnlineFileFormat::IconLookup lookupIcon = [this](const QString &name) {
        return resolveResFile(name);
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
