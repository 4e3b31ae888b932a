// The file-type table as people and programs read it: a text block per entry, or JSON.
#ifndef REZ_TOOLS_TABLETEXT_H
#define REZ_TOOLS_TABLETEXT_H

#include <QtCore/QChar>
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

// C0 controls (NUL, tab, line breaks...) and DEL: what no value shows as it stands.
bool isControl(QChar c);

enum class Tabs { Escaped, Kept };

// Text as it can be shown on a terminal or in a log line: line breaks, tabs (unless kept), the
// other control characters, NUL and DEL written as escapes ("\n", "\t", "\x00"), so that a value
// can neither break the output's lines nor make it binary.
QString visibleText(const QString &text, Tabs tabs = Tabs::Escaped);

// A value for one line of text: visibleText, and quoted when spaces start or end it, which would
// otherwise not be seen.
QString visibleValue(const QString &value);

// One block per entry, every member on a line of its own, flags as true/false, values as
// visibleValue shows them. Members in setByAuthor are marked with "*", the rest hold their
// defaults.
QString tableAsText(const OnlineFileTable &table, const SetMembers &setByAuthor = SetMembers());

// One object per entry in key order, with "tag" and every member (keys sorted by name, so the
// output is the same from run to run); extraParam as an object, icons as "null" or "set".
QJsonArray tableAsJson(const OnlineFileTable &table);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_TABLETEXT_H
