/*
 * Builds the rows for mistakes that decide whether the host can read the file at all, and with
 * which characters. The function only returns data: makeTable() in rules.cpp puts these rows
 * before the other lists, and all() keeps the joined table for the life of the program. Each row
 * pairs the texts a user reads with one example that fires the rule and one that does not, so
 * text, fixable flag and examples have to change together. The errors are the cases that leave the
 * host with an empty table; the warnings are about characters that may be read wrongly.
 */
#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

// The texts are string literals, so the const char pointers stay valid in every copy of the list.
// A row's place matters as much as its content: Rules::get() counts rows from RefusedFile at index
// 0, then NotWellFormed at 1 and UnknownEncoding at 2. A row put in or taken out here also shifts
// the rows of the lists joined after this one. Rules::find() compares the name exactly, so a
// renamed rule is no longer found under its old name.
QVector<Rule> fileRules()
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
         "inside a comment, text before the XML declaration, the markers a merge conflict leaves "
         "(\"<<<<<<<\", \"=======\", \">>>>>>>\"), a file saved in UTF-16 or UTF-32 that declares "
         "another encoding, or one saved in UTF-8 that declares UTF-16 or UTF-32.",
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
        {RuleId::SystemEncoding, "system-encoding", kWarning, true,
         "The file declares encoding \"System\", which is each host machine's own code page.",
         "To the Windows host's Qt, \"System\" is the ANSI code page of the machine it runs on: "
         "windows-1252 in Western Europe, windows-1251 in Russia, code page 932 in Japan. The same file "
         "then gives other values on other machines, and the check cannot know which (off Windows "
         "it reads the file as windows-1252). Save the file as UTF-8 and declare "
         "encoding=\"UTF-8\"; when the file already is UTF-8, the fix declares it.",
         {"<?xml version=\"1.0\" encoding=\"System\"?>\n" REZ_ENTRY("<doc appType=\"document\"/>"), "", "",
          nullptr, 1, 31},
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"document\"/>")}},
        {RuleId::SavedAsUtf8, "saved-as-utf8", kWarning, true,
         "The file is saved as UTF-8 but declares another encoding.",
         "The host decodes the file in the encoding its XML declaration names, whatever its bytes "
         "are. Bytes that are valid UTF-8 with characters beyond ASCII were almost surely saved as "
         "UTF-8 by an editor that kept an old declaration: the host reads each such character as "
         "two or three others (\"Ã¶\" for \"ö\"), and a multi-byte encoding such as GBK or "
         "Shift_JIS may even take a closing quote into a character and lose the entries after it. "
         "The fix declares encoding=\"UTF-8\".",
         {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" REZ_ENTRY("<doc appType=\"caf\xc3\xa9\"/>"), "", "",
          nullptr, 1, 31},
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xc3\xa9\"/>")}},
        {RuleId::InvalidBytes, "invalid-bytes", kWarning, false,
         "Some bytes are not valid in the file's encoding.",
         "Where bytes are not valid in the encoding the file is read in (the one its declaration names, "
         "else the one its byte-order mark or the width of its first character tells, else UTF-8), Qt puts U+FFFD, the "
         "replacement character, in their place, and that is what the host shows. This is most often "
         "a file saved in a legacy code page without a declaration: save it as UTF-8.",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xe9\"/>"), "", "",
          nullptr, 4, 22},
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" REZ_ENTRY("<doc appType=\"caf\xc3\xa9\"/>")}},
        {RuleId::WindowsCodePage, "windows-code-page", kWarning, true,
         "The file is saved in the Windows code page that extends its declared encoding.",
         "Editors on Windows save EUC-KR as windows-949 and GB2312 as GBK, and keep the narrower "
         "name in the declaration. The host decodes the name it reads: every character only the "
         "wider code page has becomes U+FFFD, or takes the next character with it and the file "
         "no longer parses (then the finding is not-well-formed's, with the same fix). The fix "
         "converts the file to UTF-8 and declares it, offered when the host then reads exactly the "
         "characters the wider code page gives.",
         {"<?xml version=\"1.0\" encoding=\"EUC-KR\"?>\n" REZ_ENTRY("<doc appType=\"\x8c\x63\xb9\xe6\"/>"), "", "",
          nullptr, 1, 31},
         {"<?xml version=\"1.0\" encoding=\"windows-949\"?>\n" REZ_ENTRY("<doc appType=\"\x8c\x63\xb9\xe6\"/>")}},
        {RuleId::NoEntries, "no-entries", kError, false,
         "The host finds no entries in the file.",
         "The host takes the first child node of the document element for the container of the "
         "entries and reads the elements inside it. When that first child is not an element, holds "
         "no elements, or is itself an entry with attributes, the host's table is empty, and the "
         "host reads the file again on every call. The message names the cause; the diagnostics of "
         "what follows from it are then notes.",
         {"<onlinefileconfig>\n  <doc suffix=\"cdoc\"/>\n</onlinefileconfig>\n", "", "", nullptr, 1, 1},
         {REZ_ENTRY("<doc suffix=\"cdoc\"/>")}},
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
