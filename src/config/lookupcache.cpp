/*
 * Spares one reading repeated work: each folder is kept once worked out, and names already
 * answered come from a hash.
 */
#include "lookupcache.h"

#include "addonpaths.h"
#include "fileprobe.h"
#include "installlocation.h"

namespace rezurodizuvezuzozar {

LookupCache::LookupCache() : m_probe(new FileProbe) {}

// Defaulted here, where FileProbe is complete, as unique_ptr needs to delete it.
LookupCache::~LookupCache() = default;

QString LookupCache::installedResFolder()
{
    if (!m_installFolderKnown) {
        m_installedResFolder =
            rezurodizuvezuzozar::installedResFolder(QString::fromStdWString(GetInstallLocation()));
        m_installFolderKnown = true;
    }
    return m_installedResFolder;
}

const QString &LookupCache::resFolder(const QString &resPath)
{
    // Once this is non-null, a different resPath has no effect.
    if (m_resFolder.isNull())
        m_resFolder = rezurodizuvezuzozar::resFolder(resPath);
    return m_resFolder;
}

// A remembered empty answer still gives a non-null pointer.
const QString *LookupCache::answer(const QString &name) const
{
    const auto known = m_answers.constFind(name);
    return known == m_answers.constEnd() ? nullptr : &known.value();
}

} // namespace rezurodizuvezuzozar
