// The rules about a suffix the host takes whole although it holds more than one suffix, or
// characters no file name shows.
#include <QtCore/QRegularExpression>

#include "context.h"
#include "showntext.h"
#include "wording.h"

namespace rezurodizuvezuzozar::ValueRules {

using Wording::quoted;
using Wording::visible;

namespace {

// The value without its invisible format characters; the value itself when it holds none.
QString withoutInvisible(const QString &value, QStringList *names)
{
    QString kept;
    const QVector<uint> codePoints = value.toUcs4();
    for (const uint codePoint : codePoints) {
        if (isInvisible(codePoint)) {
            const QString name = QStringLiteral("U+%1").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper();
            if (!names->contains(name))
                names->append(name);
        } else {
            kept.append(QString::fromUcs4(&codePoint, 1));
        }
    }
    return kept;
}

bool checkList(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    // Names between separators; spaces around the whole value alone are another rule's.
    static const QRegularExpression separators(QStringLiteral("[\\s;,|]+"));
    const QString &value = attribute.value;
    const QStringList names = value.split(separators, Qt::SkipEmptyParts);
    if (names.size() < 2)
        return false;
    QStringList shown;
    for (const QString &name : names)
        shown.append(quoted(visible(name)));
    context.sink.report(RuleId::SuffixList, attribute.offset,
                        prefix + QStringLiteral("suffix=%1 is a list, but the host takes it whole for one suffix, "
                                                "which no file name ends with: no file of %2 is recognised; an "
                                                "entry takes one suffix, so give each an entry of its own")
                                     .arg(quoted(visible(value)), shown.join(QLatin1String(" or "))));
    return true;
}

bool checkInvisible(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    QStringList names;
    const QString kept = withoutInvisible(attribute.value, &names);
    if (names.isEmpty())
        return false;
    const FixIt fix = kept.isEmpty() ? FixIt() : context.valueFix(attribute, kept);
    context.sink.report(RuleId::InvisibleInSuffix, attribute.offset,
                        prefix + QStringLiteral("suffix=%1 holds %2, which %3 invisible but the host keeps: "
                                                "a file whose name ends in %4 does not match it")
                                     .arg(quoted(visible(attribute.value)), names.join(QLatin1String(", ")),
                                          names.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                                          quoted(QLatin1Char('.') + kept))
                            + Wording::offering(fix),
                        fix);
    return true;
}

} // namespace

bool checkSuffixText(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    // Invisible characters first: a zero-width space between two names reads as a list otherwise.
    return checkInvisible(context, prefix, attribute) || checkList(context, prefix, attribute);
}

} // namespace rezurodizuvezuzozar::ValueRules
