/*
 * Builds the hover text for the place under the cursor. hover asks contextAt what the offset
 * stands on and passes attributes, tags and comments to attributeHover, tagHover and ruleHover;
 * where none of them answers, it falls back to the findings that cover the offset. Each of these
 * fills a MarkupText in the client's format, usually ends with addFindings, and returns through
 * hoverJson with the range described. The request's text, check and structure must belong to the
 * same contents, since offsets from one are used in the others.
 */
#include "hover.h"

#include <QtCore/QJsonObject>

#include "addonbundle.h"
#include "addonfiles.h"
#include "addonpaths.h"
#include "document.h"
#include "formatrules.h"
#include "iconlookup.h"
#include "markdown.h"
#include "markup.h"
#include "protocol.h"
#include "reports.h"
#include "rules.h"
#include "schemadocs.h"
#include "showntext.h"
#include "tabletext.h"
#include "xmlsyntax.h"

namespace rezurodizuvezuzozar::Lsp {

using OnlineFileFormat::AttributeKind;

namespace {

// A kind without a case here yields an empty string, which attributeHover would print as a gap
// between the name and the default; a new kind needs its words here and its branch in addReading.
const char *kindName(AttributeKind kind)
{
    switch (kind) {
    case AttributeKind::Text:
        return "text";
    case AttributeKind::ResourcePath:
        return "resource path, handed on as written";
    case AttributeKind::Flag:
        return "flag";
    case AttributeKind::IconFile:
        return "icon file";
    case AttributeKind::KeyValueList:
        return "key=value list";
    }
    return "";
}

// A flag's default is read through its member pointer from a freshly constructed
// VynOnlineFileInfoStruct, so the hover follows the struct's initial values and needs no second
// list of them. The other kinds have no value to show and are described in words.
QString defaultOf(const OnlineFileFormat::Attribute &attribute, const MarkupText &markup)
{
    if (attribute.kind == AttributeKind::Flag)
        return markup.code(OnlineFileFormat::flagText(VynOnlineFileInfoStruct().*attribute.flag));
    return attribute.kind == AttributeKind::KeyValueList ? QStringLiteral("no pairs") : QStringLiteral("empty");
}

// Tells whether the value already says what it means, so that flagReading can leave out its extra
// sentence. Words are compared in lower case but not trimmed: "TRUE" passes, while "false " with a
// trailing space does not.
bool readsAsWritten(const QString &value)
{
    const QString lower = value.toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("false") || value == QLatin1String("1")
        || value == QLatin1String("0");
}

// The value shown comes from flagFromText, the conversion itself, and is not judged here. "False"
// gets the reading alone; "no" or "false " also gets the sentence on what counts as false, because
// there the result may surprise.
QString flagReading(const OnlineFileFormat::Attribute &attribute, const QString &value, const MarkupText &markup)
{
    if (value.isEmpty())
        return QStringLiteral("Empty: the default, %1, stays.").arg(defaultOf(attribute, markup));
    const QString reading =
        QStringLiteral("The host reads %1 as %2.").arg(markup.code(visibleText(value)), markup.strong(OnlineFileFormat::flagText(OnlineFileFormat::flagFromText(value))));
    if (readsAsWritten(value))
        return reading;
    return reading + QStringLiteral(" Only %1 and %2, in any letter case and with no spaces, mean false.")
                         .arg(markup.code(QStringLiteral("0")), markup.code(QStringLiteral("false")));
}

// Follows the lookup's verdict in the order of its search: res first, then the installation. Found
// paths are shown as the lookup returns them, while for a failed search the folders tried are put
// together here from the folder and the value.
QString iconReading(const QString &value, const HoverRequest &request, const MarkupText &markup)
{
    if (value.isEmpty())
        return QStringLiteral("Empty: the entry has no icon file.");
    HostIconLookup lookup(request.resPath, request.installRoot);
    const IconVerdict &icon = lookup.verdict(value);
    const QString inRes = markup.code(visibleText(resFolder(request.resPath) + value));
    switch (icon.where) {
    case IconVerdict::InRes:
    case IconVerdict::InInstallation: {
        QString found = QStringLiteral("The host finds %1%2")
                            .arg(markup.code(icon.found.path),
                                 icon.where == IconVerdict::InRes ? QStringLiteral(" in res")
                                                                  : QStringLiteral(", in its own installation"));
        // Non-zero rules mean the match depends on how Windows compares names, so the text must
        // say so: the same value may find nothing on another system.
        if (icon.found.rules)
            found += QStringLiteral(", only by the Windows host's rules (%1)").arg(markup.prose(WindowsLookup::describe(icon.found.rules)));
        if (icon.found.isFolder)
            found += QStringLiteral(": a folder, from which no icon is drawn");
        return found + QLatin1Char('.');
    }
    case IconVerdict::Nowhere:
        return QStringLiteral("The host looks for %1, then for %2, and finds neither: its icoPath is empty.")
            .arg(inRes, markup.code(visibleText(installedResFolder(lookup.installRoot()) + value)));
    // Without an install folder the second half of the search cannot be made, so this case leaves
    // the switch for a message that says where the search stopped, not that the icon is missing.
    case IconVerdict::NotInResInstallationUnknown:
        break;
    }
    return QStringLiteral("The host looks for %1 and finds nothing; it looks in its install folder next, which "
                          "is not known here (the server's installRoot option names it).")
        .arg(inRes);
}

// The bundle is asked only about values that start with ":/". A missing resource is worded as a
// possibility and not as an error, since the bundle covers the add-on's own icon.rcc and not what
// the host brings along.
QString resourceReading(const QString &value, const HoverRequest &request, const MarkupText &markup)
{
    if (value.isEmpty())
        return QStringLiteral("Empty: the host gets an empty path.");
    const QString handed = QStringLiteral("Handed to the host as written, %1.").arg(markup.code(visibleText(value)));
    if (!value.startsWith(QLatin1String(":/")))
        return handed + QStringLiteral(" It is no resource path: those start with %1.").arg(markup.code(QStringLiteral(":/")));
    return handed
        + (request.bundle.contains(value)
               ? QStringLiteral(" It is in this add-on's icon.rcc.")
               : QStringLiteral(" It is not in this add-on's icon.rcc: the host may provide it."));
}

// For "a=1;b;;c=2=3" the list shows one pair, a = 1, and the closing sentence names b and c=2=3 as
// dropped; the empty part between the two semicolons is filtered out first. Values without any
// pair still get the count, "0 pairs.", and then the dropped parts.
void addPairs(const QString &value, MarkupText *markup)
{
    QStringList dropped;
    const QMap<QString, QString> pairs = OnlineFileFormat::splitKeyValueList(value, &dropped);
    dropped.removeAll(QString());  // ";;" and a trailing ";" drop nothing
    if (value.isEmpty()) {
        markup->paragraph(QStringLiteral("Empty: no pairs."));
        return;
    }
    markup->paragraph(QStringLiteral("The host splits it into %1 %2%3")
                          .arg(pairs.size())
                          .arg(pairs.size() == 1 ? QStringLiteral("pair") : QStringLiteral("pairs"))
                          .arg(pairs.isEmpty() ? QStringLiteral(".") : QStringLiteral(":")));
    QStringList items;
    // A QMap is walked in key order, so the bullets are sorted by key and need not follow the
    // order in the document.
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair)
        items.append(markup->code(visibleText(pair.key())) + QStringLiteral(" = ") + markup->code(visibleText(pair.value())));
    if (!items.isEmpty())
        markup->bullets(items);
    if (!dropped.isEmpty()) {
        QStringList parts;
        for (const QString &part : qAsConst(dropped))
            parts.append(markup->code(visibleText(part)));
        markup->paragraph(QStringLiteral("It drops %1: a part counts only with exactly one %2.")
                              .arg(parts.join(QStringLiteral(", ")), markup->code(QStringLiteral("="))));
    }
}

// Each kind but Text returns from its own case; Text breaks out to the code below the switch. The
// value must already be decoded from its XML spelling, as attributeHover does, because it is
// explained and looked up as it stands.
void addReading(const OnlineFileFormat::Attribute &attribute, const QString &value, const HoverRequest &request,
                MarkupText *markup)
{
    switch (attribute.kind) {
    case AttributeKind::Flag:
        markup->paragraph(flagReading(attribute, value, *markup));
        return;
    case AttributeKind::IconFile:
        markup->paragraph(iconReading(value, request, *markup));
        return;
    case AttributeKind::ResourcePath:
        markup->paragraph(resourceReading(value, request, *markup));
        return;
    case AttributeKind::KeyValueList:
        addPairs(value, markup);
        return;
    case AttributeKind::Text:
        break;
    }
    if (value.isEmpty())
        markup->paragraph(QStringLiteral("Empty: the default, empty, stays."));
    else
        markup->paragraph(QStringLiteral("The host takes %1 as written%2.")
                              .arg(markup->code(visibleText(value)), value == value.trimmed() ? QString()
                                                                                 : QStringLiteral(", spaces and all")));
}

// Why the host does not read this element as an entry, or nothing when it does.
QString unreadBecause(const StartTag &tag, const HoverRequest &request)
{
    // The order of the tests matters: an empty table explains the lack of a record for the whole
    // document, so it is told before any reason that concerns this element alone.
    if (request.check.result.table.isEmpty())
        return QStringLiteral("As the file stands, the host sees no entries in it.");
    // Depth counts the document element as 1 and its children as 2, so entries stand at 3. Passing
    // this test is not enough: an element at depth 3 can still be listed as unseen below.
    if (tag.depth != 3)
        return QStringLiteral("This element is no entry: the host reads only the elements inside the first child of "
                              "the document element.");
    // The check's unseen offsets and the result's unseen list run in parallel: the index found in
    // the first picks the reason in the second. Whoever fills them must keep the same order and
    // length.
    const int unseen = request.check.unseen.indexOf(tag.start);
    if (unseen >= 0)
        return QStringLiteral("The host never reads this element: %1.").arg(request.check.result.unseen.at(unseen).reason);
    return QString();
}

// A finding belongs to the range when it starts there, both ends included; its own end is not
// looked at. With from 20 and to 35, one that starts at 30 and ends at 90 is explained, one that
// starts at 10 and ends at 25 is not. Findings whose rule is not in the table are skipped, as
// there is no explanation to print.
void addFindings(int from, int to, const HoverRequest &request, MarkupText *markup)
{
    for (const Finding &finding : request.check.findings) {
        if (finding.offset < from || finding.offset > to)
            continue;
        const Rule *rule = Rules::find(finding.diagnostic.rule);
        if (!rule)
            continue;
        QString text = markup->strong(QLatin1String(rule->name)) + QStringLiteral(": ") + markup->prose(QLatin1String(rule->explanation));
        if (!request.documentation.isEmpty())
            text += QLatin1Char(' ') + markup->link(QStringLiteral("More"), ruleDocumentationAddress(request.documentation, *rule));
        markup->paragraph(text);
    }
}

QJsonObject hoverJson(const MarkupText &markup, int from, int to, const HoverRequest &request)
{
    const PositionEncoding encoding = request.client.encoding;
    return QJsonObject{{QStringLiteral("contents"), markup.content()},
                       {QStringLiteral("range"),
                        rangeJson({request.text.positionAt(from, encoding), request.text.positionAt(to, encoding)})}};
}

// The context must have a current attribute, since the pointer is dereferenced at once; hover
// tests that before calling. The name and the value give the same hover, with a range that covers
// both.
QJsonValue attributeHover(const MarkupContext &context, const HoverRequest &request)
{
    const AttributeSpan &span = *context.currentAttribute();
    MarkupText markup(request.client.markdown);
    const OnlineFileFormat::Attribute *attribute = OnlineFileFormat::findAttribute(span.name);
    if (!attribute) {
        markup.paragraph(markup.strong(span.name) + QStringLiteral(" is no attribute the host knows: it ignores it."));
    } else {
        markup.paragraph(markup.strong(span.name) + QStringLiteral(", ") + QLatin1String(kindName(attribute->kind))
                         + QStringLiteral(", default ") + defaultOf(*attribute, markup));
        const QString documentation = attributeDocumentation(span.name);
        if (!documentation.isEmpty())
            markup.paragraph(markup.prose(documentation));
        // The slice is cut from the source by offset and then passed through Xml::attributeValue,
        // so the readings work on the attribute's value and not on its raw spelling. A name with
        // no value behind it is read as empty.
        const QString value = span.hasValue
            ? Xml::attributeValue(QStringView(request.text.text()).mid(span.valueStart, span.valueEnd - span.valueStart))
            : QString();
        const QString unread = unreadBecause(context.tag, request);
        // Pairs are the host's only where it gets the entry at all.
        if (unread.isEmpty() || attribute->kind != AttributeKind::KeyValueList)
            addReading(*attribute, value, request, &markup);
        if (!unread.isEmpty())
            markup.paragraph(markup.prose(unread));
    }
    // With no value the range ends at the name. The same end bounds the findings, so what starts
    // anywhere from the name to the end of the value is explained here.
    const int end = span.hasValue ? span.valueEnd : span.nameEnd;
    addFindings(span.nameStart, end, request, &markup);
    return hoverJson(markup, span.nameStart, end, request);
}

// Matches only the exact offset of the element's '<'. Null means the structure has no entry there,
// and tagHover then prints no record.
const EntryElement *entryAt(const DocumentStructure &structure, int start)
{
    for (const EntryElement &entry : structure.entries) {
        if (entry.offset == start)
            return &entry;
    }
    return nullptr;
}

// On an entry's tag: the record the host gets from it, or why it gets none.
QJsonValue tagHover(const MarkupContext &context, const HoverRequest &request)
{
    const StartTag &tag = context.tag;
    MarkupText markup(request.client.markdown);
    const QString unread = unreadBecause(tag, request);
    const EntryElement *entry = entryAt(request.structure, tag.start);
    const CheckResult &result = request.check.result;
    // The reason for not being read comes first, because the table may hold a record under the
    // same tag that came from another element. The record is copied into a table of one entry so
    // that tableAsText prints this entry alone, with the marks taken from setByAuthor.
    if (!unread.isEmpty()) {
        markup.paragraph(markup.prose(unread));
    } else if (entry && result.table.contains(tag.name)) {
        // A replaced entry is unread above: this one is the entry the host keeps.
        OnlineFileTable record;
        record.insert(tag.name, result.table.value(tag.name));
        markup.paragraph(markup.prose(QStringLiteral("The record the host gets (\"*\": written here; the others "
                                                     "are the defaults):")));
        markup.paragraph(markup.verbatim(tableAsText(record, result.setByAuthor).trimmed()));
    }
    // The search starts at '<' so that findings placed on the element itself are caught, while the
    // range returned below starts one further on, at the name.
    addFindings(tag.start, tag.nameEnd, request, &markup);
    // An element that is read but has neither a record nor findings leaves the markup empty; null
    // then tells the client to show nothing.
    if (markup.isEmpty())
        return QJsonValue();
    return hoverJson(markup, tag.start + 1, tag.nameEnd, request);
}

// Name offsets count from the start of the comment and are shifted into the document: with the
// comment at 100 and a name of 16 characters at 12, the cursor hits from 112 to 128. Null when it
// stands on no name, which lets hover go on to the findings.
QJsonValue ruleHover(const MarkupContext &context, const HoverRequest &request)
{
    const QString comment = request.text.text().mid(context.commentStart, context.commentEnd - context.commentStart);
    for (const Suppression::Name &name : suppressedRules(comment)) {
        const int from = context.commentStart + name.offset;
        const int to = from + int(name.rule.size());
        if (request.offset < from || request.offset > to)
            continue;
        MarkupText markup(request.client.markdown);
        const Rule *rule = Rules::find(name.rule);
        if (!rule) {
            markup.paragraph(markup.strong(name.rule) + QStringLiteral(" is no rule of onlinefileconfig."));
        } else {
            markup.paragraph(markup.strong(name.rule) + QStringLiteral(" (") + QLatin1String(severityName(rule->severity))
                             + QStringLiteral("): ") + markup.prose(QLatin1String(rule->summary)));
            markup.paragraph(markup.prose(QLatin1String(rule->explanation)));
            if (!request.documentation.isEmpty())
                markup.paragraph(markup.link(QStringLiteral("Documentation"), ruleDocumentationAddress(request.documentation, *rule)));
        }
        return hoverJson(markup, from, to, request);
    }
    return QJsonValue();
}

} // namespace

// Attributes and tags return here whatever their handler answers, so a null from tagHover ends the
// hover. A comment goes on to the findings when the cursor is on no rule name.
QJsonValue hover(const HoverRequest &request)
{
    const MarkupContext context = contextAt(request.text.text(), request.offset);
    if ((context.kind == MarkupContext::AttributeName || context.kind == MarkupContext::AttributeValue)
        && context.currentAttribute())
        return attributeHover(context, request);
    if (context.kind == MarkupContext::TagName)
        return tagHover(context, request);
    if (context.kind == MarkupContext::Comment) {
        const QJsonValue onRule = ruleHover(context, request);
        if (!onRule.isNull())
            return onRule;
    }
    // Elsewhere, the rules that fire at this word.
    for (const Finding &finding : request.check.findings) {
        // The first finding that covers the offset decides the range. Passing its start as both
        // bounds makes addFindings explain each finding that starts at that point: with findings
        // at 40 to 45 and 40 to 60 and the cursor at 42, both are told and the range is 40 to 45.
        if (request.offset >= finding.offset && request.offset <= finding.end) {
            MarkupText markup(request.client.markdown);
            addFindings(finding.offset, finding.offset, request, &markup);
            return hoverJson(markup, finding.offset, finding.end, request);
        }
    }
    return QJsonValue();
}

} // namespace rezurodizuvezuzozar::Lsp
