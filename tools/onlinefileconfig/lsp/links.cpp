/*
 * Collects the links of a document by walking its entries and, in each, the attributes that count.
 * An icoPath goes through the host's icon lookup, a resource path through the bundle to its source
 * file, and linkTo turns either into JSON with the value's range and a file URL. Values that lead
 * to no existing file are left without a link, so nothing in the editor points nowhere.
 */
#include "links.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "formatrules.h"
#include "iconlookup.h"
#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

QJsonObject linkTo(const PositionMapper &text, const AttributeAt &value, const QString &path, const QString &tooltip,
                   const ClientFeatures &client)
{
    const Range range{text.positionAt(value.valueOffset, client.encoding),
                      text.positionAt(value.valueOffset + value.valueLength, client.encoding)};
    QJsonObject link{{QStringLiteral("range"), rangeJson(range)},
                     {QStringLiteral("target"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}};
    // Sent only to clients that announce support for tooltips.
    if (client.linkTooltips)
        link.insert(QStringLiteral("tooltip"), tooltip);
    return link;
}

// The attributes whose value the host keeps: the last of each name.
QVector<const AttributeAt *> keptAttributes(const EntryElement &entry)
{
    // The pointers lead into entry.attributes and hold only while the entry is unchanged. A later
    // attribute takes over the slot of the earlier one: icoPath, suffix, icoPath gives the second
    // icoPath, then suffix. Values without a known place are skipped, since a link needs a range.
    QVector<const AttributeAt *> kept;
    for (const AttributeAt &attribute : entry.attributes) {
        if (attribute.valueOffset < 0)
            continue;
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [&attribute](const AttributeAt *earlier) { return earlier->name == attribute.name; });
        if (same != kept.end())
            *same = &attribute;
        else
            kept.append(&attribute);
    }
    return kept;
}

} // namespace

QJsonArray documentLinks(const PositionMapper &text, const DocumentStructure &document, const QString &resPath,
                         const QString &installRoot, const AddonBundle &bundle, const ClientFeatures &client)
{
    QJsonArray links;
    // One lookup serves the whole document, so the entries share its folders and whatever it has
    // already found.
    HostIconLookup lookup(resPath, installRoot);
    for (const EntryElement &entry : document.entries) {
        for (const AttributeAt *written : keptAttributes(entry)) {
            if (written->name == QLatin1String("icoPath")) {
                const IconVerdict &icon = lookup.verdict(written->value);
                // A folder can match the lookup, but it is no icon file to open.
                if (!icon.isFound() || icon.found.isFolder)
                    continue;
                links.append(linkTo(text, *written, icon.found.path,
                                    icon.where == IconVerdict::InRes ? QStringLiteral("The icon file in res")
                                                                     : QStringLiteral("The icon file in the host's installation"),
                                    client));
            } else if (written->rule && written->rule->kind == OnlineFileFormat::AttributeKind::ResourcePath) {
                // The bundle can name a source that is not on disk, so the path is tested as well;
                // an empty one means it knows no source for this value.
                const QString source = bundle.sourceFile(written->value);
                if (!source.isEmpty() && QFileInfo(source).isFile())
                    links.append(linkTo(text, *written, source, QStringLiteral("The file icon.qrc builds this resource from"),
                                        client));
            }
        }
    }
    return links;
}

} // namespace rezurodizuvezuzozar::Lsp
