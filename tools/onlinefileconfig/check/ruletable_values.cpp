/*
 * Builds the table rows for the rules about what an attribute's value holds. They run from
 * mistakes that many attributes can have (spaces, control characters, entities, bad bytes) through
 * suffixes and flags to the parts of extraParam. A row ties a rule's id and name to its severity,
 * its explanation and two examples, the first with the mistake and the second without it.
 * DiagnosticSink::report copies a declared rule's name and severity into the diagnostic, and
 * ignore lists and comments match on that name, so renaming a rule breaks the lists that use it.
 */
#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

// The flag after the severity is true in just those rows whose explanation says what the fix
// writes or removes, so the flag and the text must change together. It is false where the text
// alone does not settle the right value: in "mode=edit;mode=view" either mode may be the one
// meant, and "cnote;cnotex" needs a second entry, not another value. The good example of a fixable
// rule need not be the fix's own output: flag-text shows "0", while its fix writes "false".
QVector<Rule> valueRules()
{
    return {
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
        {RuleId::SuffixList, "suffix-list", kWarning, false,
         "A suffix is written as a list.",
         "An entry takes one suffix, and the host takes the text whole: suffix=\"cnote;cnotex\" is the "
         "one suffix \"cnote;cnotex\", which no file name ends with, so neither kind of file is "
         "recognised. Give each suffix an entry of its own.",
         {REZ_ENTRY("<note suffix=\"cnote;cnotex\"/>"), "", "", nullptr, 3, 11},
         {REZ_ENTRY("<note suffix=\"cnote\"/>\n    <notex suffix=\"cnotex\"/>")}},
        {RuleId::InvisibleInSuffix, "invisible-in-suffix", kWarning, true,
         "A suffix holds an invisible format character.",
         "A zero-width space, a byte-order mark, a soft hyphen, a direction mark or another invisible "
         "format character (Unicode category Cf), often pasted in with the suffix, stays part of it for "
         "the host: suffix=\"\\u200bcnote\" matches no file name anyone types. The fix removes them.",
         {REZ_ENTRY("<note suffix=\"\xe2\x80\x8b" "cnote\"/>"), "", "", nullptr, 3, 11},
         {REZ_ENTRY("<note suffix=\"cnote\"/>")}},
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
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
