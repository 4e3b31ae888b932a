/*
 * Builds the table rows for the two rules that judge silencing comments rather than entries.
 * DiagnosticSink raises both from finish(), because a name counts as unused only once the other
 * reports are in.
 */
#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

QVector<Rule> suppressionRules()
{
    // Both bad examples end in 1, 31, the line and column of the rule name: the comment's opening
    // takes 30 characters, so the name starts at 31. The second pair leans on flag-text:
    // allowShare="0" is a proper false, so the comment has nothing to silence, while "no" gives it
    // something. A change to what flag-text accepts must reach these examples too.
    return {
        {RuleId::UnknownRule, "unknown-rule", kWarning, true,
         "A comment that silences the check names a rule that does not exist.",
         "A comment \"onlinefileconfig-ignore: RULE, ...\" silences the rules it names, for the file "
         "when it comes before the document element, for the next entry when it comes inside the "
         "container on a line of its own, and for the entry whose start tag it follows on the line "
         "where that tag ends. A name that is no rule silences nothing. The fix writes the nearest "
         "rule's id.",
         {"<!-- onlinefileconfig-ignore: flag-txt -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>"), "", "",
          nullptr, 1, 31},
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>")}},
        {RuleId::UnusedSuppression, "unused-suppression", kNote, false,
         "A comment silences a rule that finds nothing there.",
         "A rule named in an \"onlinefileconfig-ignore\" comment that would report nothing where the "
         "comment applies is silenced for nothing: the mistake it was written for is gone, or the "
         "comment applies elsewhere than meant. A comment written after an entry on the line where its "
         "start tag ends silences that entry, not the next one: for the next one, put it on a line of "
         "its own before it. Remove the name, or the comment.",
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"0\"/>"), "", "",
          nullptr, 1, 31},
         {"<!-- onlinefileconfig-ignore: flag-text -->\n" REZ_ENTRY("<doc allowShare=\"no\"/>")}},
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
