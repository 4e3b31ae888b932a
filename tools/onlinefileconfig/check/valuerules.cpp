// The rules about values the host reads otherwise than they look: references, control characters
// and bytes not valid in the file's encoding in any value; flags, spaces, suffixes and
// extraParam's key=value list.
#include <algorithm>

#include <QtCore/QHash>

#include "context.h"
#include "formatrules.h"
#include "showntext.h"
#include "wording.h"
#include "xmlsyntax.h"

namespace rezurodizuvezuzozar::ValueRules {

using Wording::quoted;
using Wording::visible;

namespace {

// The flag text the author plainly meant by one the host misreads, or an empty string.
QString meantFlag(const QString &value)
{
    // Trimming and lowering serve the comparison only. A plain flag word comes back trimmed but in
    // its own case, so " True " gives "True", while words such as "off" or "Yes" are turned into
    // "false" or "true". An empty result tells checkFlag() to offer no fix.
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

// Accepts the texts whose meaning is the same to a reader and to the host. Spaces are not forgiven
// here: "true " fails and goes on to be reported.
bool readsAsWritten(const QString &value)
{
    return value == QLatin1String("1") || value == QLatin1String("0")
        || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// Expects a part that splits into a key and a value, since firstKey() and first() need a non-empty
// map; checkKeyValueList() sends only parts from which nothing was dropped. partStart is the
// part's offset within the attribute's value.
void checkPart(const CheckContext &context, const QString &prefix, const AttributeAt &attribute, int partStart,
               const QString &part, QHash<QString, QString> *seen)
{
    const QMap<QString, QString> pair = OnlineFileFormat::splitKeyValueList(part);
    const QString key = pair.firstKey();
    // Key and value are tested apart so that spaces next to the "=" count too. For "a = 1" the key
    // is "a " and the value " 1", and the fix is "a=1". It replaces this part alone and leaves its
    // neighbours in the list untouched.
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
    // Keys are compared untrimmed, as the host sees them, so "a" and "a " are two keys and not a
    // repeat.
    if (seen->contains(key)) {
        context.sink.report(RuleId::RepeatedKey, attribute.offset,
                            prefix + QStringLiteral("extraParam key %1 is given again: %2 replaces %3")
                                         .arg(quoted(key), quoted(pair.first()), quoted(seen->value(key))));
    }
    // Storing the newest value makes a further repeat name the one it really replaces:
    // "a=1;a=2;a=3" reports 2 replacing 1, then 3 replacing 2.
    seen->insert(key, pair.first());
}

// Names one kind even when several are present, a line break before a tab. The last return is the
// fallback, so the caller must have found a control character first.
QString whatControls(const QString &value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return QStringLiteral("a line break");
    if (value.contains(QLatin1Char('\t')))
        return QStringLiteral("a tab");
    return QStringLiteral("a control character");
}

// The character an HTML author most likely meant by an entity XML does not know.
int htmlEntity(const QString &name)
{
    static const QHash<QString, int> entities = {
        {QStringLiteral("nbsp"), 160},   {QStringLiteral("copy"), 169},   {QStringLiteral("reg"), 174},
        {QStringLiteral("trade"), 8482}, {QStringLiteral("mdash"), 8212}, {QStringLiteral("ndash"), 8211},
        {QStringLiteral("hellip"), 8230}, {QStringLiteral("euro"), 8364}, {QStringLiteral("laquo"), 171},
        {QStringLiteral("raquo"), 187},  {QStringLiteral("deg"), 176},    {QStringLiteral("middot"), 183}};
    // Zero stands for an unknown name and makes the caller offer no fix. The lookup is
    // case-sensitive, as entity names are.
    return entities.value(name, 0);
}

// Works on the raw source text, because a dropped entity has left no trace in the parsed value. It
// reports nothing when the raw span can't be had.
void checkReferences(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    int start = 0;
    int length = 0;
    if (!context.rawValue(attribute, &start, &length))
        return;
    const QStringView raw = QStringView(context.text).mid(start, length);
    for (int at = 0; at < raw.size(); ++at) {
        if (raw[at] != QLatin1Char('&'))
            continue;
        const Xml::Reference reference = Xml::referenceAt(raw, at);
        if (reference.kind != Xml::Reference::Entity)
            continue;
        const int character = htmlEntity(reference.name.toString());
        // A numeric reference needs no declaration, so "&nbsp;" is replaced by "&#160;". The fix
        // covers only the reference, at its own place in the file.
        const FixIt fix = character
            ? context.sink.fixAt(start + at, reference.length, QStringLiteral("&#%1;").arg(character))
            : FixIt();
        const QString written = raw.mid(at, reference.length).toString();
        context.sink.report(RuleId::DroppedEntity, start + at,
                            prefix + QStringLiteral("%1 refers to the entity %2, which nothing declares: the host "
                                                    "drops it and reads %3")
                                         .arg(attribute.name, quoted(written), quoted(visible(attribute.value)))
                                + Wording::offering(fix),
                            fix);
        // The loop adds the last step itself: a reference of 6 units at 4 moves at to 9, and the
        // scan goes on at 10.
        at += reference.length - 1;
    }
}

} // namespace

// The result tells only whether a control character was reported. References and garbled bytes are
// reported on the way without changing it, and with controlsMatter false the result is false
// whatever the value holds.
bool checkText(const CheckContext &context, const QString &prefix, const AttributeAt &attribute, bool controlsMatter)
{
    // A negative offset means the value has no known place in the source. The search for "&"
    // spares values without one the closer scan.
    if (attribute.valueOffset >= 0 && context.text.midRef(attribute.valueOffset, attribute.valueLength).contains(QLatin1Char('&')))
        checkReferences(context, prefix, attribute);
    const QString &value = attribute.value;
    const auto written = [&] { return prefix + attribute.name + QLatin1Char('=') + quoted(visible(value)); };
    // U+FFFD alone proves nothing, since a file may contain that character validly; it counts only
    // when the file is known to have invalid bytes.
    if (context.encoding.hasInvalidBytes && value.contains(QChar(QChar::ReplacementCharacter))) {
        context.sink.report(RuleId::GarbledValue, attribute.offset,
                            written() + QStringLiteral(" holds bytes that are not valid %1, the file's encoding: "
                                                     "the host reads U+FFFD in their place")
                                          .arg(context.encoding.name()));
    }
    if (!controlsMatter || std::none_of(value.cbegin(), value.cend(), isControl))
        return false;
    context.sink.report(RuleId::ControlInValue, attribute.offset,
                        written() + QStringLiteral(" holds %1, which the host keeps in the value: write it on one "
                                                 "line, without control characters")
                                      .arg(whatControls(value)));
    return true;
}

// Reports a leading dot or a wildcard anywhere in the value; other suffixes pass in silence.
void checkSuffix(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    const bool dotted = value.startsWith(QLatin1Char('.'));
    const bool wildcard = value.contains(QLatin1Char('*')) || value.contains(QLatin1Char('?'));
    if (!dotted && !wildcard)
        return;
    QString bare = value;
    // Strips any mix of leading stars and dots, so "*.txt" and "..txt" both become "txt".
    while (bare.startsWith(QLatin1Char('*')) || bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    // A fix needs a plain remainder. "*.t?t" leaves "t?t" and "*." leaves nothing, so both are
    // reported without one.
    const bool plain = !bare.isEmpty() && !bare.contains(QLatin1Char('*')) && !bare.contains(QLatin1Char('?'));
    const FixIt fix = plain ? context.valueFix(attribute, bare) : FixIt();
    context.sink.report(RuleId::SuffixPattern, attribute.offset,
                        prefix + QStringLiteral("suffix=%1 %2: suffix is the bare suffix, and the host puts the "
                                                "dot before it itself, as in %3")
                                     .arg(quoted(value),
                                          wildcard ? QStringLiteral("holds a wildcard, which matches nothing")
                                                   : QStringLiteral("starts with a dot"),
                                          quoted(QLatin1String("Example.") + value))
                            + Wording::offering(fix),
                        fix);
}

// Needs an attribute whose rule is set and points to a flag member, as the empty case reads the
// default through it.
void checkFlag(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    const QString &value = attribute.value;
    if (readsAsWritten(value))
        return;
    const QString written = prefix + attribute.name + QLatin1Char('=') + quoted(value);
    if (value.isEmpty()) {
        // A default-constructed struct supplies the fallback, so the message follows the struct's
        // own initial values.
        const VynOnlineFileInfoStruct defaults;
        const bool fallback = defaults.*attribute.rule->flag;
        context.sink.report(RuleId::EmptyFlag, attribute.offset,
                            written + QStringLiteral(" is empty: the default, %1, stays").arg(OnlineFileFormat::flagText(fallback)));
        return;
    }
    const QString meant = meantFlag(value);
    // "off" gets the fix "false", while a word such as "maybe" is reported without a fix because
    // its meaning is open.
    const FixIt fix = meant.isEmpty() ? FixIt() : context.valueFix(attribute, meant);
    context.sink.report(RuleId::FlagText, attribute.offset,
                        written
                            + QStringLiteral(" is read as %1: only \"0\" and \"false\" (in any case, with no spaces) "
                                             "mean false")
                                  .arg(OnlineFileFormat::flagText(OnlineFileFormat::flagFromText(value)))
                            + Wording::offering(fix),
                        fix);
}

// Splits at ";" itself and passes the parts on one by one, so that each problem can be tied to its
// part. The seen table lives across the loop, which is how a repeated key is noticed.
void checkKeyValueList(const CheckContext &context, const QString &prefix, const AttributeAt &attribute)
{
    QHash<QString, QString> seen;
    const QStringList parts = attribute.value.split(QLatin1Char(';'));
    int partStart = 0;
    // The step in the loop header also runs on continue, so partStart stays right for skipped
    // parts. The extra 1 is the ";": in "a=1;b=2" the parts start at 0 and 4.
    for (int i = 0; i < parts.size(); partStart += parts.at(i++).size() + 1) {
        const QString &part = parts.at(i);
        QStringList dropped;
        OnlineFileFormat::splitKeyValueList(part, &dropped);
        if (dropped.isEmpty()) {
            checkPart(context, prefix, attribute, partStart, part, &seen);
            continue;
        }
        if (part.isEmpty())
            continue;  // ";;" or a trailing ";": the host drops nothing that was written
        // The count picks the reason shown: "abc" has no "=", and "a=b=c" has 2.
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
    // Only the ends matter here; a value such as "a b" passes.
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
