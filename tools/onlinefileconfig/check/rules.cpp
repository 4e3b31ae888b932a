#include "rules.h"

#include <algorithm>

#include "spelling.h"

namespace rezurodizuvezuzozar::Rules {

namespace {

constexpr Diagnostic::Severity kNote = Diagnostic::Note;
constexpr Diagnostic::Severity kWarning = Diagnostic::Warning;
constexpr Diagnostic::Severity kError = Diagnostic::Error;

// One entry in the usual container, for the examples.
#define REZ_ENTRY(entry) "<onlinefileconfig>\n  <types>\n    " entry "\n  </types>\n</onlinefileconfig>\n"

QVector<Rule> makeTable()
{
    return {
        {RuleId::RefusedFile, "refused-file", kError, false,
         "The host refuses the whole file before parsing it.",
         "Before the host parses the file it checks its size and shape: more than 16 MiB, elements "
         "nested deeper than 256 levels, a DOCTYPE with an internal subset (declarations between "
         "\"[\" and \"]\"), more than 200,000 nodes, more than 500,000 attributes, or entries that would "
         "make the table hold more than 12 Mi characters or 250,000 extraParam parts. A file over any "
         "of these limits is treated as unreadable: the host gets an empty table. Real files are a few "
         "kilobytes and three levels deep; remove the internal subset and write the values out instead "
         "of declaring entities.",
         {"<!DOCTYPE onlinefileconfig [<!ENTITY kind \"document\">]>\n"
          REZ_ENTRY("<doc appType=\"&kind;\"/>"), "", "", nullptr, 1, 1},
         {"<!DOCTYPE onlinefileconfig>\n" REZ_ENTRY("<doc appType=\"document\"/>")}},
        {RuleId::NotWellFormed, "not-well-formed", kError, true,
         "The file is not well-formed XML, so the host sees no entries.",
         "The host parses the file with Qt's XML parser, which stops at the first mistake; the host "
         "then gets an empty table. The message says what the parser found in plain words: a bare "
         "\"&\" (write \"&amp;\"), a closing tag that does not match the element it closes, \"--\" "
         "inside a comment, text before the XML declaration, or a file saved in UTF-16 or UTF-32 "
         "that declares another encoding.",
         {REZ_ENTRY("<doc url=\"https://example.com/?a=1&b=2\"/>"), "", "", nullptr, 3, 39},
         {REZ_ENTRY("<doc url=\"https://example.com/?a=1&amp;b=2\"/>")}},
        {RuleId::UnknownEncoding, "unknown-encoding", kWarning, false,
         "The declared encoding is unknown to the Qt that the Windows host runs.",
         "The Windows host's Qt has no ICU, so it knows fewer encodings than Qt on Linux. When the "
         "XML declaration names one it does not know, it reads the file as UTF-8 (or as its "
         "byte-order mark says), and every character outside ASCII comes out wrong. Save the file "
         "as UTF-8 and declare encoding=\"UTF-8\".",
         {"<?xml version=\"1.0\" encoding=\"ANSI\"?>\n" REZ_ENTRY("<doc/>"), "", "", nullptr, 1, 31},
         {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" REZ_ENTRY("<doc/>")}},
        {RuleId::InvalidBytes, "invalid-bytes", kWarning, false,
         "Some bytes are not valid in the file's encoding.",
         "Where bytes are not valid in the encoding the file is read in (the one its declaration names, "
         "else the one its byte-order mark or the width of its first character tells, else UTF-8), Qt puts U+FFFD, the "
         "replacement character, in their place, and that is what the host shows. This is most often "
         "a file saved in a legacy code page without a declaration: save it as UTF-8.",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xe9\"/>"), "", "",
          nullptr, 4, 22},
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xc3\xa9\"/>")}},
        {RuleId::NoEntries, "no-entries", kError, false,
         "The host finds no entries in the file.",
         "The host takes the first child node of the document element for the container of the "
         "entries and reads the elements inside it. When that first child is not an element, holds "
         "no elements, or is itself an entry with attributes, the host's table is empty, and the "
         "host reads the file again on every call. The message names the cause; the diagnostics of "
         "what follows from it are then notes.",
         {"<onlinefileconfig>\n  <doc suffix=\"cdoc\"/>\n</onlinefileconfig>\n", "", "", nullptr, 1, 1},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
        {RuleId::HiddenEntries, "hidden-entries", kWarning, false,
         "A comment, text or processing instruction comes before the container.",
         "The host takes the first child node of the document element for the container, whatever "
         "kind of node it is. A comment, a processing instruction or text before the container "
         "becomes that first child, and the entries after it are never read. Move it inside the "
         "container, or below it. A comment that silences the check goes before the document "
         "element (for the file) or inside the container (for one entry).",
         {"<onlinefileconfig>\n  <!-- file types -->\n  <types>\n    <doc/>\n  </types>\n</onlinefileconfig>\n",
          "", "", nullptr, 2, 3},
         {"<onlinefileconfig>\n  <types>\n    <!-- file types -->\n    <doc/>\n  </types>\n</onlinefileconfig>\n"}},
        {RuleId::IgnoredContainer, "ignored-container", kWarning, false,
         "An element after the container is never read, nor its entries.",
         "Only the first child of the document element holds entries for the host. A second "
         "container, and every entry in it, is ignored. Put all entries in one container.",
         {"<onlinefileconfig>\n  <types>\n    <doc/>\n  </types>\n  <more>\n    <sheet/>\n  </more>\n"
          "</onlinefileconfig>\n", "", "", nullptr, 5, 3},
         {REZ_ENTRY("<doc/>\n    <sheet/>")}},
        {RuleId::EntryChild, "entry-child", kWarning, false,
         "An element inside an entry is ignored.",
         "The host reads an entry's attributes only; elements inside it, and their contents, never "
         "reach the table. Write what they hold as attributes of the entry.",
         {REZ_ENTRY("<doc suffix=\"cdoc\"><icon path=\"/icons/doc.png\"/></doc>"), "", "", nullptr, 3, 24},
         {REZ_ENTRY("<doc suffix=\"cdoc\" icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
        {RuleId::ContainerAsEntry, "container-as-entry", kWarning, false,
         "An element that holds elements is taken for an entry.",
         "The host takes every element directly inside the container for an entry. One that groups "
         "other entries becomes an entry itself, with every member at its default, and the entries "
         "inside it are never read. Put the entries directly inside the container.",
         {REZ_ENTRY("<group>\n      <doc suffix=\"cdoc\"/>\n    </group>"), "", "", nullptr, 3, 5},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
        {RuleId::TextAmongEntries, "text-among-entries", kWarning, false,
         "Text between the entries is ignored.",
         "The host reads only the elements of the container; text between them is skipped. Text "
         "often means a value written outside its attribute, or markup that lost its \"<\". Put "
         "notes in comments.",
         {"<onlinefileconfig>\n  <types>\n    cdoc\n    <doc/>\n  </types>\n</onlinefileconfig>\n", "", "",
          nullptr, 3, 5},
         {"<onlinefileconfig>\n  <types>\n    <!-- cdoc -->\n    <doc/>\n  </types>\n</onlinefileconfig>\n"}},
        {RuleId::ReplacedEntry, "replaced-entry", kWarning, false,
         "A later entry with the same tag replaces this one whole.",
         "The host's table is keyed by the entry's tag. A later entry with the same tag replaces the "
         "earlier one entirely: none of the earlier one's attributes survive, not even those the "
         "later one leaves out. Give each entry a tag of its own, or merge the two.",
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>\n    <doc appType=\"document\"/>"), "", "", nullptr, 3, 5},
         {REZ_ENTRY("<doc suffix=\"cdoc\" appType=\"document\"/>")}},
        {RuleId::DuplicateSuffix, "duplicate-suffix", kWarning, false,
         "Two entries give the same suffix.",
         "The host finds an online file's type by its suffix. Two entries with one suffix (letter "
         "case aside) leave it to chance which one a file gets. Give each entry a suffix of its own.",
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>\n    <draft suffix=\"CDOC\"/>"), "", "", nullptr, 4, 12},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>\n    <draft suffix=\"cdraft\"/>")}},
        {RuleId::DuplicateAttribute, "duplicate-attribute", kWarning, false,
         "An attribute is given twice in one entry.",
         "XML forbids it, but the host's parser accepts it and keeps the last value; the earlier one "
         "is lost without a word. Keep one of them.",
         {REZ_ENTRY("<doc suffix=\"cdoc\" suffix=\"csheet\"/>"), "", "", nullptr, 3, 24},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
        {RuleId::UnknownAttribute, "unknown-attribute", kWarning, true,
         "The host does not know this attribute and ignores it.",
         "Attribute names are matched exactly, letter case included. A misspelt name is ignored, and "
         "the member it meant keeps its default. Where exactly one known name is close, the fix "
         "renames it.",
         {REZ_ENTRY("<doc sufix=\"cdoc\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
        {RuleId::SurroundingSpaces, "surrounding-spaces", kWarning, true,
         "A value keeps spaces around it.",
         "The host takes values as written: spaces at either end stay part of the value, so "
         "appType=\" document\" is not \"document\", and an icoPath with spaces names another file. "
         "The fix removes them.",
         {REZ_ENTRY("<doc appType=\" document\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc appType=\"document\"/>")}},
        {RuleId::ControlInValue, "control-in-value", kWarning, false,
         "A value holds a line break, a tab or another control character.",
         "The host takes values as the parser delivers them: a value broken over two lines keeps the "
         "line break and the indentation after it, and a tab or a character reference such as "
         "\"&#10;\" stays a control character. A URL or a path with one names nothing. Write the value "
         "on one line.",
         {REZ_ENTRY("<doc url=\"https://example.com/\n      open\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc url=\"https://example.com/open\"/>")}},
        {RuleId::DroppedEntity, "dropped-entity", kWarning, true,
         "A value refers to an entity that nothing declares; the host drops it.",
         "XML knows only the entities &lt; &gt; &amp; &apos; and &quot;; the host's parser drops any "
         "other reference, such as &nbsp;, from the value without a word. Write the character itself "
         "or a character reference: the fix writes one for the entities of HTML it knows.",
         {REZ_ENTRY("<doc appType=\"a&nbsp;b\"/>"), "", "", nullptr, 3, 20},
         {REZ_ENTRY("<doc appType=\"a&#160;b\"/>")}},
        {RuleId::GarbledValue, "garbled-value", kWarning, false,
         "A value holds bytes that are not valid in the file's encoding.",
         "Where a value holds bytes that are not valid in the encoding the file is read in, the host "
         "reads U+FFFD, the replacement character, in their place: that is the value it shows. Save "
         "the file in the encoding it declares, or declare the one it is saved in.",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xe9\"/>"), "", "",
          nullptr, 4, 10},
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xc3\xa9\"/>")}},
        {RuleId::SuffixPattern, "suffix-pattern", kWarning, true,
         "A suffix starts with a dot or holds a wildcard.",
         "suffix is the bare suffix: the host puts the dot before it itself, so suffix=\".cdoc\" shows "
         "files as \"Example..cdoc\", and a wildcard matches nothing. The fix writes the bare suffix.",
         {REZ_ENTRY("<doc suffix=\"*.cdoc\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
        {RuleId::EmptyFlag, "empty-flag", kWarning, false,
         "A flag is empty, so its default stays.",
         "An empty flag attribute is the same as no attribute: the member keeps its default. Write "
         "\"true\" or \"false\", or leave the attribute out.",
         {REZ_ENTRY("<doc allowShare=\"\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc allowShare=\"false\"/>")}},
        {RuleId::FlagText, "flag-text", kWarning, true,
         "A flag is written in a way that the host reads as true.",
         "The host reads a flag as false only when it is \"0\" or \"false\" in any letter case, with no "
         "spaces; everything else, \"no\" and \"off\" included, is true. Where the meaning is plain "
         "(no, off, n, yes, on, y, or a flag with spaces), the fix writes \"false\" or \"true\".",
         {REZ_ENTRY("<doc allowShare=\"no\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc allowShare=\"0\"/>")}},
        {RuleId::DroppedPair, "dropped-pair", kWarning, false,
         "A part of extraParam is not key=value and is dropped.",
         "The host splits extraParam at \";\" and keeps only the parts with exactly one \"=\". A part "
         "without \"=\", with two, or an empty part between two \";\" is dropped. Write each part as "
         "key=value; a trailing \";\" is fine.",
         {REZ_ENTRY("<doc extraParam=\"mode=edit;readonly\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc extraParam=\"mode=edit;readonly=1;\"/>")}},
        {RuleId::SpacedPair, "spaced-pair", kWarning, true,
         "A part of extraParam keeps spaces around its key or value.",
         "The host does not trim the parts of extraParam: in \"mode = edit\" the key is \"mode \" and "
         "the value \" edit\". The fix removes the spaces.",
         {REZ_ENTRY("<doc extraParam=\"mode = edit\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc extraParam=\"mode=edit\"/>")}},
        {RuleId::RepeatedKey, "repeated-key", kWarning, false,
         "A key is given twice in extraParam; the later value wins.",
         "The host keeps one value per key of extraParam, the last one. Give each key once.",
         {REZ_ENTRY("<doc extraParam=\"mode=edit;mode=view\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc extraParam=\"mode=edit;view=1\"/>")}},
        {RuleId::GluedIconPath, "glued-icon-path", kWarning, true,
         "An icoPath has no leading separator, so it is glued to \"res\".",
         "The host appends icoPath to the res folder's path as written, with no separator between: "
         "icoPath=\"icons/doc.png\" is looked up as \"resicons/doc.png\". Start it with \"/\". The fix is "
         "offered when the name is not found as written.",
         {REZ_ENTRY("<doc icoPath=\"icons/doc.png\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
        {RuleId::MissingIcon, "missing-icon", kWarning, false,
         "The icon file is found neither in res nor in the installed add-on.",
         "The host looks for icoPath under the add-on's res folder, then under "
         "addons/rezurodizuvezuzozar/res in its install folder. Found in neither, the entry's icoPath "
         "is empty and the host draws no icon for it. Ship the icon in res.",
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "", "", "", 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png", "", ""}},
        {RuleId::IconInInstallFolder, "icon-in-install-folder", kWarning, false,
         "The icon is not in res, so the add-on does not ship it.",
         "An icon missing from res is looked up in addons/rezurodizuvezuzozar/res of the host's "
         "install folder, which the Windows host finds from its own folder or the registry (off "
         "Windows, --install-root names it). Found there, it comes from an earlier installation, not "
         "from this add-on: a fresh install has no such icon. Ship the icon in res.",
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "", "", "icons/doc.png", 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png", "", "icons/doc.png"}},
        {RuleId::IconIsFolder, "icon-is-folder", kWarning, false,
         "icoPath names a folder.",
         "The host takes anything that exists for the icon file, a folder too, and hands its path "
         "on; no icon can be drawn from it. Name the icon file itself.",
         {REZ_ENTRY("<doc icoPath=\"/icons\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
        {RuleId::WindowsRules, "windows-rules", kNote, false,
         "The icon is found only by the Windows host's rules.",
         "Windows takes \"\\\" as a separator, repeated separators as one, drops trailing dots and "
         "spaces of a name and ignores letter case. A name found only because of these rules works "
         "in the Windows host but nowhere else. Write the name as it is on disk, with \"/\".",
         {REZ_ENTRY("<doc icoPath=\"/icons/Doc.png\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}, true},
        {RuleId::ResourceInIcoPath, "resource-in-icopath", kWarning, false,
         "icoPath holds a resource path.",
         "icoPath names a file under res, which the host looks up on disk; a resource path such as "
         "\":/icons/doc.svg\" is no file there. Resource paths go in icoResPath, svgPath and svg24Path.",
         {REZ_ENTRY("<doc icoPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoResPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::ResourceUrl, "resource-url", kWarning, true,
         "A resource path is written as a qrc: URL.",
         "icoResPath, svgPath and svg24Path are Qt resource paths, which start with \":/\"; the host "
         "looks a URL such as \"qrc:/icons/doc.svg\" up as a file name and finds nothing. The fix "
         "writes the resource path.",
         {REZ_ENTRY("<doc svgPath=\"qrc:/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::ResourceBackslash, "resource-backslash", kWarning, true,
         "A resource path holds a backslash.",
         "Qt's resource paths take \"/\" only, on Windows too: \":\\icons\\doc.svg\" names nothing. The "
         "fix writes \"/\".",
         {REZ_ENTRY("<doc svgPath=\":\\icons\\doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::ResourcePathSyntax, "resource-path-syntax", kWarning, true,
         "A resource path does not start with \":/\".",
         "icoResPath, svgPath and svg24Path name files in Qt's resources, whose paths start with "
         "\":/\". Without it the host looks the name up as a file relative to its working folder. "
         "The fix adds \":\" where the path starts with \"/\", or \":/\".",
         {REZ_ENTRY("<doc svgPath=\"/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::MissingResource, "missing-resource", kWarning, true,
         "A resource path under the add-on's own prefix is not in its icon.rcc.",
         "A resource path under a folder that the add-on's own bundle uses (such as \":/icons/...\" when "
         "icon.rcc holds \":/icons/doc.svg\") is the add-on's to provide; not in the bundle, it names "
         "nothing and the host draws no icon. Where one file of the bundle is close, the fix names it.",
         {REZ_ENTRY("<doc svgPath=\":/icons/dok.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::HostResource, "host-resource", kNote, false,
         "A resource path is not in this add-on's icon.rcc.",
         "The add-on's icon.rcc is registered at the resource root, beside the host's own "
         "resources. A resource path under a folder that none of the bundle's files use may be one "
         "the host provides, or a mistake; the check cannot tell which.",
         {REZ_ENTRY("<doc svgPath=\":/host/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::BrokenBundle, "broken-bundle", kWarning, false,
         "res/icon.rcc is not a bundle the host registers.",
         "The host registers icon.rcc only when it is a regular file of at most 32 MiB in Qt's binary "
         "resource format whose every part lies within it (see the README). Any other file, a copy of "
         "icon.qrc for one, is ignored as if it were missing, and none of the add-on's resource paths "
         "draws. Build icon.rcc with rcc -binary.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 1, 1,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::BundleNotBuilt, "bundle-not-built", kNote, false,
         "res/icon.rcc is not built; icon.qrc stands for it.",
         "In a source tree res holds icon.qrc, from which the build makes icon.rcc. The check then "
         "takes the files icon.qrc lists for the bundle, as rcc would build it.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 1, 1, nullptr,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::MissingBundle, "missing-bundle", kWarning, false,
         "An entry names a resource path, but res holds no icon.rcc.",
         "Without icon.rcc the add-on provides no resources, so a resource path can only name one of "
         "the host's own. Ship the bundle; an add-on that uses only the host's resources silences this "
         "rule for the file.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::UnknownRule, "unknown-rule", kWarning, true,
         "A comment that silences the check names a rule that does not exist.",
         "A comment \"onlinefileconfig-ignore: RULE, ...\" silences the rules it names, for the file "
         "when it comes before the document element, for the next entry when it comes inside the "
         "container. A name that is no rule silences nothing. The fix writes the nearest rule's id.",
         {"<!-- onlinefileconfig-ignore: flag-txt -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>"), "", "",
          nullptr, 1, 31},
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>")}},
        {RuleId::UnusedSuppression, "unused-suppression", kNote, false,
         "A comment silences a rule that finds nothing there.",
         "A rule named in an \"onlinefileconfig-ignore\" comment that would report nothing where the "
         "comment applies is silenced for nothing: the mistake it was written for is gone. Remove "
         "the name, or the comment.",
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"0\"/>"), "", "",
          nullptr, 1, 31},
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>")}},
    };
}

#undef REZ_ENTRY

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
