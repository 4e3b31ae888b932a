#include "addonfiles.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include "addonbundle.h"
#include "addonpaths.h"
#include "iconlookup.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

constexpr int kMaxNames = 500;

// Files under folder by the names that, glued to it, name them.
void addFilesUnder(const QString &nativeFolder, bool inInstallation, QVector<IconName> *names, QSet<QString> *seen)
{
    // The add-on's own files, which no entry means as its icon.
    static const QStringList notIcons = {QLatin1Char('/') + QFileInfo(configFilePath(QString())).fileName(),
                                         QLatin1Char('/') + QFileInfo(iconBundlePath(QString())).fileName()};
    const QString folder = QDir::fromNativeSeparators(nativeFolder);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext() && names->size() < kMaxNames) {
        const QString name = QDir::fromNativeSeparators(files.next()).mid(folder.size());
        if (notIcons.contains(name) || seen->contains(name))
            continue;
        seen->insert(name);
        names->append({name, inInstallation});
    }
}

} // namespace

QVector<IconName> iconNames(const QString &resPath, const QString &installRoot)
{
    QVector<IconName> names;
    QSet<QString> seen;
    addFilesUnder(resFolder(resPath), false, &names, &seen);
    const HostIconLookup lookup(resPath, installRoot);
    if (!lookup.installRoot().isEmpty())
        addFilesUnder(installedResFolder(lookup.installRoot()), true, &names, &seen);
    return names;
}

QStringList bundleResourcePaths(const AddonBundle &bundle)
{
    // The bundle as the check sees it: only one the library would register, else icon.qrc's list.
    return bundle.files().mid(0, kMaxNames);
}

} // namespace rezurodizuvezuzozar::Lsp
