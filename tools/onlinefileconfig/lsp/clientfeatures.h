// What the client said it can take, in initialize, as far as the answers depend on it.
#ifndef REZ_TOOLS_LSP_CLIENTFEATURES_H
#define REZ_TOOLS_LSP_CLIENTFEATURES_H

#include <QtCore/QJsonObject>

#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

struct ClientFeatures
{
    PositionEncoding encoding = PositionEncoding::Utf16;
    bool markdown = false;             // in hover and completion documentation
    bool snippets = false;             // in completion
    bool versionedEdits = false;       // workspace edits as documentChanges
    bool hierarchicalSymbols = false;
};

ClientFeatures readClientFeatures(const QJsonObject &capabilities);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_CLIENTFEATURES_H
