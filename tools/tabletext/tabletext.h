// The file-type table as people and programs read it: a text block per entry, or JSON.
#ifndef REZ_TOOLS_TABLETEXT_H
#define REZ_TOOLS_TABLETEXT_H

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "rezurodizuvezuzozar.h"

namespace rezurodizuvezuzozar {

using OnlineFileTable = QMap<QString, VynOnlineFileInfoStruct>;

// Per entry tag, the members whose attributes the author wrote.
using SetMembers = QHash<QString, QStringList>;

// One block per entry, every member on a line of its own, flags as true/false, values as
// visibleValue (showntext.h) shows them. Members in setByAuthor are marked with "*", the rest
// hold their defaults.
QString tableAsText(const OnlineFileTable &table, const SetMembers &setByAuthor = SetMembers());

// One object per entry in key order, with "tag" and every member (keys sorted by name, so the
// output is the same from run to run); extraParam as an object, icons as "null" or "set".
QJsonArray tableAsJson(const OnlineFileTable &table);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_TABLETEXT_H
