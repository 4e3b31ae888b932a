// A fix is offered only when it mends without doing harm where it stands: checking the text with
// it made finds there no warning or error that was not there before. Harm further away is not
// the fix's (a parse error mended uncovers the rest of the file), and a new finding that brings
// its own fix is the next round's work.
#ifndef REZ_TOOLS_FIXCHECK_H
#define REZ_TOOLS_FIXCHECK_H

#include <functional>

#include <QtCore/QString>
#include <QtCore/QVector>

#include "checker.h"
#include "fixapplier.h"

namespace rezurodizuvezuzozar {

// The check of text with those of fixes made that made names (fixesToMake's order); false when
// that text cannot be checked as the file would hold it.
using CheckFixed = std::function<bool(const QVector<int> &made, CheckResult *checked)>;

// For each of fixes, of the text whose check gave diagnostics, whether it does harm. The fixes
// that can be made together are checked together, with one check. One near a new finding did
// the harm when no other fix was made at its place; where others were, a few such are checked
// again, each alone, which clears one only when the host reads that text (alone, a fix may leave
// another parse error that hides its place). A fix that cannot be checked is taken as it is.
QVector<bool> harmfulFixes(const QString &text, const QVector<Diagnostic> &diagnostics,
                           const QVector<TextFix> &fixes, const CheckFixed &checkFixed);

// result, the check of source, with the fix of each diagnostic whose fix does harm taken away,
// and the message's offer of it with it.
void dropHarmfulFixes(CheckResult *result, const ConfigSource &source, const CheckOptions &options);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_FIXCHECK_H
