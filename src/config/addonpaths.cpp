#include "addonpaths.h"

#include <QtCore/QDir>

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
