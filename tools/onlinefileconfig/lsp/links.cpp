#include "links.h"

#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "iconlookup.h"
#include "markup.h"
#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

QJsonArray documentLinks(const PositionMapper &text, const DocumentStructure &document, const QString &resPath,
                         const QString &installRoot, const ClientFeatures &client)
{
    QJsonArray links;
    HostIconLookup lookup(resPath, installRoot);
    for (const EntryElement &entry : document.entries) {
        // The host keeps the last icoPath an entry gives.
        const StartTag tag = readStartTag(text.text(), entry.offset);
        const AttributeSpan *written = nullptr;
        for (const AttributeSpan &attribute : tag.attributes) {
            if (attribute.name == QLatin1String("icoPath") && attribute.hasValue)
                written = &attribute;
        }
        if (!written)
            continue;
        const IconVerdict &icon = lookup.verdict(attributeValue(text.text().mid(written->valueStart, written->valueEnd - written->valueStart)));
        if (!icon.isFound() || icon.found.isFolder)
            continue;
        const Range range{text.positionAt(written->valueStart, client.encoding),
                          text.positionAt(written->valueEnd, client.encoding)};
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
