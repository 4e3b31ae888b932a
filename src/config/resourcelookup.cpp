#include "configobject.h"

#include "fileprobe.h"
#include "lookupcache.h"

using namespace rezurodizuvezuzozar;

QString rezUrodizUvezUzozar::resolveResFile(const QString &name) const
{
    // Asked afresh each time: the host may be installed or moved while it runs.
    LookupCache cache;
    return resolveResFile(name, &cache);
}

QString rezUrodizUvezUzozar::resolveResFile(const QString &name, LookupCache *cache) const
{
    if (const QString *known = cache->answer(name))
        return *known;

    // Appended as written, deliberately: a name without a leading separator is glued to "res".
    QString found = cache->resFolder(resPath) + name;
    if (!cache->probe().exists(found)) {
        found = cache->installedResFolder() + name;
        if (!cache->probe().exists(found))
            found = QString();
    }
    cache->remember(name, found);
    return found;
}
