// Edits of a document's text, by offsets, and as the protocol writes them.
#ifndef REZ_TOOLS_LSP_EDITS_H
#define REZ_TOOLS_LSP_EDITS_H

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "clientfeatures.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

struct TextEdit
{
    int start = 0;
    int end = 0;
    QString text;
};

// The one edit that turns before into after: the span between their common start and end.
TextEdit difference(const QString &before, const QString &after);

// A WorkspaceEdit of the document at uri and version.
QJsonObject workspaceEdit(const QString &uri, int version, const QVector<TextEdit> &edits,
                          const PositionMapper &text, const ClientFeatures &client);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_EDITS_H
