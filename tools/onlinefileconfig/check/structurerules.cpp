// The rules about where the entries stand: the container the host takes, and what it never reads.
#include "context.h"
#include "wording.h"

namespace rezurodizuvezuzozar::StructureRules {

namespace {

// Swaps a leading "a " for "the ", so "a comment" becomes "the comment" in the middle of a
// sentence. Text with another start is kept whole after "the ".
QString theNode(const QString &what)
{
    return QLatin1String("the ") + (what.startsWith(QLatin1String("a ")) ? what.mid(2) : what);
}

// Call it only when isHidden() is true, as it reads hiddenBy without a check. The wording splits
// because the remedy differs: a comment that silences the checker has a proper place to go, while
// another node is to be moved down or removed.
QString whyHidden(const DocumentStructure &document)
{
    const DocumentStructure::Hiding &hiding = document.hiddenBy;
    // Without a next element there is no tag to show, so the message falls back to plain words.
    const QString container = hiding.nextElement.isEmpty() ? QStringLiteral("the container")
                                                           : QStringLiteral("<%1>").arg(hiding.nextElement);
    if (hiding.isSuppression) {
        return QStringLiteral("the host sees no entries: it takes the comment at line %1 for the container of the "
                              "entries; a comment that silences the checker goes before <%2> (for the file) or "
                              "inside %3 (for one entry)")
            .arg(hiding.line)
            .arg(document.documentName, container);
    }
    return QStringLiteral("the host sees no entries: it takes %1 at line %2 for the container of the entries and "
                          "looks no further; move it below %3 or remove it")
        .arg(theNode(hiding.what))
        .arg(hiding.line)
        .arg(container);
}

// Why the host finds no entries, in words.
QString whyNoEntries(const DocumentStructure &document)
{
    // The tests run from the outermost cause inward, and each relies on the earlier ones having
    // failed: something stands before the container, there is no child at all, the first child
    // looks like an entry. What remains for the last return is a container with nothing in it.
    if (document.isHidden())
        return whyHidden(document);
    if (document.containerName.isEmpty()) {
        return QStringLiteral("the host sees no entries: <%1> has no child element, and the host takes its first "
                              "child for the container of the entries; put the entries inside one, as "
                              "<%1><types>...</types></%1>")
            .arg(document.documentName);
    }
    // Attributes on the first child suggest an entry written straight under the document element.
    // For a document element r with first child e, the message shows e wrapped in types inside r.
    if (document.containerHasAttributes) {
        return QStringLiteral("the host sees no entries: it takes <%1> for the container of the entries, not for "
                              "an entry; wrap the entries in a container, as <%2><types><%1 .../></types></%2>")
            .arg(document.containerName, document.documentName);
    }
    return QStringLiteral("the host sees no entries: <%1>, the container, holds no entry elements")
        .arg(document.containerName);
}

// The container's attributes set nothing; namespace declarations are for XML tools alone.
void checkContainerAttributes(const CheckContext &context)
{
    const DocumentStructure &document = context.document;
    for (const AttributeAt &attribute : document.containerAttributes) {
        // The xmlns prefix test covers the plain declaration as well as prefixed ones such as
        // xmlns:xsi.
        if (attribute.name.startsWith(QLatin1String("xmlns")) || attribute.name.startsWith(QLatin1String("xsi:")))
            continue;
        // A non-null rule adds the advice to write the attribute on the entries. The four texts go
        // in with a single arg() call, so a value that contains "%4" is shown as it is and not
        // filled in.
        context.sink.report(RuleId::ContainerAttribute, attribute.offset,
                            QStringLiteral("<%1> is the container of the entries, and the host ignores its "
                                           "attributes: %2=%3 sets nothing%4")
                                .arg(document.containerName, attribute.name, Wording::quoted(Wording::visible(attribute.value)),
                                     attribute.rule ? QStringLiteral(", not even for the entries in it; write it on "
                                                                     "each entry that needs it")
                                                    : QString()));
    }
}

} // namespace

// An empty table changes three things: hidden entries and later containers are reported as
// consequences, the container's attributes are skipped, and a closing error at the document's
// offset tells why nothing was found.
void check(const CheckContext &context)
{
    const DocumentStructure &document = context.document;
    DiagnosticSink &sink = context.sink;
    // With no entries, the error names the root cause; what follows from it becomes notes.
    const bool noEntries = context.table.isEmpty();
    const auto report = [&sink, noEntries](RuleId rule, int offset, const QString &message) {
        if (noEntries)
            sink.reportConsequence(rule, offset, message);
        else
            sink.report(rule, offset, message);
    };
    if (document.isHidden()) {
        report(RuleId::HiddenEntries, document.hiddenBy.offset,
               QStringLiteral("%1 before the container is the first child of <%2>: the host looks no further and "
                              "sees no entries")
                   .arg(document.hiddenBy.what, document.documentName));
    }
    for (const ElementAt &container : document.laterContainers) {
        report(RuleId::IgnoredContainer, container.offset,
               QStringLiteral("<%1> is not the first child of <%2>: the host never reads it or its entries")
                   .arg(container.tag, document.documentName));
    }
    // Goes to the sink directly, so this finding is reported the same way whether or not the table
    // is empty.
    for (int offset : document.textAmongEntries) {
        sink.report(RuleId::TextAmongEntries, offset,
                    QStringLiteral("text among the entries of <%1> is ignored").arg(document.containerName));
    }
    // With no entries, the container may be an entry meant; the error says so.
    if (!noEntries)
        checkContainerAttributes(context);
    if (noEntries) {
        sink.report(RuleId::NoEntries, document.documentOffset,
                    whyNoEntries(document)
                        + QStringLiteral("; the host receives an empty table and reads the file again on every call"));
    }
}

} // namespace rezurodizuvezuzozar::StructureRules
