// How gtest shows Qt values and the record when a check fails: as text, not as bytes. Include
// it in every test that compares them, so that all see the same printers.
#ifndef REZ_TESTS_QTPRINTERS_H
#define REZ_TESTS_QTPRINTERS_H

#include <ostream>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "rezurodizuvezuzozar.h"

// Quoted, with quotes, backslashes and control characters escaped; other text as UTF-8.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);
void PrintTo(const QStringList &list, std::ostream *out);
// Every member, as one line of JSON with the names sorted.
void PrintTo(const VynOnlineFileInfoStruct &record, std::ostream *out);

template <typename Key, typename Value>
void PrintTo(const QMap<Key, Value> &map, std::ostream *out)
{
    *out << '{';
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        if (entry != map.cbegin())
            *out << ", ";
        PrintTo(entry.key(), out);
        *out << ": ";
        PrintTo(entry.value(), out);
    }
    *out << '}';
}

#endif // REZ_TESTS_QTPRINTERS_H
