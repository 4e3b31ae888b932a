// What a host draws of the table: for every entry, each record member that names an icon, as a
// QIcon made from the member's text (a file path or a ":/" resource path both do).
#ifndef REZ_ICONHOST_ICONCELLS_H
#define REZ_ICONHOST_ICONCELLS_H

#include <QtCore/QLatin1String>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QIcon>

#include "rezurodizuvezuzozar.h"

struct DrawableMember
{
    QLatin1String name;
    QString VynOnlineFileInfoStruct::*text;
};

// icoPath holds the path of the file the library found (empty when it found none); icoResPath,
// svgPath and svg24Path hold resource paths in the registered icon.rcc, as the entry wrote them.
// svgIconName and svgThumbIconName are names only, which the host resolves itself, and icon1 to
// icon3 are the host's: the library never fills them.
const QVector<DrawableMember> &drawableMembers();

struct IconCell
{
    QString entry;
    QLatin1String member;
    QString source;  // the member's text
    QIcon icon;      // null when the text is empty or names nothing Qt can decode
};

// Every drawable member of every entry, in the table's order, the empty ones too.
QVector<IconCell> iconCells(const QMap<QString, VynOnlineFileInfoStruct> &table);

// The sizes, in device-independent pixels, at which the icon host draws each icon.
const QVector<int> &iconSizes();

#endif // REZ_ICONHOST_ICONCELLS_H
