// The rules about one entry: its tag against the others, its children and its attribute names.
#include <QtCore/QHash>

#include "context.h"
#include "formatrules.h"
#include "spelling.h"
#include "wording.h"

namespace rezurodizuvezuzozar::EntryRules {

using OnlineFileFormat::AttributeKind;
using Wording::quoted;
using Wording::visible;

namespace {

QStringList attributeNames()
{
    QStringList names;
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        names.append(attribute.name);
    return names;
}

bool hasAttribute(const EntryElement &entry, const QString &name)
{
    return std::any_of(entry.attributes.cbegin(), entry.attributes.cend(),
                       [&name](const AttributeAt &attribute) { return attribute.name == name; });
}

void checkReplaced(const CheckContext &context, const QString &prefix, const EntryElement &entry)
{
    if (entry.replacedBy < 0)
        return;
    const EntryElement &later = context.document.entries.at(entry.replacedBy);
    Diagnostic *diagnostic = context.sink.report(
        RuleId::ReplacedEntry, entry.offset,
        prefix + QStringLiteral("replaced whole by the later <%1> at line %2: nothing of this one reaches the host")
                     .arg(entry.tag)
                     .arg(context.sink.position(later.offset).line));
    if (diagnostic) {
        diagnostic->related.append(context.sink.relatedAt(
            later.offset, QStringLiteral("this is the <%1> that the host keeps").arg(entry.tag)));
    }
}

void checkChild(const CheckContext &context, const EntryElement &entry)
{
    if (entry.firstChildOffset < 0)
        return;
    context.sink.report(RuleId::EntryChild, entry.firstChildOffset,
                        QStringLiteral("<%1> inside an entry is ignored: entries take attributes only")
                            .arg(entry.firstChild));
}

// XML forbids it, but the host's parser takes the last of them.
void checkRepeated(const CheckContext &context, const QString &prefix, const AttributeAt &attribute,
                   const AttributeAt &earlier)
{
    Diagnostic *diagnostic = context.sink.report(
        RuleId::DuplicateAttribute, attribute.offset,
        prefix + QStringLiteral("attribute %1 is given again: the host takes this one, %2, and drops the earlier %3")
                     .arg(quoted(attribute.name), quoted(visible(attribute.value)), quoted(visible(earlier.value))));
    if (diagnostic)
        diagnostic->related.append(context.sink.relatedAt(earlier.offset, QStringLiteral("given before here")));
}

void checkUnknown(const CheckContext &context, const QString &prefix, const EntryElement &entry,
                  const AttributeAt &attribute, int occurrences)
{
    static const QStringList known = attributeNames();
    const QString suggestion = nearestOf(attribute.name, known);
    // Renamed to one the element has already, it would be given twice.
    const bool renames =
        !suggestion.isEmpty() && !hasAttribute(entry, suggestion) && occurrences == 1 && attribute.located;
    context.sink.report(RuleId::UnknownAttribute, attribute.offset,
                        prefix + QStringLiteral("unknown attribute %1 is ignored").arg(quoted(attribute.name))
                            + (suggestion.isEmpty() ? QString() : Wording::didYouMean(suggestion)),
                        renames ? context.sink.fixAt(attribute.offset, attribute.name.size(), suggestion) : FixIt());
}

void checkValue(CheckContext &context, const QString &prefix, const OnlineFileFormat::Attribute &rule,
                const AttributeAt &attribute)
{
    switch (rule.kind) {
    case AttributeKind::Flag:
        ValueRules::checkFlag(context, prefix, attribute);
        return;
    case AttributeKind::KeyValueList:
        ValueRules::checkKeyValueList(context, prefix, attribute);
        return;
    case AttributeKind::IconFile:
        if (!attribute.value.isEmpty()) {
            IconRules::checkIconPath(context, prefix, attribute);
            return;
        }
        break;
    case AttributeKind::Text:
    case AttributeKind::Verbatim:
        break;
    }
    ValueRules::checkSpaces(context, prefix, attribute);
    static const QStringList resourcePaths = {QStringLiteral("icoResPath"), QStringLiteral("svgPath"),
                                              QStringLiteral("svg24Path")};
    if (!attribute.value.isEmpty() && resourcePaths.contains(attribute.name))
        IconRules::checkResourcePath(context, prefix, attribute);
}

} // namespace

void check(CheckContext &context, int index)
{
    const EntryElement &entry = context.document.entries.at(index);
    context.sink.enterEntry(entry.tag, entry.suppression);
    const QString prefix = QStringLiteral("entry <%1>: ").arg(entry.tag);
    QHash<QString, int> counts;
    for (const AttributeAt &attribute : entry.attributes)
        ++counts[attribute.name];
    QHash<QString, int> lastOf;
    for (int i = 0; i < entry.attributes.size(); ++i) {
        const AttributeAt &attribute = entry.attributes.at(i);
        const auto earlier = lastOf.constFind(attribute.name);
        if (earlier != lastOf.constEnd())
            checkRepeated(context, prefix, attribute, entry.attributes.at(earlier.value()));
        lastOf.insert(attribute.name, i);
        if (!OnlineFileFormat::findAttribute(attribute.name))
            checkUnknown(context, prefix, entry, attribute, counts.value(attribute.name));
    }
    checkReplaced(context, prefix, entry);
    checkChild(context, entry);
    for (const AttributeAt &attribute : entry.attributes) {
        if (const OnlineFileFormat::Attribute *rule = OnlineFileFormat::findAttribute(attribute.name))
            checkValue(context, prefix, *rule, attribute);
    }
    context.sink.leaveEntry();
}

} // namespace rezurodizuvezuzozar::EntryRules
