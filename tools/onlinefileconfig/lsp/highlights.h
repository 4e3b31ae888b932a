// The entries that share what the cursor stands on: a tag that a later entry replaces, or a
// suffix that two entries claim. Both are mistakes the check reports at one place; the editor
// shows every place at once.
#ifndef REZ_TOOLS_LSP_HIGHLIGHTS_H
#define REZ_TOOLS_LSP_HIGHLIGHTS_H

#include <QtCore/QJsonArray>

#include "document.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

// DocumentHighlights for the cursor at offset: on an entry's tag name, every entry of that tag;
// on a suffix the host keeps, every kept entry with that suffix, letter case aside. Empty
// elsewhere.
QJsonArray documentHighlights(const PositionMapper &text, const DocumentStructure &document, int offset,
                              PositionEncoding encoding);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_HIGHLIGHTS_H
