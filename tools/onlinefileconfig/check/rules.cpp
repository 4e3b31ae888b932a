/*
 * Joins the rule lists into one table, built on the first call of all() and shared by every
 * lookup. get() indexes it by id, while find() and nearestName() go by name. suggestionFor() turns
 * the nearest name into the tail of a message.
 */
#include "rules.h"

#include <algorithm>

#include "ruletable.h"
#include "spelling.h"

namespace rezurodizuvezuzozar::Rules {

namespace {

QVector<Rule> makeTable()
{
    // get() uses an id's value as an index, so moving a list or a row makes it return another
    // rule: RefusedFile is 0 and picks the first row of fileRules().
    return RuleTable::fileRules() + RuleTable::structureRules() + RuleTable::valueRules()
        + RuleTable::iconRules() + RuleTable::resourceRules() + RuleTable::suppressionRules();
}

} // namespace

const QVector<Rule> &all()
{
    static const QVector<Rule> table = makeTable();
    return table;
}

const Rule &get(RuleId id)
{
    // The table lists the rules in the order of their ids.
    return all().at(int(id));
}

// The pointer stays valid, since the table is static; the match is exact, letter case included.
const Rule *find(const QString &name)
{
    const QVector<Rule> &rules = all();
    const auto found = std::find_if(rules.cbegin(), rules.cend(),
                                    [&name](const Rule &rule) { return name == QLatin1String(rule.name); });
    return found == rules.cend() ? nullptr : &*found;
}

QString nearestName(const QString &name)
{
    QStringList names;
    for (const Rule &rule : all())
        names.append(QLatin1String(rule.name));
    return nearestOf(name, names);
}

QString suggestionFor(const QString &name)
{
    const QString nearest = nearestName(name);
    return nearest.isEmpty() ? QStringLiteral("; onlinefileconfig rules lists them")
                             : QStringLiteral("; did you mean \"%1\"?").arg(nearest);
}

} // namespace rezurodizuvezuzozar::Rules
