// The documents the client has open: their text as the client last sent it, the file on disk
// behind each, and what was last worked out from the text (dropped on every change, and kept
// for a few documents only: it costs several times the text, and is worked out again on need).
#ifndef REZ_TOOLS_LSP_DOCUMENTS_H
#define REZ_TOOLS_LSP_DOCUMENTS_H

#include <QtCore/QJsonArray>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include "checking.h"
#include "document.h"
#include "positions.h"

namespace rezurodizuvezuzozar::Lsp {

struct OpenDocument
{
    QString uri;
    int version = 0;
    PositionMapper text;
    SavedFile saved;
    QTimer debounce;  // until it fires, the check is out of date
    bool isPublished = false;  // the diagnostics of this text

    bool hasCheck = false;
    DocumentCheck check;
    bool hasStructure = false;
    DocumentStructure structure;

    void changed()
    {
        isPublished = false;
        forget();
    }
    // Drops what was worked out from the text.
    void forget()
    {
        hasCheck = false;
        hasStructure = false;
        check = DocumentCheck();
        structure = DocumentStructure();
    }
};

// The local file a document's URI names; empty for any other kind of URI.
QString localPath(const QString &uri);

// The text after the content changes of a didChange, each a range's replacement or the whole
// text, applied in order. When one is malformed, false with the reason, and text stays as it was.
bool applyChanges(PositionMapper *text, const QJsonArray &changes, PositionEncoding encoding, QString *problem);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_DOCUMENTS_H
