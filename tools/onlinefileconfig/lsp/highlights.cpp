/*
 * Turns a cursor offset into the ranges of the entries that share the tag or suffix under it.
 * documentHighlights asks sharedAt for spans, and sharedAt walks the entries until the cursor lies
 * in one, then hands that tag or suffix to sameTag or sameSuffix. Spans stay plain text offsets
 * until the end, where they become positions in the client's encoding. No state is kept between
 * calls, so text and document must describe the same contents.
 */
#include "highlights.h"

#include <QtCore/QJsonObject>

#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

struct Span
{
    // Both ends count as inside, so a cursor just behind the last character still hits: a
    // two-letter tag whose '<' is at 10 spans 11 to 13, and offset 13 holds.
    int from = 0;
    int to = 0;
    bool holds(int offset) const { return offset >= from && offset <= to; }
};

Span tagNameOf(const EntryElement &entry)
{
    return {entry.offset + 1, entry.offset + 1 + int(entry.tag.size())};
}

// The suffix the host reads. Null when the value's place is unknown.
const AttributeAt *keptSuffix(const EntryElement &entry)
{
    const AttributeAt *suffix = entry.lastAttribute(QStringLiteral("suffix"));
    return suffix && suffix->valueOffset >= 0 ? suffix : nullptr;
}

Span valueOf(const AttributeAt &attribute)
{
    return {attribute.valueOffset, attribute.valueOffset + attribute.valueLength};
}

QVector<Span> sameTag(const DocumentStructure &document, const QString &tag)
{
    QVector<Span> spans;
    for (const EntryElement &entry : document.entries) {
        // Unlike suffixes, tags are compared with letter case, and replaced entries take part:
        // they are what the highlight has to show.
        if (entry.tag == tag)
            spans.append(tagNameOf(entry));
    }
    return spans;
}

// As duplicate-suffix compares them: among the entries the host keeps, letter case aside.
QVector<Span> sameSuffix(const DocumentStructure &document, const QString &suffix)
{
    QVector<Span> spans;
    for (const EntryElement &entry : document.entries) {
        const AttributeAt *kept = entry.replacedBy < 0 ? keptSuffix(entry) : nullptr;
        if (kept && kept->value.compare(suffix, Qt::CaseInsensitive) == 0)
            spans.append(valueOf(*kept));
    }
    return spans;
}

QVector<Span> sharedAt(const DocumentStructure &document, int offset)
{
    for (const EntryElement &entry : document.entries) {
        if (tagNameOf(entry).holds(offset))
            return sameTag(document, entry.tag);
        const AttributeAt *suffix = entry.replacedBy < 0 ? keptSuffix(entry) : nullptr;
        // An empty suffix is passed over, or the entries that leave it empty would be marked as
        // sharing one.
        if (suffix && !suffix->value.isEmpty() && valueOf(*suffix).holds(offset))
            return sameSuffix(document, suffix->value);
    }
    return {};
}

} // namespace

QJsonArray documentHighlights(const PositionMapper &text, const DocumentStructure &document, int offset,
                              PositionEncoding encoding)
{
    const QVector<Span> spans = sharedAt(document, offset);
    QJsonArray highlights;
    // Alone, a place shares nothing: it is not worth a mark.
    if (spans.size() < 2)
        return highlights;
    for (const Span &span : spans) {
        highlights.append(QJsonObject{
            {QStringLiteral("range"), rangeJson({text.positionAt(span.from, encoding), text.positionAt(span.to, encoding)})}});
    }
    return highlights;
}

} // namespace rezurodizuvezuzozar::Lsp
