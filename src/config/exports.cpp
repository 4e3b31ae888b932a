#include "rezurodizuvezuzozar.h"

#include <QtCore/QDir>

#include "addonpaths.h"
#include "configobject.h"
#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

rezUrodizUvezUzozar *rezurodizuvezuzozar::theConfig = nullptr;

// No exception may leave an export: the host was built to expect none. Each one that would,
// for want of memory inside Qt or here, ends the call as a failure ends it, silently.

void InitOnlineFileConfig()
{
    if (theConfig)
        return;
    try {
        theConfig = new rezUrodizUvezUzozar;
    } catch (...) {
        theConfig = nullptr;
    }
}

void SetResPath(QString path)
{
    if (!theConfig)
        return;
    // Deliberately, a bundle of an earlier path is never unregistered; only the last one is.
    theConfig->resPath = path;
    try {
        if (QDir(resFolder(path)).exists())
            IconBundle::registerIfSafe(iconBundlePath(path));
    } catch (...) {
    }
}

QMap<QString, VynOnlineFileInfoStruct> GetOnlineFileInfo()
{
    if (!theConfig)
        return QMap<QString, VynOnlineFileInfoStruct>();
    try {
        return theConfig->loadConfig();
    } catch (...) {
        return QMap<QString, VynOnlineFileInfoStruct>();
    }
}

void UninitOnlineFileConfig()
{
    // The destructor lets nothing escape either.
    delete theConfig;
    theConfig = nullptr;
}
