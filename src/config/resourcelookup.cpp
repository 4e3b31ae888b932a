#include "configobject.h"

#include "fileprobe.h"
#include "installlocation.h"

using namespace rezurodizuvezuzozar;

rezUrodizUvezUzozar::LookupCache::LookupCache() : m_probe(new FileProbe) {}

rezUrodizUvezUzozar::LookupCache::~LookupCache() = default;

QString rezUrodizUvezUzozar::LookupCache::installedResFolder()
{
    if (!m_installFolderKnown) {
        m_installedResFolder =
            rezurodizuvezuzozar::installedResFolder(QString::fromStdWString(GetInstallLocation()));
        m_installFolderKnown = true;
    }
    return m_installedResFolder;
}

QString rezUrodizUvezUzozar::resolveResFile(const QString &name) const
{
    // Asked afresh each time: the host may be installed or moved while it runs.
    LookupCache cache;
    return resolveResFile(name, &cache);
}

QString rezUrodizUvezUzozar::resolveResFile(const QString &name, LookupCache *cache) const
{
    const auto known = cache->m_answers.constFind(name);
    if (known != cache->m_answers.constEnd())
        return known.value();

    // Appended as written, deliberately: a name without a leading separator is glued to "res".
    if (cache->m_resFolder.isNull())
        cache->m_resFolder = resFolder(resPath);
    QString found = cache->m_resFolder + name;
    if (!cache->m_probe->exists(found)) {
        found = cache->installedResFolder() + name;
        if (!cache->m_probe->exists(found))
            found = QString();
    }
    cache->m_answers.insert(name, found);
    return found;
}
