// The members of VynOnlineFileInfoStruct, in declaration order: each one's name, which is also
// its attribute's, what it holds and how the reader fills it. The reader's rules are made from
// this list, and whatever shows a record to people walks it; it is all inline, so that a program
// that shows the table needs no more of the library than this header.
#ifndef REZ_CONFIG_RECORDMEMBERS_H
#define REZ_CONFIG_RECORDMEMBERS_H

#include <QtCore/QLatin1String>

#include "rezurodizuvezuzozar.h"

namespace rezurodizuvezuzozar::OnlineFileFormat {

enum class AttributeKind {
    Text,         // taken when non-empty
    ResourcePath, // a path in the resource system: stored as written, empty included
    Flag,         // converted to true or false when non-empty
    IconFile,     // looked up as a file when non-empty; the path found, or empty, is stored
    KeyValueList  // split into key/value pairs when non-empty
};

struct RecordMember
{
    using Record = VynOnlineFileInfoStruct;

    const char *name;
    // Where the reader applies the attribute among the others, from 0; -1 for the members the
    // library never fills (the host's own).
    int readOrder;
    AttributeKind kind;  // how the attribute is read, for those it reads
    // Exactly one of them is set: the member's type.
    QString Record::*text;
    bool Record::*flag;
    QMap<QString, QString> Record::*pairs;
    QIcon Record::*icon;

    QLatin1String latin1Name() const { return QLatin1String(name); }
    bool isRead() const { return readOrder >= 0; }
};

namespace RecordMembers {

using R = VynOnlineFileInfoStruct;
using K = AttributeKind;

constexpr RecordMember text(const char *name, QString R::*member, int order, K kind = K::Text)
{
    return {name, order, kind, member, nullptr, nullptr, nullptr};
}
constexpr RecordMember flag(const char *name, bool R::*member, int order)
{
    return {name, order, K::Flag, nullptr, member, nullptr, nullptr};
}
constexpr RecordMember icon(const char *name, QIcon R::*member)
{
    return {name, -1, K::Text, nullptr, nullptr, nullptr, member};
}

// The order the reader applies the attributes in is the file format's own (the order they were
// added to it), not the record's.
inline constexpr RecordMember kAll[] = {
    text("suffix", &R::suffix, 0),
    text("appType", &R::appType, 1),
    text("reservedText", &R::reservedText, -1),
    text("url", &R::url, 11),
    text("openWidgetType", &R::openWidgetType, 12),
    text("openCmd", &R::openCmd, 13),
    text("icoPath", &R::icoPath, 4, K::IconFile),
    text("icoResPath", &R::icoResPath, 5, K::ResourcePath),
    text("svgPath", &R::svgPath, 6, K::ResourcePath),
    text("svg24Path", &R::svg24Path, 7, K::ResourcePath),
    text("svgIconName", &R::svgIconName, 8),
    text("svgThumbIconName", &R::svgThumbIconName, 9),
    flag("isSupportConfig", &R::isSupportConfig, 3),
    flag("isSupportOpen", &R::isSupportOpen, 10),
    flag("isOnlineFile", &R::isOnlineFile, 2),
    flag("showFileSuffix", &R::showFileSuffix, 15),
    flag("isFullUrl", &R::isFullUrl, 14),
    flag("allowShare", &R::allowShare, 16),
    flag("allowCopy", &R::allowCopy, 18),
    flag("allowCut", &R::allowCut, 19),
    flag("allowCooperateEdit", &R::allowCooperateEdit, 20),
    flag("showDuplicateMenu", &R::showDuplicateMenu, 21),
    flag("showHistoryVersionMenu", &R::showHistoryVersionMenu, 17),
    flag("showTransferMenu", &R::showTransferMenu, 22),
    flag("showSendShareFolderMenu", &R::showSendShareFolderMenu, 23),
    {"extraParam", 24, K::KeyValueList, nullptr, nullptr, &R::extraParam, nullptr},
    icon("icon1", &R::icon1),
    icon("icon2", &R::icon2),
    icon("icon3", &R::icon3),
};

inline constexpr int kCount = int(sizeof(kAll) / sizeof(kAll[0]));

// The member of that exact name, or null.
inline const RecordMember *find(QLatin1String name)
{
    for (const RecordMember &member : kAll) {
        if (member.latin1Name() == name)
            return &member;
    }
    return nullptr;
}

} // namespace RecordMembers

// A flag as the table shows it, and as messages about flags name it.
inline QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace rezurodizuvezuzozar::OnlineFileFormat

#endif // REZ_CONFIG_RECORDMEMBERS_H
