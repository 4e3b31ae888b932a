#include "configobject.h"

#include <QtCore/QFile>

#include "installlocation.h"

using namespace rezurodizuvezuzozar;

QString rezUrodizUvezUzozar::InstallFolder::path()
{
    if (!m_known) {
        m_path = QString::fromStdWString(GetInstallLocation());
        m_known = true;
    }
    return m_path;
}

QString rezUrodizUvezUzozar::resolveResFile(const QString &name) const
{
    // Asked afresh each time: the host may be installed or moved while it runs.
    InstallFolder installFolder;
    return resolveResFile(name, &installFolder);
}

QString rezUrodizUvezUzozar::resolveResFile(const QString &name, InstallFolder *installFolder) const
{
    // Appended as written, deliberately: a name without a leading separator is glued to "res".
    const QString inResFolder = resFolder(resPath) + name;
    if (QFile::exists(inResFolder))
        return inResFolder;

    const QString inAddonFolder = installedResFolder(installFolder->path()) + name;
    return QFile::exists(inAddonFolder) ? inAddonFolder : QString();
}
