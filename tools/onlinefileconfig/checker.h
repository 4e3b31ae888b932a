// Tells the author of an onlinefileconfig.xml what the host will make of it: every pitfall
// with its position, and the table as the library will read it.
#ifndef REZ_TOOLS_CHECKER_H
#define REZ_TOOLS_CHECKER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "tabletext.h"

namespace rezurodizuvezuzozar {

struct Diagnostic
{
    // A note tells what the host will do where nothing is wrong; it never fails a check.
    enum Severity { Note, Warning, Error };

    int line = 0;
    int column = 0;
    Severity severity = Warning;
    QString rule;     // what kind of mistake, e.g. "flag-text": stable, for filters and scripts
    QString message;
};

struct CheckResult
{
    QVector<Diagnostic> diagnostics;  // in file order
    OnlineFileTable table;            // what the host will receive
    QStringList lines;                // the text as decoded, for showing where each one is
    SetMembers setByAuthor;           // of each entry the host keeps, the attributes written
};

// resPath is the add-on folder the host passes to SetResPath. Icons are looked up by the
// Windows host's rules, in res and then under installRoot, the host's program folder. An
// empty installRoot means the install location this machine finds on Windows, and an unknown
// one elsewhere, where there is no registry to ask. Diagnostics of ignoredRules are left out.
CheckResult checkConfiguration(const QByteArray &content, const QString &resPath,
                               const QString &installRoot = QString(),
                               const QStringList &ignoredRules = QStringList());

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECKER_H
