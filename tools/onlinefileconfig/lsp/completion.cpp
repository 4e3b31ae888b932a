/*
 * Answers a completion request by asking contextAt what markup the cursor stands in. The kind
 * found decides where the replaced word starts, and an Items object is made for that start. One of
 * the complete... helpers then adds its candidates to it, and list() turns them into the reply.
 * Kinds with nothing to offer still reply with a well-formed empty list.
 */
#include "completion.h"

#include <QtCore/QJsonArray>

#include "addonfiles.h"
#include "document.h"
#include "formatrules.h"
#include "markdown.h"
#include "markup.h"
#include "protocol.h"
#include "reports.h"
#include "rules.h"
#include "schemadocs.h"

namespace rezurodizuvezuzozar::Lsp {

using OnlineFileFormat::AttributeKind;

namespace {

// CompletionItemKind
constexpr int kProperty = 10;
constexpr int kValue = 12;
constexpr int kKeyword = 14;
constexpr int kFile = 17;

// Gathers the candidates of one reply. They share one replaced range, fixed by the start given
// here and the request's cursor, so the start has to be settled before the first add.
class Items
{
public:
    Items(const CompletionRequest &request, int replaceFrom) : m_request(request), m_from(replaceFrom) {}

    // An item that replaces what is typed from the start of the word up to the cursor.
    void add(const QString &label, int kind, const QString &detail, const QString &documentation = QString(),
             const QString &snippet = QString())
    {
        const PositionEncoding encoding = m_request.client.encoding;
        const Range range{m_request.text.positionAt(m_from, encoding), m_request.text.positionAt(m_request.offset, encoding)};
        // A client without snippet support gets the bare label, since it would insert the $1 and
        // $0 marks as literal text.
        const bool asSnippet = !snippet.isEmpty() && m_request.client.snippets;
        QJsonObject item{{QStringLiteral("label"), label},
                         {QStringLiteral("kind"), kind},
                         {QStringLiteral("detail"), detail},
                         {QStringLiteral("textEdit"),
                          QJsonObject{{QStringLiteral("range"), rangeJson(range)},
                                      {QStringLiteral("newText"), asSnippet ? snippet : label}}}};
        // 2 is the protocol's Snippet format; with the field left out, the new text is taken as
        // plain.
        if (asSnippet)
            item.insert(QStringLiteral("insertTextFormat"), 2);
        if (!documentation.isEmpty()) {
            MarkupText text(m_request.client.markdown);
            text.paragraph(text.prose(documentation));
            item.insert(QStringLiteral("documentation"), text.content());
        }
        m_items.append(item);
    }

    QJsonObject list() const
    {
        // Marked complete, so the client may narrow the list itself while the user types on,
        // without asking again.
        return QJsonObject{{QStringLiteral("isIncomplete"), false}, {QStringLiteral("items"), m_items}};
    }

private:
    // Held by reference: the request has to outlive this object.
    const CompletionRequest &m_request;
    int m_from;
    QJsonArray m_items;
};

void completeAttributeName(const MarkupContext &context, Items *items)
{
    // Null when the cursor is on no attribute. The loop below leaves this one out of the given
    // names, or the name being typed would drop out of its own suggestions. The comparison is by
    // address, so it relies on the pointer leading into context.tag.attributes.
    const AttributeSpan *typed = context.currentAttribute();
    QStringList given;
    for (const AttributeSpan &attribute : context.tag.attributes) {
        if (&attribute != typed)
            given.append(attribute.name);
    }
    // Renaming an attribute that has its value already: the name alone.
    const bool hasEquals = typed && typed->hasValue;
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes()) {
        if (given.contains(attribute.name))
            continue;
        // A flag's default is read through its member pointer from a freshly made struct, so the
        // text shown follows the struct's own initial values.
        QString detail = attribute.kind == AttributeKind::Flag
            ? QStringLiteral("flag, default %1").arg(OnlineFileFormat::flagText(VynOnlineFileInfoStruct().*attribute.flag))
            : attribute.kind == AttributeKind::IconFile ? QStringLiteral("icon file")
            : attribute.kind == AttributeKind::KeyValueList ? QStringLiteral("key=value list")
            : attribute.kind == AttributeKind::ResourcePath ? QStringLiteral("resource path")
                                                        : QStringLiteral("text");
        // The snippet puts the cursor between the quotes first and after the closing quote on the
        // next tab stop. With a value already there, a second ="" would be added behind the name,
        // hence the empty snippet.
        items->add(attribute.name, kProperty, detail, attributeDocumentation(attribute.name),
                   hasEquals ? QString() : attribute.name + QStringLiteral("=\"$1\"$0"));
    }
}

void completeValue(const AttributeSpan &attribute, const CompletionRequest &request, Items *items)
{
    // An attribute the format does not know has no kind to choose values by, so nothing is
    // offered.
    const OnlineFileFormat::Attribute *known = OnlineFileFormat::findAttribute(attribute.name);
    if (!known)
        return;
    switch (known->kind) {
    case AttributeKind::Flag:
        for (bool value : {true, false})
            items->add(OnlineFileFormat::flagText(value), kValue, QStringLiteral("read as %1").arg(OnlineFileFormat::flagText(value)));
        return;
    case AttributeKind::IconFile:
        for (const IconName &icon : iconNames(request.resPath, request.installRoot)) {
            items->add(icon.name, kFile,
                       icon.inInstallation ? QStringLiteral("in the host's installation") : QStringLiteral("in res"));
        }
        return;
    case AttributeKind::ResourcePath:
        for (const QString &path : bundleResourcePaths(request.bundle))
            items->add(path, kFile, QStringLiteral("in icon.rcc"));
        return;
    // Free text and key=value lists have no fixed set of values to suggest.
    case AttributeKind::Text:
    case AttributeKind::KeyValueList:
        break;
    }
}

// Rule ids after "onlinefileconfig-ignore:", but those the comment names already.
void completeRules(const MarkupContext &context, const CompletionRequest &request, int wordStart, Items *items)
{
    // Only the comment's own text is parsed, so the offsets in the names found count from
    // commentStart and have it added back below. With commentStart 40 and a name at 26, the name
    // starts at 66 in the document.
    const QString comment = request.text.text().mid(context.commentStart, context.commentEnd - context.commentStart);
    QStringList named;
    for (const Suppression::Name &name : suppressedRules(comment)) {
        const int start = context.commentStart + name.offset;
        // The id under the cursor does not count as named; otherwise it would vanish from the list
        // once typed in full.
        if (start != wordStart)
            named.append(name.rule);
    }
    for (const Rule &rule : Rules::all()) {
        const QString name = QLatin1String(rule.name);
        if (!named.contains(name))
            items->add(name, kKeyword, QLatin1String(severityName(rule.severity)) + QStringLiteral(": ") + QLatin1String(rule.summary),
                       QLatin1String(rule.explanation));
    }
}

bool isInDirective(const MarkupContext &context, const QString &text, int offset)
{
    static const QLatin1String directive("onlinefileconfig-ignore:");
    // The search does not stop at the comment's end. A match further on is turned down by the next
    // line, because it ends after the offset.
    const int at = int(text.indexOf(directive, context.commentStart));
    // The directive must come first in the comment, after white space at most, and end at or
    // before the offset. With commentStart 10 and one space, it runs from 11 to 35: offset 35
    // passes, 20 does not.
    return at >= 0 && at + int(directive.size()) <= offset && text.midRef(context.commentStart, at - context.commentStart).trimmed().isEmpty();
}

} // namespace

QJsonObject completion(const CompletionRequest &request)
{
    const QString &text = request.text.text();
    const MarkupContext context = contextAt(text, request.offset);
    switch (context.kind) {
    case MarkupContext::AttributeName: {
        const AttributeSpan *typed = context.currentAttribute();
        // With no attribute begun, the range is empty and the item is a pure insertion at the
        // cursor.
        Items items(request, typed ? typed->nameStart : request.offset);
        // Only tags at depth 3 take the entry attributes; at other depths the list stays empty.
        if (context.tag.depth == 3)
            completeAttributeName(context, &items);
        return items.list();
    }
    case MarkupContext::AttributeValue: {
        // Relies on this kind of context having a current attribute, as the pointer is not tested.
        const AttributeSpan &attribute = *context.currentAttribute();
        // The word is the whole value up to the cursor, not its last part: a typed "icons/ba" is
        // replaced as one by a full path.
        Items items(request, attribute.valueStart);
        if (context.tag.depth == 3)
            completeValue(attribute, request, &items);
        return items.list();
    }
    case MarkupContext::Comment: {
        int wordStart = request.offset;
        // Goes back to white space, a comma or a colon, so that in
        // "onlinefileconfig-ignore:one,tw" the word is "tw". Stopping at the colon also lets an id
        // follow the directive without a space. The bound at commentStart keeps the walk inside
        // the comment.
        while (wordStart > context.commentStart && !text.at(wordStart - 1).isSpace() && text.at(wordStart - 1) != QLatin1Char(',')
               && text.at(wordStart - 1) != QLatin1Char(':'))
            --wordStart;
        Items items(request, wordStart);
        // Tested at the word's start, not at the cursor, so a word that is still part of the
        // directive gets no rule ids.
        if (isInDirective(context, text, wordStart))
            completeRules(context, request, wordStart, &items);
        return items.list();
    }
    case MarkupContext::Text:
    case MarkupContext::TagName:
    case MarkupContext::OtherMarkup:
        break;
    }
    return Items(request, request.offset).list();
}

} // namespace rezurodizuvezuzozar::Lsp
