#include "iconlookup.h"

#include "configobject.h"
#include "installlocation.h"

namespace rezurodizuvezuzozar {

HostIconLookup::HostIconLookup(const QString &resPath, const QString &installRoot)
    : m_resPath(resPath), m_installRoot(installRoot)
{
#ifdef _WIN32
    if (m_installRoot.isEmpty())
        m_installRoot = QString::fromStdWString(GetInstallLocation());
#endif
}

const IconVerdict &HostIconLookup::verdict(const QString &name)
{
    auto known = m_verdicts.constFind(name);
    if (known == m_verdicts.constEnd())
        known = m_verdicts.insert(name, lookUp(name));
    return known.value();
}

IconVerdict HostIconLookup::lookUp(const QString &name) const
{
    IconVerdict verdict;
    // The name is glued to the folder as written, exactly as the host builds the path.
    const QString inRes = resFolder(m_resPath) + name;
    verdict.found = WindowsLookup::find(m_resPath, inRes.mid(m_resPath.size()));
    if (!verdict.found.path.isEmpty()) {
        verdict.where = IconVerdict::InRes;
        verdict.hostPath = inRes;
        return verdict;
    }
    if (m_installRoot.isEmpty()) {
        verdict.where = IconVerdict::NotInResInstallationUnknown;
        return verdict;
    }
    const QString installed = installedResFolder(m_installRoot) + name;
    verdict.found = WindowsLookup::find(m_installRoot, installed.mid(m_installRoot.size()));
    if (!verdict.found.path.isEmpty()) {
        verdict.where = IconVerdict::InInstallation;
        verdict.hostPath = installed;
    }
    return verdict;
}

} // namespace rezurodizuvezuzozar
