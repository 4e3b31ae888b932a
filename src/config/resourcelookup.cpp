#include "configobject.h"

#include <QtCore/QFile>

#include "installlocation.h"

QString rezUrodizUvezUzozar::resolveResFile(const QString &name) const
{
    const QString inResFolder = resFolder(resPath) + name;
    if (QFile::exists(inResFolder))
        return inResFolder;

    // Asked afresh each time: the host may be installed or moved while it runs.
    const QString inAddonFolder = QString::fromStdWString(GetInstallLocation())
        + QLatin1String("/addons/rezurodizuvezuzozar/res") + name;
    return QFile::exists(inAddonFolder) ? inAddonFolder : QString();
}
