#include "formatrules.h"

#include <QtCore/QVariant>

namespace rezurodizuvezuzozar::OnlineFileFormat {

namespace {

QVector<Attribute> makeEntryAttributes()
{
    // Names are built once: the reader looks each of them up in every entry.
    QVector<Attribute> attributes;
    for (const RecordMember &member : RecordMembers::kAll) {
        if (!member.isRead())
            continue;
        if (attributes.size() <= member.readOrder)
            attributes.resize(member.readOrder + 1);
        attributes[member.readOrder] = {QString::fromLatin1(member.name), member.kind, member.text, member.flag};
    }
    return attributes;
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
    // QVariant lower-cases a copy of the text and compares it with "0" and "false". Plain
    // ASCII, nearly every file's, is told here without the copy; only ASCII letters lower-case
    // to ASCII ones there, so any other text goes QVariant's way.
    static const char kFalse[] = "false";
    const int size = text.size();
    const QChar *units = text.constData();
    bool isFalse = size == 1 ? units[0] == QLatin1Char('0') : size == 5;
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i].unicode();
        if (unit >= 0x80)
            return QVariant(text).toBool();
        if (size == 5 && (unit | 0x20) != ushort(kFalse[i]))
            isFalse = false;
    }
    return size != 0 && !isFalse;
}

QMap<QString, QString> splitKeyValueList(const QString &text, QStringList *droppedParts)
{
    QMap<QString, QString> pairs;
    // Parts are a few characters long: looked through here, not by a call into Qt's search.
    const QChar *units = text.constData();
    const int size = text.size();
    for (int start = 0;;) {
        int end = start;
        int equals = -1;
        bool severalEquals = false;
        for (; end < size && units[end] != QLatin1Char(';'); ++end) {
            if (units[end] != QLatin1Char('='))
                continue;
            if (equals >= 0)
                severalEquals = true;
            else
                equals = end;
        }
        if (equals < 0 || severalEquals) {
            if (droppedParts)
                droppedParts->append(QString(units + start, end - start));
        } else {
            pairs.insert(QString(units + start, equals - start), QString(units + equals + 1, end - equals - 1));
        }
        if (end == size)
            break;
        start = end + 1;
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
