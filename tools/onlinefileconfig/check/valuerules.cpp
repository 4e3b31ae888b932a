// The rules about values the host reads otherwise than they look: flags, spaces and
// extraParam's key=value list.
#include <QtCore/QHash>

#include "context.h"
#include "formatrules.h"
#include "wording.h"

namespace rezurodizuvezuzozar::ValueRules {

using Wording::quoted;
using Wording::visible;

namespace {

// The flag text the author plainly meant by one the host misreads, or an empty string.
QString meantFlag(const QString &value)
{
    const QString word = value.trimmed().toLower();
    static const QStringList plain = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"),
                                      QStringLiteral("0")};
    if (plain.contains(word))
        return value.trimmed();
    if (word == QLatin1String("no") || word == QLatin1String("off") || word == QLatin1String("n"))
        return QStringLiteral("false");
    if (word == QLatin1String("yes") || word == QLatin1String("on") || word == QLatin1String("y"))
        return QStringLiteral("true");
    return QString();
}

bool readsAsWritten(const QString &value)
{
    const QString lower = value.toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("false") || value == QLatin1String("1")
        || value == QLatin1String("0");
}

void checkPart(const CheckContext &context, const QString &prefix, const AttributeAt &attribute, int partStart,
               const QString &part, QHash<QString, QString> *seen)
{
    const QMap<QString, QString> pair = OnlineFileFormat::splitKeyValueList(part);
    const QString key = pair.firstKey();
    if (key != key.trimmed() || pair.first() != pair.first().trimmed()) {
        const QString meant = key.trimmed() + QLatin1Char('=') + pair.first().trimmed();
        const FixIt fix = context.valueFix(attribute, meant, partStart, part.size());
        context.sink.report(RuleId::SpacedPair, attribute.offset,
                            prefix + QStringLiteral("extraParam part %1 keeps the spaces around \"=\" and \";\": the "
                                                    "host's key is %2 and its value %3")
                                         .arg(quoted(visible(part)), quoted(visible(key)), quoted(visible(pair.first())))
                                + Wording::offering(fix),
                            fix);
    }
    if (seen->contains(key)) {
        context.sink.report(RuleId::RepeatedKey, attribute.offset,
                            prefix + QStringLiteral("extraParam key %1 is given again: %2 replaces %3")
                                         .arg(quoted(key), quoted(pair.first()), quoted(seen->value(key))));
    }
    seen->insert(key, pair.first());
}

} // namespace

void checkFlag(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    if (value.isEmpty()) {
        const VynOnlineFileInfoStruct defaults;
        const bool fallback = defaults.*OnlineFileFormat::findAttribute(attribute.name)->flag;
        context.sink.report(RuleId::EmptyFlag, attribute.offset,
                            written + QStringLiteral(" is empty: the default, %1, stays").arg(Wording::boolText(fallback)));
        return;
    }
    if (readsAsWritten(value))
        return;
    const QString meant = meantFlag(value);
    const FixIt fix = meant.isEmpty() ? FixIt() : context.valueFix(attribute, meant);
    context.sink.report(RuleId::FlagText, attribute.offset,
                        written
                            + QStringLiteral(" is read as %1: only \"0\" and \"false\" (in any case, with no spaces) "
                                             "mean false")
                                  .arg(Wording::boolText(OnlineFileFormat::flagFromText(value)))
                            + Wording::offering(fix),
                        fix);
}

void checkKeyValueList(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    QHash<QString, QString> seen;
    const QStringList parts = attribute.value.split(QLatin1Char(';'));
    int partStart = 0;
    for (int i = 0; i < parts.size(); partStart += parts.at(i++).size() + 1) {
        const QString &part = parts.at(i);
        QStringList dropped;
        OnlineFileFormat::splitKeyValueList(part, &dropped);
        if (dropped.isEmpty()) {
            checkPart(context, prefix, attribute, partStart, part, &seen);
            continue;
        }
        if (part.isEmpty() && i == parts.size() - 1)
            continue;  // a trailing ";"
        const int equals = part.count(QLatin1Char('='));
        context.sink.report(RuleId::DroppedPair, attribute.offset,
                            prefix + QStringLiteral("extraParam part %1 %2 and is dropped")
                                         .arg(quoted(part), part.isEmpty() ? QStringLiteral("is empty")
                                                            : equals == 0  ? QStringLiteral("has no \"=\"")
                                                                           : QStringLiteral("has %1 \"=\"").arg(equals)));
    }
}

void checkSpaces(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    if (value == value.trimmed())
        return;
    const FixIt fix = context.valueFix(attribute, value.trimmed());
    context.sink.report(RuleId::SurroundingSpaces, attribute.offset,
                        prefix + attribute.name + QLatin1Char('=') + quoted(value)
                            + QStringLiteral(" keeps its surrounding spaces: values are not trimmed")
                            + Wording::offering(fix),
                        fix);
}

} // namespace rezurodizuvezuzozar::ValueRules
