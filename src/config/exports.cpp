#include "rezurodizuvezuzozar.h"

#include <new>

#include <QtCore/QDir>

#include "configobject.h"
#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

rezUrodizUvezUzozar *rezurodizuvezuzozar::theConfig = nullptr;

void InitOnlineFileConfig()
{
    if (!theConfig)
        theConfig = new (std::nothrow) rezUrodizUvezUzozar;
}

void SetResPath(QString path)
{
    if (!theConfig)
        return;
    // Deliberately, a bundle of an earlier path is never unregistered; only the last one is.
    theConfig->resPath = path;
    if (QDir(resFolder(path)).exists())
        IconBundle::registerIfSafe(iconBundlePath(path));
}

QMap<QString, VynOnlineFileInfoStruct> GetOnlineFileInfo()
{
    if (!theConfig)
        return QMap<QString, VynOnlineFileInfoStruct>();
    return theConfig->loadConfig();
}

void UninitOnlineFileConfig()
{
    delete theConfig;
    theConfig = nullptr;
}
