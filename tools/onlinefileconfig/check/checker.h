// Tells the author of an onlinefileconfig.xml what the host will make of it: every pitfall
// with its position, and the table as the library will read it.
#ifndef REZ_TOOLS_CHECKER_H
#define REZ_TOOLS_CHECKER_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "addonbundle.h"
#include "diagnostic.h"
#include "encoding.h"
#include "iconlookup.h"
#include "source.h"
#include "tabletext.h"
#include "textposition.h"

namespace rezurodizuvezuzozar {

// An element the author most likely meant as an entry, which the host never reads.
struct UnseenEntry
{
    QString tag;
    int offset = 0;  // of its start tag
    QString reason;
};

struct CheckResult
{
    QVector<Diagnostic> diagnostics;  // in file order
    OnlineFileTable table;            // what the host will receive
    bool readByHost = false;          // neither refused unparsed nor ill-formed: table is its reading
    QString text;                     // as decoded; what the fixes' offsets count in
    FileEncoding encoding;            // what the text was decoded with
    LineIndex lines;                  // of the same text: where each offset is
    SetMembers setByAuthor;           // of each entry the host keeps, the attributes written
    QHash<QString, QString> iconNames;  // of each such entry, its icoPath as written
    QHash<QString, QString> iconFiles;  // and the file that names, as found here
    QHash<QString, IconVerdict::Where> iconPlaces;  // and where the lookup ended
    QHash<QString, QString> iconProblems;  // of each file found, why the host cannot decode it; empty when it can
    QVector<UnseenEntry> unseen;      // in file order
};

struct CheckOptions
{
    // The host's program folder, where it looks for icons missing from res. Empty means the
    // install location this machine finds on Windows, and an unknown one elsewhere, where there
    // is no registry to ask.
    QString installRoot;
    QStringList ignoredRules;  // left out, as if silenced for every file
    // The add-on's bundle, when the caller holds it for more than this check: read once for all
    // of them. Null: the check reads it.
    std::shared_ptr<const AddonBundle> bundle;
};

// Icons are looked up by the Windows host's rules, in the source's res and then under the
// install root.
CheckResult checkSource(const ConfigSource &source, const CheckOptions &options = CheckOptions());

// Of each entry the host keeps, the attributes the source writes: the file's structure alone,
// with no rule run and no icon looked up.
SetMembers membersSetIn(const ConfigSource &source);

// The same for bytes that resPath's configuration file would hold.
CheckResult checkConfiguration(const QByteArray &content, const QString &resPath,
                               const QString &installRoot = QString(),
                               const QStringList &ignoredRules = QStringList());

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECKER_H
