// check --fix: the fixes a check offers, written back into the file in its own encoding, with
// every other byte as it was.
#ifndef REZ_TOOLS_FIXES_H
#define REZ_TOOLS_FIXES_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "checker.h"

namespace rezurodizuvezuzozar {

struct FixedFile
{
    QByteArray content;           // the file with the fixes made; the file itself when refused
    QVector<Diagnostic> applied;  // the diagnostics whose fixes were made, in file order
    QStringList replaced;         // of each, the text it replaced
    LineIndex lines;              // of the text they were found in, where their offsets count
    QString refusal;              // why the file cannot be edited, or empty
};

// Makes every fix of result that overlaps none before it (fixesToMake). Files in UTF-8, UTF-16, UTF-32 and
// single-byte encodings are edited; others, and bytes that do not read back as they are
// (invalid in their encoding), are refused with the reason.
FixedFile applyFixes(const QByteArray &content, const CheckResult &result);

// Why the host would read the fixed file less well than the original, or empty when it reads it
// at least as well: it refuses the fixed file, or reads fewer entries from it.
QString hostReadsLess(const CheckResult &original, const CheckResult &fixed);

// What differs between two readings of the host's table, member by member, such as
// "<onlinesheet> allowShare: true → false".
QStringList tableChanges(const OnlineFileTable &before, const OnlineFileTable &after);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_FIXES_H
