#include "iconlookup.h"

#include "addonpaths.h"
#include "hostimages.h"
#include "installlocation.h"
#include "regularfile.h"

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

const QString &HostIconLookup::decodingProblem(const QString &path)
{
    auto known = m_decodingProblems.constFind(path);
    if (known == m_decodingProblems.constEnd()) {
        QByteArray bytes;
        const QString problem = readRegularFile(path, kMaxDecodedIconSize, &bytes)
            ? hostDecodingProblem(bytes, path) : QString();
        known = m_decodingProblems.insert(path, problem);
    }
    return known.value();
}

void HostIconLookup::clear()
{
    m_verdicts.clear();
    m_decodingProblems.clear();
    m_listings.clear();
}

// Whether the entry that base followed by the rest of path names exists, by the Windows host's
// rules; if so, the verdict says where and what.
bool HostIconLookup::lookIn(const QString &base, const QString &path, IconVerdict::Where where, IconVerdict *verdict)
{
    verdict->found = WindowsLookup::find(base, path.mid(base.size()), &m_listings);
    if (verdict->found.path.isEmpty())
        return false;
    verdict->where = where;
    verdict->hostPath = path;
    return true;
}

IconVerdict HostIconLookup::lookUp(const QString &name)
{
    IconVerdict verdict;
    // The name is glued to the folder as written, exactly as the host builds the path.
    if (lookIn(m_resPath, resFolder(m_resPath) + name, IconVerdict::InRes, &verdict))
        return verdict;
    if (m_installRoot.isEmpty())
        verdict.where = IconVerdict::NotInResInstallationUnknown;
    else
        lookIn(m_installRoot, installedResFolder(m_installRoot) + name, IconVerdict::InInstallation, &verdict);
    return verdict;
}

} // namespace rezurodizuvezuzozar
