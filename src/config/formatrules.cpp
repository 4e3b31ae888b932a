#include "formatrules.h"

#include <QtCore/QVariant>

namespace rezurodizuvezuzozar::OnlineFileFormat {

namespace {

using R = VynOnlineFileInfoStruct;

Attribute text(const QString &name, QString R::*member) { return {name, AttributeKind::Text, member, nullptr}; }
Attribute resourcePath(const QString &name, QString R::*member) { return {name, AttributeKind::ResourcePath, member, nullptr}; }
Attribute flag(const QString &name, bool R::*member) { return {name, AttributeKind::Flag, nullptr, member}; }

QVector<Attribute> makeEntryAttributes()
{
    // Names are built once: the reader looks each of them up in every entry.
    return {
        text(QStringLiteral("suffix"), &R::suffix),
        text(QStringLiteral("appType"), &R::appType),
        flag(QStringLiteral("isOnlineFile"), &R::isOnlineFile),
        flag(QStringLiteral("isSupportConfig"), &R::isSupportConfig),
        {QStringLiteral("icoPath"), AttributeKind::IconFile, &R::icoPath, nullptr},
        resourcePath(QStringLiteral("icoResPath"), &R::icoResPath),
        resourcePath(QStringLiteral("svgPath"), &R::svgPath),
        resourcePath(QStringLiteral("svg24Path"), &R::svg24Path),
        text(QStringLiteral("svgIconName"), &R::svgIconName),
        text(QStringLiteral("svgThumbIconName"), &R::svgThumbIconName),
        flag(QStringLiteral("isSupportOpen"), &R::isSupportOpen),
        text(QStringLiteral("url"), &R::url),
        text(QStringLiteral("openWidgetType"), &R::openWidgetType),
        text(QStringLiteral("openCmd"), &R::openCmd),
        flag(QStringLiteral("isFullUrl"), &R::isFullUrl),
        flag(QStringLiteral("showFileSuffix"), &R::showFileSuffix),
        flag(QStringLiteral("allowShare"), &R::allowShare),
        flag(QStringLiteral("showHistoryVersionMenu"), &R::showHistoryVersionMenu),
        flag(QStringLiteral("allowCopy"), &R::allowCopy),
        flag(QStringLiteral("allowCut"), &R::allowCut),
        flag(QStringLiteral("allowCooperateEdit"), &R::allowCooperateEdit),
        flag(QStringLiteral("showDuplicateMenu"), &R::showDuplicateMenu),
        flag(QStringLiteral("showTransferMenu"), &R::showTransferMenu),
        flag(QStringLiteral("showSendShareFolderMenu"), &R::showSendShareFolderMenu),
        {QStringLiteral("extraParam"), AttributeKind::KeyValueList, nullptr, nullptr},
    };
}

} // namespace

const QVector<Attribute> &entryAttributes()
{
    static const QVector<Attribute> attributes = makeEntryAttributes();
    return attributes;
}

const Attribute *findAttribute(const QString &name)
{
    for (const Attribute &attribute : entryAttributes()) {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

bool flagFromText(const QString &text)
{
    return QVariant(text).toBool();
}

QMap<QString, QString> splitKeyValueList(const QString &text, QStringList *droppedParts)
{
    QMap<QString, QString> pairs;
    const QLatin1Char equals('=');
    for (const QStringRef &part : text.splitRef(QLatin1Char(';'))) {
        const int first = part.indexOf(equals);
        if (first < 0 || part.indexOf(equals, first + 1) >= 0) {
            if (droppedParts)
                droppedParts->append(part.toString());
            continue;
        }
        pairs.insert(part.left(first).toString(), part.mid(first + 1).toString());
    }
    return pairs;
}

void applyAttribute(VynOnlineFileInfoStruct &record, const Attribute &attribute,
                    const QString &value, const IconLookup &lookupIcon)
{
    if (attribute.kind == AttributeKind::ResourcePath) {
        record.*attribute.text = value;
        return;
    }
    if (value.isEmpty())
        return;
    switch (attribute.kind) {
    case AttributeKind::Text:
        record.*attribute.text = value;
        break;
    case AttributeKind::Flag:
        record.*attribute.flag = flagFromText(value);
        break;
    case AttributeKind::IconFile:
        record.*attribute.text = lookupIcon(value);
        break;
    case AttributeKind::KeyValueList:
        record.extraParam = splitKeyValueList(value);
        break;
    case AttributeKind::ResourcePath:
        break;
    }
}

} // namespace rezurodizuvezuzozar::OnlineFileFormat
