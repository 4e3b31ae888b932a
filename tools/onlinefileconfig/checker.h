// Tells the author of an onlinefileconfig.xml what the host will make of it: every pitfall
// with its position, and the table as the library will read it.
#ifndef REZ_TOOLS_CHECKER_H
#define REZ_TOOLS_CHECKER_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "tabletext.h"

class QTextCodec;

namespace rezurodizuvezuzozar {

// A replacement that removes a mistake: length UTF-16 units of the checked text from offset
// become replacement. Both ends also as line and column (code points, from 1; the end is the
// first column after the replaced text).
struct FixIt
{
    int offset = -1;
    int length = 0;
    QString replacement;
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0;

    bool isValid() const { return offset >= 0; }
};

struct Diagnostic
{
    // A note tells what the host will do where nothing is wrong; it never fails a check.
    enum Severity { Note, Warning, Error };

    int line = 0;
    int column = 0;
    Severity severity = Warning;
    QString rule;     // what kind of mistake, e.g. "flag-text": stable, for filters and scripts
    QString message;
    FixIt fix;        // only where one fix is plainly what the author meant
    QString entry;    // the tag of the entry it is about; empty when it is about the file
};

// An element the author most likely meant as an entry, which the host never reads.
struct UnseenEntry
{
    QString tag;
    int line = 0;
    QString reason;
};

struct CheckResult
{
    QVector<Diagnostic> diagnostics;  // in file order
    OnlineFileTable table;            // what the host will receive
    QString text;                     // as decoded; what the fixes' offsets count in
    QStringList lines;                // the same text, for showing where each one is
    SetMembers setByAuthor;           // of each entry the host keeps, the attributes written
    QHash<QString, QString> iconNames;  // of each such entry, its icoPath as written
    QHash<QString, QString> iconFiles;  // and the file that names, as found here
    QVector<UnseenEntry> unseen;      // in file order
};

// resPath is the add-on folder the host passes to SetResPath. Icons are looked up by the
// Windows host's rules, in res and then under installRoot, the host's program folder. An
// empty installRoot means the install location this machine finds on Windows, and an unknown
// one elsewhere, where there is no registry to ask. Diagnostics of ignoredRules are left out.
CheckResult checkConfiguration(const QByteArray &content, const QString &resPath,
                               const QString &installRoot = QString(),
                               const QStringList &ignoredRules = QStringList());

// The encoding that an XML declaration opening text names, and where in text the name starts;
// an empty name when the text opens with no such declaration.
QString declaredEncoding(const QString &text, int *offset = nullptr);

// The encoding Qt's XML input reads a file in that has no byte-order mark, by the width and
// order of the units of its first character "<": UTF-32 or UTF-16; null for any other start.
QTextCodec *codecByUnitWidth(const QByteArray &content);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECKER_H
