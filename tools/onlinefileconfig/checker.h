// Tells the author of an onlinefileconfig.xml what the host will make of it: every pitfall
// with its position, and the table as the library will read it.
#ifndef REZ_TOOLS_CHECKER_H
#define REZ_TOOLS_CHECKER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "tabletext.h"

namespace rezurodizuvezuzozar {

struct Diagnostic
{
    enum Severity { Warning, Error };

    int line = 0;
    int column = 0;
    Severity severity = Warning;
    QString message;
};

struct CheckResult
{
    QVector<Diagnostic> diagnostics;  // in file order
    OnlineFileTable table;            // what the host will receive
};

// resPath is the add-on folder the host passes to SetResPath; icon lookups use it.
CheckResult checkConfiguration(const QByteArray &content, const QString &resPath);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECKER_H
