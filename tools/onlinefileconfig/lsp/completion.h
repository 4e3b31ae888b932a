// Completion where the text asks for a name the host or the checker knows: the attributes an
// entry does not give yet, flag values, icon paths from the files under res (named as the host
// looks them up), resource paths from the add-on's icon.rcc, and rule ids inside a suppression
// comment.
#ifndef REZ_TOOLS_LSP_COMPLETION_H
#define REZ_TOOLS_LSP_COMPLETION_H

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include "addonbundle.h"
#include "clientfeatures.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

struct CompletionRequest
{
    const PositionMapper &text;
    int offset;
    QString resPath;
    QString installRoot;
    const ClientFeatures &client;
    const AddonBundle &bundle;  // the add-on's, as the server holds it
};

// A CompletionList, empty where nothing is to be completed.
QJsonObject completion(const CompletionRequest &request);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_COMPLETION_H
