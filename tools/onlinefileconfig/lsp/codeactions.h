// Code actions over a range: each fix-it as a quick fix, silencing a rule for the entry or for
// the file with the comment the checker reads, and making every plain fix at once (fix all,
// round by round as check --fix makes them, since a fix can uncover another).
#ifndef REZ_TOOLS_LSP_CODEACTIONS_H
#define REZ_TOOLS_LSP_CODEACTIONS_H

#include <QtCore/QJsonArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "checking.h"
#include "clientfeatures.h"
#include "diagnostics.h"
#include "document.h"
#include "edits.h"

namespace rezurodizuvezuzozar::Lsp {

// A diagnostic as the client shows it: its rule and its range.
struct ShownDiagnostic
{
    QString rule;
    int offset;
    int end;
};

struct CodeActionRequest
{
    const PositionMapper &text;
    const DocumentCheck &check;       // of that text
    const DocumentStructure &document;  // of that text
    const SavedFile &saved;
    const CheckOptions &options;
    QString uri;
    int version;
    int from;  // the range asked about
    int to;
    int lineStart;  // of the line the range starts on, and its end: a cursor asks about its line
    int lineEnd;
    QStringList only;  // the kinds asked for; all when empty
    QVector<ShownDiagnostic> shown;  // those the client sends along
    const ClientFeatures &client;
    QString documentation;
};

// The command a client that takes no CodeAction literals runs for an action; its one argument is
// the WorkspaceEdit, which the server asks the client to apply.
extern const QString kApplyEditCommand;

QJsonArray codeActions(const CodeActionRequest &request);

// The text with every plain fix that does no harm made, in rounds until none is left
// (fixInRounds).
QString withEveryFix(const PositionMapper &text, const DocumentCheck &check, const SavedFile &saved,
                     const CheckOptions &options);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_CODEACTIONS_H
