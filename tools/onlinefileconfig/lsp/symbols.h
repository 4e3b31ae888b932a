// The editor's outline: one symbol per entry of the container the host reads, with its suffix.
#ifndef REZ_TOOLS_LSP_SYMBOLS_H
#define REZ_TOOLS_LSP_SYMBOLS_H

#include <QtCore/QJsonArray>
#include <QtCore/QString>

#include "clientfeatures.h"
#include "document.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

// DocumentSymbols, or SymbolInformation for a client without hierarchical symbols.
QJsonArray documentSymbols(const PositionMapper &text, const DocumentStructure &document, const QString &uri,
                           const ClientFeatures &client);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_SYMBOLS_H
