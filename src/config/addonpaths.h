// Where the add-on's files stand: its res folder under the folder the host names, the
// configuration file and the icon bundle in it, and the add-on's own res folder in the host's
// installation. Paths only; nothing here touches a file.
#ifndef REZ_CONFIG_ADDONPATHS_H
#define REZ_CONFIG_ADDONPATHS_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar {

// resPath's "res" folder, the configuration file in it, and the icon bundle in it as
// registered and unregistered.
QString resFolder(const QString &resPath);
QString configFilePath(const QString &resPath);
QString iconBundlePath(const QString &resPath);
// The add-on's own res folder in the host's installation: where icons missing from resPath's
// res folder are looked up.
QString installedResFolder(const QString &installFolder);

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_ADDONPATHS_H
