/*
 * Runs one configuration through a fixed sequence: limits and decoding, structure, the table, the
 * rules, then the elements that never count. Each stage feeds the next through a shared result and
 * a context of references to it, so the table has to be filled before the rules look at it. Text
 * that is refused or ill-formed stops after the first file rules, with an empty table and only
 * their findings. A lighter path stops at the structure and returns just the attribute names of
 * each entry.
 */
#include "checker.h"

#include <algorithm>

#include <QtCore/QTextCodec>

#include "addonbundle.h"
#include "context.h"
#include "document.h"
#include "formatrules.h"
#include "parserlimits.h"
#include "sink.h"
#include "textposition.h"

namespace rezurodizuvezuzozar {

namespace {

// The record as the library builds it, by the library's own rules and order.
void readEntry(const EntryElement &entry, HostIconLookup &icons, CheckResult *result)
{
    // Inserting again under the same name overwrites, so the last one written wins: a flag written
    // as "1" and then as "0" is kept as "0".
    QHash<QString, QString> known;
    for (const AttributeAt &attribute : entry.attributes) {
        if (attribute.rule)
            known.insert(attribute.name, attribute.value);
    }
    result->setByAuthor.insert(entry.tag, known.keys());
    VynOnlineFileInfoStruct &record = result->table[entry.tag];
    // Starts from a blank record, so an earlier entry with the same tag leaves none of its values
    // behind.
    record = VynOnlineFileInfoStruct();
    const OnlineFileFormat::IconLookup lookupIcon = [&icons](const QString &name) {
        return icons.verdict(name).hostPath;
    };
    // Goes through the format's attributes, not the entry's, so one that was not written is still
    // applied, with a null string.
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        OnlineFileFormat::applyAttribute(record, attribute, known.value(attribute.name), lookupIcon);

    const QString icoPath = known.value(QStringLiteral("icoPath"));
    result->iconNames.insert(entry.tag, icoPath);
    // An earlier entry with this tag may have left a file and a place here, which would outlive
    // the early return below when this one names no icon.
    result->iconFiles.remove(entry.tag);
    result->iconPlaces.remove(entry.tag);
    if (icoPath.isEmpty())
        return;
    const IconVerdict &icon = icons.verdict(icoPath);
    result->iconPlaces.insert(entry.tag, icon.where);
    // The place is kept however the lookup ended, but a file only when the record kept a path and
    // what was found is no folder.
    if (!record.icoPath.isEmpty() && !icon.found.isFolder) {
        result->iconFiles.insert(entry.tag, icon.found.path);
        result->iconProblems.insert(icon.found.path, icons.decodingProblem(icon.found.path));
    }
}

void collectUnseen(const DocumentStructure &document, const DiagnosticSink &sink, CheckResult *result)
{
    const auto line = [&sink](int offset) { return sink.position(offset).line; };
    for (const UnseenElement &element : document.unseen)
        result->unseen.append({element.tag, element.offset, element.reason});
    for (const EntryElement &entry : document.entries) {
        // Entries one level too deep, in an element the host takes for an entry.
        if (entry.attributes.isEmpty()) {
            for (const ElementAt &child : entry.children) {
                result->unseen.append({child.tag, child.offset,
                                       QStringLiteral("inside <%1>, which the host takes for an entry").arg(entry.tag)});
            }
        }
        if (entry.replacedBy >= 0) {
            // The nearest later duplicate is named, not the last: of three entries with one tag,
            // the first points to the second and the second to the third.
            const int later = line(document.entries.at(entry.replacedBy).offset);
            result->unseen.append({entry.tag, entry.offset,
                                   QStringLiteral("replaced whole by the later <%1> at line %2").arg(entry.tag).arg(later)});
        }
    }
    // With no entries at all, attributes on the container suggest that the level around the
    // entries was left out.
    if (result->table.isEmpty() && document.containerHasAttributes) {
        result->unseen.append({document.containerName, document.containerOffset,
                               QStringLiteral("taken by the host for the container of the entries, not for an entry")});
    }
    // The elements were gathered by reason, not by position. Being stable, the sort keeps that
    // gathering order for those on one line.
    std::stable_sort(result->unseen.begin(), result->unseen.end(),
                     [&sink](const UnseenEntry &a, const UnseenEntry &b) {
                         return sink.lines().lineOf(a.offset) < sink.lines().lineOf(b.offset);
                     });
}

} // namespace

CheckResult checkSource(const ConfigSource &source, const CheckOptions &options)
{
    CheckResult result;
    // Stands when the source is already marked too large: its bytes are then never decoded and the
    // text stays empty.
    ParserLimits::Verdict verdict = ParserLimits::Verdict::TooLarge;
    int refusalOffset = 0;
    // One decoding serves both the limits' verdict and every later look at the text.
    QString text;
    if (!source.tooLarge)
        verdict = ParserLimits::check(source.bytes, &text, &refusalOffset);
    result.encoding = encodingOf(source.bytes);
    DocumentStructure document;
    const bool accepted = verdict == ParserLimits::Verdict::Accepted;
    LineIndex lines(text);
    if (accepted)
        document = readStructure(text, lines);
    // A declaration that breaks the text is told, and fixed, in the text as it was saved.
    const bool shownAsSaved = accepted && !document.wellFormed && result.encoding.declarationBreaksText();
    // Swapping the text is possible only because an ill-formed document carries no offsets, just
    // the parser's message, line and column. The line index must follow the text, and the sink is
    // built after both are final.
    if (shownAsSaved) {
        text = result.encoding.startCodec->toUnicode(source.bytes);
        result.encoding.writingCodec = writingCodecFor(result.encoding.startCodec, source.bytes);
        lines = LineIndex(text);
    }
    result.text = text;
    result.lines = lines;

    DiagnosticSink sink(lines, options.ignoredRules);
    HostIconLookup icons(source.resPath, options.installRoot);
    // Owns the bundle until the check ends, whether it is the caller's or one read here, so the
    // reference below stays valid.
    const std::shared_ptr<const AddonBundle> held =
        options.bundle ? options.bundle : std::make_shared<const AddonBundle>(source.resPath);
    const AddonBundle &bundle = *held;
    CheckContext context{result.text, result.encoding, document, result.table, icons, bundle, source.resPath, sink};
    result.readByHost = FileRules::checkAccepted(context, verdict, refusalOffset) && FileRules::checkWellFormed(context);
    if (result.readByHost) {
        sink.addFileSuppressions(document.fileSuppressions);
        sink.addStrandedSuppressions(document.strandedSuppressions);
        // File order matters: a later duplicate must overwrite the earlier one's record.
        for (const EntryElement &entry : qAsConst(document.entries))
            readEntry(entry, icons, &result);
        FileRules::checkEncoding(context);
        BundleRules::check(context);
        StructureRules::check(context);
        for (int i = 0; i < document.entries.size(); ++i)
            EntryRules::check(context, i);
        EntryRules::checkSuffixes(context);
        collectUnseen(document, sink, &result);
    }
    result.diagnostics = sink.finish();
    return result;
}

SetMembers membersSetIn(const ConfigSource &source)
{
    QString text;
    int refusalOffset = 0;
    SetMembers members;
    // Refused or ill-formed input gives an empty set, the same answer as for a file without
    // entries.
    if (source.tooLarge || ParserLimits::check(source.bytes, &text, &refusalOffset) != ParserLimits::Verdict::Accepted)
        return members;
    const DocumentStructure document = readStructure(text, LineIndex(text));
    if (!document.wellFormed)
        return members;
    for (const EntryElement &entry : document.entries) {
        QStringList written;
        for (const AttributeAt &attribute : entry.attributes) {
            // Names unknown to the format are skipped, and a repeated name counts once.
            if (attribute.rule && !written.contains(attribute.name))
                written.append(attribute.name);
        }
        // Sorted so that two sources writing the same attributes in a different order give equal
        // lists.
        written.sort();
        members.insert(entry.tag, written);
    }
    return members;
}

CheckResult checkConfiguration(const QByteArray &content, const QString &resPath, const QString &installRoot,
                               const QStringList &ignoredRules)
{
    ConfigSource source;
    source.resPath = resPath;
    source.bytes = content;
    // A size equal to the limit still passes. The flag is set here because the check relies on it
    // and does not measure the bytes itself.
    source.tooLarge = content.size() > ParserLimits::kMaxFileSize;
    CheckOptions options;
    options.installRoot = installRoot;
    options.ignoredRules = ignoredRules;
    return checkSource(source, options);
}

} // namespace rezurodizuvezuzozar
