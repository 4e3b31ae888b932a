// The table the host receives, through the four exports, and a table in one comparable line:
// for tests that hold the tool's reading against the library's.
#ifndef REZ_TESTS_LIBRARYTABLE_H
#define REZ_TESTS_LIBRARYTABLE_H

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>

#include "rezurodizuvezuzozar.h"
#include "tabletext.h"

namespace rezurodizuvezuzozar {

inline OnlineFileTable libraryTable(const QString &folder)
{
    InitOnlineFileConfig();
    SetResPath(folder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();
    return table;
}

inline QByteArray asJson(const OnlineFileTable &table)
{
    return QJsonDocument(tableAsJson(table)).toJson(QJsonDocument::Compact);
}

} // namespace rezurodizuvezuzozar

#endif // REZ_TESTS_LIBRARYTABLE_H
