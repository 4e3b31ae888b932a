#include "tabletext.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPair>
#include <QtCore/QVector>

#include "showntext.h"

namespace rezurodizuvezuzozar {

namespace {

using Record = VynOnlineFileInfoStruct;

const QVector<QPair<QLatin1String, QString Record::*>> &textMembers()
{
    static const QVector<QPair<QLatin1String, QString Record::*>> members = {
        {QLatin1String("suffix"), &Record::suffix},
        {QLatin1String("appType"), &Record::appType},
        {QLatin1String("reservedText"), &Record::reservedText},
        {QLatin1String("url"), &Record::url},
        {QLatin1String("openWidgetType"), &Record::openWidgetType},
        {QLatin1String("openCmd"), &Record::openCmd},
        {QLatin1String("icoPath"), &Record::icoPath},
        {QLatin1String("icoResPath"), &Record::icoResPath},
        {QLatin1String("svgPath"), &Record::svgPath},
        {QLatin1String("svg24Path"), &Record::svg24Path},
        {QLatin1String("svgIconName"), &Record::svgIconName},
        {QLatin1String("svgThumbIconName"), &Record::svgThumbIconName},
    };
    return members;
}

const QVector<QPair<QLatin1String, bool Record::*>> &flagMembers()
{
    static const QVector<QPair<QLatin1String, bool Record::*>> members = {
        {QLatin1String("isSupportConfig"), &Record::isSupportConfig},
        {QLatin1String("isSupportOpen"), &Record::isSupportOpen},
        {QLatin1String("isOnlineFile"), &Record::isOnlineFile},
        {QLatin1String("showFileSuffix"), &Record::showFileSuffix},
        {QLatin1String("isFullUrl"), &Record::isFullUrl},
        {QLatin1String("allowShare"), &Record::allowShare},
        {QLatin1String("allowCopy"), &Record::allowCopy},
        {QLatin1String("allowCut"), &Record::allowCut},
        {QLatin1String("allowCooperateEdit"), &Record::allowCooperateEdit},
        {QLatin1String("showDuplicateMenu"), &Record::showDuplicateMenu},
        {QLatin1String("showHistoryVersionMenu"), &Record::showHistoryVersionMenu},
        {QLatin1String("showTransferMenu"), &Record::showTransferMenu},
        {QLatin1String("showSendShareFolderMenu"), &Record::showSendShareFolderMenu},
    };
    return members;
}

const QVector<QPair<QLatin1String, QIcon Record::*>> &iconMembers()
{
    static const QVector<QPair<QLatin1String, QIcon Record::*>> members = {
        {QLatin1String("icon1"), &Record::icon1},
        {QLatin1String("icon2"), &Record::icon2},
        {QLatin1String("icon3"), &Record::icon3},
    };
    return members;
}

QString line(const QString &name, const QString &value, bool set = false)
{
    const QLatin1String indent(set ? "* " : "  ");
    if (value.isEmpty())
        return indent + name + QLatin1Char('\n');
    return indent + name.leftJustified(24) + QLatin1Char(' ') + value + QLatin1Char('\n');
}


QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString tableAsText(const OnlineFileTable &table, const SetMembers &setByAuthor)
{
    QString text;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        const Record &record = entry.value();
        const QStringList set = setByAuthor.value(entry.key());
        text += entry.key() + QLatin1Char('\n');
        for (const auto &member : textMembers())
            text += line(member.first, visibleValue(record.*member.second), set.contains(member.first));
        for (const auto &member : flagMembers())
            text += line(member.first, boolText(record.*member.second), set.contains(member.first));
        const bool paramsSet = set.contains(QLatin1String("extraParam"));
        if (record.extraParam.isEmpty())
            text += line(QStringLiteral("extraParam"), QString(), paramsSet);
        QString name = QStringLiteral("extraParam");
        for (auto pair = record.extraParam.cbegin(); pair != record.extraParam.cend(); ++pair) {
            text += line(name, visibleValue(pair.key()) + QLatin1String(" = ") + visibleValue(pair.value()), paramsSet);
            name.clear();
        }
        for (const auto &member : iconMembers())
            text += line(member.first, (record.*member.second).isNull() ? QStringLiteral("null")
                                                                       : QStringLiteral("set"));
        text += QLatin1Char('\n');
    }
    return text;
}

QJsonArray tableAsJson(const OnlineFileTable &table)
{
    QJsonArray entries;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        const Record &record = entry.value();
        // QJsonObject sorts its keys; fixed names keep the order stable from run to run.
        QJsonObject object;
        object.insert(QStringLiteral("tag"), entry.key());
        for (const auto &member : textMembers())
            object.insert(member.first, record.*member.second);
        for (const auto &member : flagMembers())
            object.insert(member.first, record.*member.second);
        QJsonObject pairs;
        for (auto pair = record.extraParam.cbegin(); pair != record.extraParam.cend(); ++pair)
            pairs.insert(pair.key(), pair.value());
        object.insert(QStringLiteral("extraParam"), pairs);
        for (const auto &member : iconMembers())
            object.insert(member.first, (record.*member.second).isNull() ? QStringLiteral("null")
                                                                        : QStringLiteral("set"));
        entries.append(object);
    }
    return entries;
}

} // namespace rezurodizuvezuzozar
