#include "configobject.h"

#include <QtCore/QDir>

#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

rezUrodizUvezUzozar::rezUrodizUvezUzozar() = default;

rezUrodizUvezUzozar::~rezUrodizUvezUzozar()
{
    fileInfoMap.clear();
    // Whether or not a bundle was registered: unregistering an unknown one does nothing. Out
    // of memory for the path leaves the bundle registered, as an unload would.
    try {
        IconBundle::unregisterOne(iconBundlePath(resPath));
    } catch (...) {
    }
}

QMap<QString, VynOnlineFileInfoStruct> rezUrodizUvezUzozar::loadConfig()
{
    if (fileInfoMap.isEmpty()) {
        // Out of memory inside Qt's parser must not unwind into the host.
        try {
            readConfigFile();
        } catch (...) {
            fileInfoMap.clear();
        }
    }
    return fileInfoMap;
}

namespace rezurodizuvezuzozar {

QString resFolder(const QString &resPath)
{
    return resPath + QLatin1String("/res");
}

QString configFilePath(const QString &resPath)
{
    return resFolder(resPath) + QLatin1String("/onlinefileconfig.xml");
}

// "/" before res, the native separator before the file name, as the host has always spelled
// the bundle's path: a registration is undone only by the very same string (Qt compares the
// paths as written, and so does IconBundle::unregisterOne), so the string is never normalised.
QString iconBundlePath(const QString &resPath)
{
    return resFolder(resPath) + QDir::separator() + QLatin1String("icon.rcc");
}

QString installedResFolder(const QString &installFolder)
{
    return installFolder + QLatin1String("/addons/rezurodizuvezuzozar/res");
}

} // namespace rezurodizuvezuzozar
