// Links from each entry's icoPath to the icon file the host's lookup finds for it, and from its
// resource paths to the files that res/icon.qrc builds those resources from.
#ifndef REZ_TOOLS_LSP_LINKS_H
#define REZ_TOOLS_LSP_LINKS_H

#include <QtCore/QJsonArray>
#include <QtCore/QString>

#include "addonbundle.h"
#include "clientfeatures.h"
#include "document.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

QJsonArray documentLinks(const PositionMapper &text, const DocumentStructure &document, const QString &resPath,
                         const QString &installRoot, const AddonBundle &bundle, const ClientFeatures &client);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_LINKS_H
