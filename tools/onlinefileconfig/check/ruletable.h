// The rule table in pieces, one per subject (ruletable_SUBJECT.cpp), each in the order of the
// rules' ids: rules.cpp joins them in that order.
#ifndef REZ_TOOLS_CHECK_RULETABLE_H
#define REZ_TOOLS_CHECK_RULETABLE_H

#include <QtCore/QVector>

#include "rules.h"

namespace rezurodizuvezuzozar::RuleTable {

constexpr Diagnostic::Severity kNote = Diagnostic::Note;
constexpr Diagnostic::Severity kWarning = Diagnostic::Warning;
constexpr Diagnostic::Severity kError = Diagnostic::Error;

// One entry in the usual container, for the examples.
#define REZ_ENTRY(entry) "<onlinefileconfig>\n  <types>\n    " entry "\n  </types>\n</onlinefileconfig>\n"

// The file as a whole: whether the host reads it, in which encoding, and finds entries in it.
QVector<Rule> fileRules();
// The document's structure: where entries stand, what they hold, which ones the host keeps.
QVector<Rule> structureRules();
// Attribute values: what the host reads from each, and what it drops or reads otherwise.
QVector<Rule> valueRules();
// Icon files named by path: whether the host finds them, and where.
QVector<Rule> iconRules();
// Icons named by resource path, and the bundle that holds them.
QVector<Rule> resourceRules();
// The comments that silence rules.
QVector<Rule> suppressionRules();

} // namespace rezurodizuvezuzozar::RuleTable

#endif // REZ_TOOLS_CHECK_RULETABLE_H
