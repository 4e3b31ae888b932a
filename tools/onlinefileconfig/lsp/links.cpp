#include "links.h"

#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "iconlookup.h"
#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

QJsonArray documentLinks(const PositionMapper &text, const DocumentStructure &document, const QString &resPath,
                         const QString &installRoot, const ClientFeatures &client)
{
    QJsonArray links;
    HostIconLookup lookup(resPath, installRoot);
    for (const EntryElement &entry : document.entries) {
        // The host keeps the last icoPath an entry gives.
        const AttributeAt *written = nullptr;
        for (const AttributeAt &attribute : entry.attributes) {
            if (attribute.name == QLatin1String("icoPath"))
                written = &attribute;
        }
        if (!written || written->valueOffset < 0)
            continue;
        const IconVerdict &icon = lookup.verdict(written->value);
        if (!icon.isFound() || icon.found.isFolder)
            continue;
        const int valueEnd = written->valueOffset + written->valueLength;
        const Range range{text.positionAt(written->valueOffset, client.encoding),
                          text.positionAt(valueEnd, client.encoding)};
        QJsonObject link{{QStringLiteral("range"), rangeJson(range)},
                         {QStringLiteral("target"), QUrl::fromLocalFile(icon.found.path).toString(QUrl::FullyEncoded)}};
        if (client.linkTooltips) {
            link.insert(QStringLiteral("tooltip"), icon.where == IconVerdict::InRes
                                                       ? QStringLiteral("The icon file in res")
                                                       : QStringLiteral("The icon file in the host's installation"));
        }
        links.append(link);
    }
    return links;
}

} // namespace rezurodizuvezuzozar::Lsp
