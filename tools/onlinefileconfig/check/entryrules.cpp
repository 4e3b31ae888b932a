// The rules about one entry: its tag against the others, its children and its attribute names.
#include <algorithm>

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

// The names come from the format's own table, so an attribute added there becomes a spelling
// candidate in checkUnknown with no change here.
QStringList attributeNames()
{
    QStringList names;
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        names.append(attribute.name);
    return names;
}

// Names are compared exactly, letter case included: an entry with "Suffix" does not count as
// having "suffix".
bool hasAttribute(const EntryElement &entry, const QString &name)
{
    return std::any_of(entry.attributes.cbegin(), entry.attributes.cend(),
                       [&name](const AttributeAt &attribute) { return attribute.name == name; });
}

// An entry's replacedBy is the index in document.entries of the one that takes its place, and a
// negative value means that the host keeps this entry.
void checkReplaced(const CheckContext &context, const QString &prefix, const EntryElement &entry)
{
    if (entry.replacedBy < 0)
        return;
    const EntryElement &later = context.document.entries.at(entry.replacedBy);
    // The result of report can be null, so the link to the later entry is added only once there is
    // a diagnostic to hold it.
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

// An entry without attributes gets one diagnostic for itself and one more for each element inside
// it: two children make three in all. With even one attribute the first is left out, and two
// children make two.
void checkChildren(const CheckContext &context, const EntryElement &entry)
{
    if (entry.children.isEmpty())
        return;
    // With no attributes of its own, it was meant to hold the entries inside it.
    const bool groups = entry.attributes.isEmpty();
    if (groups) {
        context.sink.report(RuleId::ContainerAsEntry, entry.offset,
                            QStringLiteral("<%1> holds elements and no attributes: the host takes it for an entry "
                                           "with every default and reads none of the elements inside it; put "
                                           "the entries directly in <%2>")
                                .arg(entry.tag, context.document.containerName));
    }
    for (const ElementAt &child : entry.children) {
        // The wording follows the case found above: inside a group the child was probably meant as
        // an entry, elsewhere it is merely ignored.
        context.sink.report(RuleId::EntryChild, child.offset,
                            groups ? QStringLiteral("<%1> inside <%2> is never read: the host takes <%2> for an "
                                                    "entry and reads entries' attributes only")
                                         .arg(child.tag, entry.tag)
                                   : QStringLiteral("<%1> inside an entry is ignored: entries take attributes only")
                                         .arg(child.tag));
    }
}

// XML forbids it, but the host's parser takes the last of them.
void checkRepeated(const CheckContext &context, const QString &prefix, const AttributeAt &attribute,
                   const AttributeAt &earlier)
{
    // All three texts go into one arg call, which fills the places in a single pass. In chained
    // calls, a value that itself holds "%3" would be taken for a place still to fill.
    Diagnostic *diagnostic = context.sink.report(
        RuleId::DuplicateAttribute, attribute.offset,
        prefix + QStringLiteral("attribute %1 is given again: the host takes this one, %2, and drops the earlier %3")
                     .arg(quoted(attribute.name), quoted(visible(attribute.value)), quoted(visible(earlier.value))));
    if (diagnostic)
        diagnostic->related.append(context.sink.relatedAt(earlier.offset, QStringLiteral("given before here")));
}

// A likely spelling is named in the message whenever there is one, but the fix that applies it has
// stricter conditions. If "suffix" is suggested for "sufix" in an entry that already has "suffix",
// the reader sees the suggestion and gets no fix.
void checkUnknown(const CheckContext &context, const QString &prefix, const EntryElement &entry,
                  const AttributeAt &attribute, int occurrences)
{
    // Built on the first call and kept, since the format's names are the same for every entry.
    static const NearestNames known(attributeNames());
    const QString suggestion = known.nearestTo(attribute.name);
    // Renamed to one the element has already, it would be given twice.
    const bool renames =
        !suggestion.isEmpty() && !hasAttribute(entry, suggestion) && occurrences == 1 && attribute.located;
    // The fix overwrites as many characters as the name has, starting at the attribute's offset,
    // so it is given only when the attribute is located. An unknown name that occurs twice gets no
    // fix either: renaming both would make a new duplicate.
    context.sink.report(RuleId::UnknownAttribute, attribute.offset,
                        prefix + QStringLiteral("unknown attribute %1 is ignored").arg(quoted(attribute.name))
                            + (suggestion.isEmpty() ? QString() : Wording::didYouMean(suggestion)),
                        renames ? context.sink.fixAt(attribute.offset, attribute.name.size(), suggestion) : FixIt());
}

// The caller passes only attributes that have a rule. The value goes through checkText first, then
// through what its kind asks for. Flags, key-value lists and icon files with a value end inside
// the switch; the other values fall through to the checks after it.
void checkValue(CheckContext &context, const QString &prefix, const OnlineFileFormat::Attribute &rule,
                const AttributeAt &attribute)
{
    // Flags and extraParam have rules of their own for line breaks and spaces in them.
    const bool structured = rule.kind == AttributeKind::Flag || rule.kind == AttributeKind::KeyValueList;
    if (ValueRules::checkText(context, prefix, attribute, !structured))
        return;  // one mistake, one diagnostic
    // There is no default, so a compiler that warns about unhandled enumerators will point here
    // when a kind is added.
    switch (rule.kind) {
    case AttributeKind::Flag:
        ValueRules::checkFlag(context, prefix, attribute);
        return;
    case AttributeKind::KeyValueList:
        ValueRules::checkKeyValueList(context, prefix, attribute);
        return;
    case AttributeKind::IconFile:
        // An empty icon value has no path to look up. It leaves the switch and gets the check for
        // spaces like plain text.
        if (!attribute.value.isEmpty()) {
            IconRules::checkIconPath(context, prefix, attribute);
            return;
        }
        break;
    case AttributeKind::Text:
    case AttributeKind::ResourcePath:
        break;
    }
    // Reached by text, resource paths and empty icon values. Nothing returns from here on, so a
    // resource path gets both this check and its path check.
    ValueRules::checkSpaces(context, prefix, attribute);
    // The two suffix checks are a chain: checkSuffix runs only when checkSuffixText returns false.
    if (attribute.name == QLatin1String("suffix") && !ValueRules::checkSuffixText(context, prefix, attribute))
        ValueRules::checkSuffix(context, prefix, attribute);
    if (!attribute.value.isEmpty() && rule.kind == AttributeKind::ResourcePath)
        IconRules::checkResourcePath(context, prefix, attribute);
}

} // namespace

// The index must be a valid one in document.entries. Names are checked first, then replacement and
// children, and values last. Values are checked for each occurrence of a repeated attribute,
// including those the host drops.
void check(CheckContext &context, int index)
{
    const EntryElement &entry = context.document.entries.at(index);
    // The sink learns here which entry the reports belong to and what that entry suppresses. It
    // must be matched by leaveEntry at the end, so an early return in between would leave the
    // entry open.
    context.sink.enterEntry(entry.tag, entry.suppression);
    const QString prefix = QStringLiteral("entry <%1>: ").arg(entry.tag);
    const QVector<AttributeAt> &attributes = entry.attributes;
    for (int i = 0; i < attributes.size(); ++i) {
        const AttributeAt &attribute = attributes.at(i);
        // Entries hold a few dozen attributes: comparing names beats hashing them.
        int earlier = i - 1;
        // The search runs backwards, so each repeat is paired with the nearest one before it: a
        // name at 0, 2 and 5 gives two diagnostics, 2 against 0 and 5 against 2. It ends at -1
        // when the name is new.
        while (earlier >= 0 && attributes.at(earlier).name != attribute.name)
            --earlier;
        if (earlier >= 0)
            checkRepeated(context, prefix, attribute, attributes.at(earlier));
        // A null rule marks a name the format does not have. The count includes this attribute
        // itself, so 1 means it is given once.
        if (!attribute.rule) {
            const int occurrences = int(std::count_if(attributes.cbegin(), attributes.cend(),
                [&attribute](const AttributeAt &other) { return other.name == attribute.name; }));
            checkUnknown(context, prefix, entry, attribute, occurrences);
        }
    }
    checkReplaced(context, prefix, entry);
    checkChildren(context, entry);
    for (const AttributeAt &attribute : attributes) {
        if (attribute.rule)
            checkValue(context, prefix, *attribute.rule, attribute);
    }
    context.sink.leaveEntry();
}

// Among the entries the host keeps, a suffix given again, letter case aside.
void checkSuffixes(const CheckContext &context)
{
    // Maps each lower-case suffix to the attribute that gave it first. The pointers lead into the
    // document, which must not change while this runs.
    QHash<QString, const AttributeAt *> first;
    for (const EntryElement &entry : context.document.entries) {
        // The last one counts, because that is the one the host takes when an attribute is
        // repeated.
        const AttributeAt *suffix = entry.lastAttribute(QStringLiteral("suffix"));
        // A replaced entry cannot clash, as the host never sees it, and entries without a suffix
        // do not clash with one another.
        if (entry.replacedBy >= 0 || !suffix || suffix->value.isEmpty())
            continue;
        const QString key = suffix->value.toLower();
        // For a key not yet stored, value gives a null pointer, which here means that the suffix
        // is new.
        const AttributeAt *earlier = first.value(key);
        if (!earlier) {
            // The first holder is never overwritten: with "TXT", "txt" and "Txt", the second and
            // the third are both reported against "TXT".
            first.insert(key, suffix);
            continue;
        }
        // The entry is opened just for this report, so that the suppression of the later entry,
        // where the diagnostic stands, is the one in force.
        context.sink.enterEntry(entry.tag, entry.suppression);
        Diagnostic *diagnostic = context.sink.report(
            RuleId::DuplicateSuffix, suffix->offset,
            QStringLiteral("entry <%1>: suffix %2 is given by an earlier entry too: the host cannot tell which "
                           "of the two a file is")
                .arg(entry.tag, quoted(suffix->value)));
        if (diagnostic)
            diagnostic->related.append(context.sink.relatedAt(earlier->offset, QStringLiteral("given here first")));
        context.sink.leaveEntry();
    }
}

} // namespace rezurodizuvezuzozar::EntryRules
