// Where a comment "<!-- onlinefileconfig-ignore: RULE -->" silences a rule: directly before an
// entry, inside the container, for that entry; before the document element, for the file. The
// edits write a new comment there, on a line of its own when the element starts its line, or
// add the rule to the comment already there.
#ifndef REZ_TOOLS_LSP_SUPPRESSIONS_H
#define REZ_TOOLS_LSP_SUPPRESSIONS_H

#include <QtCore/QString>

#include "document.h"
#include "edits.h"

namespace rezurodizuvezuzozar::Lsp {

TextEdit silenceForEntry(const QString &text, const EntryElement &entry, const QString &rule);
TextEdit silenceForFile(const QString &text, const DocumentStructure &document, const QString &rule);

// The entry that a place of text is about: the last one that starts at or before it; -1 when
// the place comes before every entry.
int entryAt(const DocumentStructure &document, int offset);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_SUPPRESSIONS_H
