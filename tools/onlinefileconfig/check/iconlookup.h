// Where the Windows host finds an icoPath name, on any machine: in the add-on's res folder,
// then in its own installed copy under the host's install folder, by the Windows host's rules.
#ifndef REZ_TOOLS_CHECK_ICONLOOKUP_H
#define REZ_TOOLS_CHECK_ICONLOOKUP_H

#include <QtCore/QHash>
#include <QtCore/QString>

#include "windowslookup.h"

namespace rezurodizuvezuzozar {

struct IconVerdict
{
    enum Where { InRes, InInstallation, Nowhere, NotInResInstallationUnknown };
    Where where = Nowhere;
    QString hostPath;             // the icoPath the host hands on; empty when not found
    WindowsLookup::Found found;   // what is on disk there

    bool isFound() const { return where == InRes || where == InInstallation; }
};

class HostIconLookup
{
public:
    // An empty installRoot means the install location this machine finds on Windows, and an
    // unknown one elsewhere, where there is no registry to ask.
    HostIconLookup(const QString &resPath, const QString &installRoot);

    // Looked up once per name, as one reading of the host asks the disk once per entry; each
    // folder on the way listed once at most.
    const IconVerdict &verdict(const QString &name);
    // Why the host's Qt cannot decode the file at a path a verdict found, or nothing when it can
    // or the file cannot be read here; decoded once per path.
    const QString &decodingProblem(const QString &path);
    // Forgets every verdict, listing and decoding, for a holder of the lookup whose add-on's files
    // changed.
    void clear();

    QString installRoot() const { return m_installRoot; }

private:
    IconVerdict lookUp(const QString &name);
    bool lookIn(const QString &base, const QString &path, IconVerdict::Where where, IconVerdict *verdict);

    QString m_resPath;
    QString m_installRoot;
    QHash<QString, IconVerdict> m_verdicts;
    QHash<QString, QString> m_decodingProblems;
    WindowsLookup::Listings m_listings;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_ICONLOOKUP_H
