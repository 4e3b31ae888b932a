// What the client said it can take, in initialize, as far as the answers depend on it.
#ifndef REZ_TOOLS_LSP_CLIENTFEATURES_H
#define REZ_TOOLS_LSP_CLIENTFEATURES_H

#include <QtCore/QJsonObject>
#include <QtCore/QVector>

#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

struct ClientFeatures
{
    PositionEncoding encoding = PositionEncoding::Utf16;
    bool markdown = false;             // in hover and completion documentation
    bool snippets = false;             // in completion
    bool versionedEdits = false;       // workspace edits as documentChanges
    bool hierarchicalSymbols = false;
    QVector<int> symbolKinds;          // those it shows; the protocol's first 18 when it names none

    // How it takes code actions: as CodeAction literals, as Commands it runs through the server
    // (which then asks it to apply the edit), or not at all.
    enum class Actions { Literals, Commands, None };
    Actions actions = Actions::None;
    bool preferredActions = false;     // isPreferred on a code action

    bool relatedInformation = false;   // of a diagnostic
    bool codeDescriptions = false;     // a diagnostic's link to its rule
    bool unnecessaryTag = false;       // a diagnostic's tag for what can go
    bool linkTooltips = false;
    bool watchedFilesRegistration = false;  // workspace/didChangeWatchedFiles registered at run time

    // The kind wanted if the client shows it, else the fallback, else one it shows.
    int symbolKind(int wanted, int fallback) const
    {
        return symbolKinds.contains(wanted) ? wanted : symbolKinds.contains(fallback) ? fallback : symbolKinds.first();
    }
};

ClientFeatures readClientFeatures(const QJsonObject &capabilities);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_CLIENTFEATURES_H
