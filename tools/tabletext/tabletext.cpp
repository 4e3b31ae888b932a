/*
 * Turns the table into plain text or a JSON array by walking its entries in key order and, inside
 * each, the shared member list kAll. Each RecordMember carries pointers to members, and the first
 * non-null one of text, flag and icon decides how the field is read, with pairs as the fallback.
 * The text and JSON paths test them in the same order, so a new kind of member needs a branch in
 * both.
 */
#include "tabletext.h"

#include <QtCore/QJsonObject>

#include "recordmembers.h"
#include "showntext.h"

namespace rezurodizuvezuzozar {

namespace {

using Record = VynOnlineFileInfoStruct;
using OnlineFileFormat::RecordMember;

// The value starts at column 27, counting from 0: 2 for the mark, 24 for the padded name, 1 space.
// A longer name is not cut but pushes its value right. An empty value skips the padding, so no
// trailing spaces are left.
QString line(const QString &name, const QString &value, bool set = false)
{
    const QLatin1String indent(set ? "* " : "  ");
    if (value.isEmpty())
        return indent + name + QLatin1Char('\n');
    return indent + name.leftJustified(24) + QLatin1Char(' ') + value + QLatin1Char('\n');
}

QString iconText(const QIcon &icon)
{
    return icon.isNull() ? QStringLiteral("null") : QStringLiteral("set");
}

// The member's lines: one, or one per pair of extraParam.
QString memberLines(const Record &record, const RecordMember &member, bool set)
{
    const QString name = member.latin1Name();
    if (member.text)
        return line(name, visibleValue(record.*member.text), set);
    if (member.flag)
        return line(name, OnlineFileFormat::flagText(record.*member.flag), set);
    if (member.icon)
        return line(name, iconText(record.*member.icon));
    // Reached only when the other three pointers are null, so pairs must be set here: reading
    // through a null member pointer is undefined.
    const QMap<QString, QString> &pairs = record.*member.pairs;
    if (pairs.isEmpty())
        return line(name, QString(), set);
    QString lines;
    QString shownName = name;
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair) {
        lines += line(shownName, visibleValue(pair.key()) + QLatin1String(" = ") + visibleValue(pair.value()), set);
        // Later pairs get a blank name column, which keeps their values aligned under the first.
        shownName.clear();
    }
    return lines;
}

// Strings go in unescaped, unlike in the text form, so a reader gets the exact values back.
QJsonValue memberJson(const Record &record, const RecordMember &member)
{
    if (member.text)
        return record.*member.text;
    if (member.flag)
        return record.*member.flag;
    if (member.icon)
        return iconText(record.*member.icon);
    QJsonObject pairs;
    const QMap<QString, QString> &map = record.*member.pairs;
    for (auto pair = map.cbegin(); pair != map.cend(); ++pair)
        pairs.insert(pair.key(), pair.value());
    return pairs;
}

} // namespace

QString tableAsText(const OnlineFileTable &table, const SetMembers &setByAuthor)
{
    QString text;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        // A tag missing from setByAuthor yields an empty list, leaving its members unmarked.
        const QStringList set = setByAuthor.value(entry.key());
        text += entry.key() + QLatin1Char('\n');
        for (const RecordMember &member : OnlineFileFormat::RecordMembers::kAll)
            text += memberLines(entry.value(), member, set.contains(member.latin1Name()));
        text += QLatin1Char('\n');
    }
    return text;
}

QJsonArray tableAsJson(const OnlineFileTable &table)
{
    QJsonArray entries;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        // QJsonObject sorts its keys; fixed names keep the order stable from run to run.
        QJsonObject object;
        object.insert(QStringLiteral("tag"), entry.key());
        // Inserting an existing key replaces its value, so no member may be named "tag".
        for (const RecordMember &member : OnlineFileFormat::RecordMembers::kAll)
            object.insert(member.latin1Name(), memberJson(entry.value(), member));
        entries.append(object);
    }
    return entries;
}

} // namespace rezurodizuvezuzozar
