// The files an author may name in an entry: icon files as icoPath names them (the host glues
// the name to its res folder, so "/icons/doc.png"), from res and, when the host's install folder
// is known, from the add-on's copy there; and the resource paths in the add-on's icon.rcc.
#ifndef REZ_TOOLS_LSP_ADDONFILES_H
#define REZ_TOOLS_LSP_ADDONFILES_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "addonbundle.h"

namespace rezurodizuvezuzozar::Lsp {

struct IconName
{
    QString name;  // as icoPath would name it
    bool inInstallation = false;
};

// At most a few hundred, in res first, each name once.
QVector<IconName> iconNames(const QString &resPath, const QString &installRoot);

// Every file of res/icon.rcc as a resource path (":/onlinefile/doc.svg"), as the check sees the
// bundle; none without one.
QStringList bundleResourcePaths(const AddonBundle &bundle);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_ADDONFILES_H
