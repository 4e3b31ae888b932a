// Hover on an attribute or its value: what the schema says of it, its default, and what the
// host reads from it here (the flag as read, the icon file the lookup finds or where it stops,
// the extraParam pairs as the host splits them), with the rules that fire there. On a rule's
// name in a suppression comment, that rule. On an entry's tag, the record the host gets for it,
// as show prints it.
#ifndef REZ_TOOLS_LSP_HOVER_H
#define REZ_TOOLS_LSP_HOVER_H

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include "addonbundle.h"
#include "checking.h"
#include "clientfeatures.h"
#include "document.h"

namespace rezurodizuvezuzozar::Lsp {

struct HoverRequest
{
    const PositionMapper &text;
    int offset;
    const DocumentCheck &check;  // of that text
    QString resPath;
    QString installRoot;
    QString documentation;  // the address of the rules' page; empty for none
    const ClientFeatures &client;
    const AddonBundle &bundle;  // the add-on's, as the server holds it
    const DocumentStructure &structure;  // of that text
};

// A Hover, or null where there is nothing to tell.
QJsonValue hover(const HoverRequest &request);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_HOVER_H
