/*
 * Builds the rows for where nodes stand in the document and which of them reach the host's table.
 * They rest on one model: the first child node of the document element is the container, each
 * element directly inside it is an entry, and only an entry's attributes are read. Nodes outside
 * that path are the first rows' subject; the last ones are about tags, suffixes and attribute
 * names that clash or are unknown. makeTable() puts these rows between those of the whole file and
 * those of attribute values. Only unknown-attribute offers a fix.
 */
#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

QVector<Rule> structureRules()
{
    return {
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
        {RuleId::ContainerAttribute, "container-attribute", kWarning, false,
         "An attribute of the container is ignored.",
         "The host reads the attributes of the entries only; those of the container, the first child "
         "of the document element, set nothing, not even defaults for the entries in it. Write them on "
         "each entry that needs them. Namespace declarations (xmlns, xsi:) are for XML tools and pass.",
         {"<onlinefileconfig>\n  <types allowShare=\"false\">\n    <doc/>\n  </types>\n</onlinefileconfig>\n",
          "", "", nullptr, 2, 10},
         {REZ_ENTRY("<doc allowShare=\"false\"/>")}},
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
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
