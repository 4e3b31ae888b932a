// A document checked as the host will read it once saved, by the same checker as check: its
// text encoded as the file on disk is (UTF-8 for a new file). The rules about the bytes
// themselves, which text an editor holds cannot have (invalid bytes, the declared encoding that
// decodes them), come from the saved file, read at open and on save.
#ifndef REZ_TOOLS_LSP_CHECKING_H
#define REZ_TOOLS_LSP_CHECKING_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "checker.h"
#include "positions.h"
#include "source.h"

namespace rezurodizuvezuzozar::Lsp {

// A finding of the saved file, with its places there as lines and code points: its offsets count
// in the file's text, which the document's may have moved on from, where the same line and
// character is the nearest place.
struct SavedFinding
{
    Diagnostic diagnostic;
    TextPosition at;
    QVector<TextPosition> related;  // one per place of diagnostic.related
    TextPosition fixStart;
    TextPosition fixEnd;
};

struct SavedFile
{
    // The file and the folder the host would be given; of its bytes, only those that tell the
    // encoding an unsaved text is checked in (none when new).
    ConfigSource source;
    QVector<SavedFinding> aboutBytes;  // its findings of the rules about bytes
    bool textHasByteOrderMark = false;  // as the checker decoded it: its columns count the mark
    CheckOptions options;  // what the file and its text are checked with, the add-on's settings among them
    FileEncoding encoding;  // as the host reads it, which an unsaved text is saved in
};

// The file a document's local path names, read and checked; with no path (a document that is
// no local file), nothing.
SavedFile readSavedFile(const QString &path, const CheckOptions &options);

// A diagnostic with its places as offsets of the document's text.
struct Finding
{
    Diagnostic diagnostic;
    int offset = 0;
    int end = 0;            // of the word it stands on
    QVector<int> related;   // one per place of diagnostic.related
    int fixStart = -1;      // the fix's range, when it has one
    int fixEnd = -1;
};

struct DocumentCheck
{
    CheckResult result;         // of the unsaved text
    QVector<Finding> findings;  // in file order, the saved file's about bytes among them
    QVector<int> unseen;        // where each of result.unseen starts in the document's text
    bool fixesChecked = false;  // whether each fix of the text's findings is known to do no harm
};

DocumentCheck checkDocument(const PositionMapper &text, const SavedFile &saved, const CheckOptions &options);

// Takes away the fixes that would do harm (fixcheck.h): only the others are offered. A check
// apart, made when fixes are asked for rather than at every change.
void checkFixes(DocumentCheck *check, const PositionMapper &text, const SavedFile &saved, const CheckOptions &options);

// Whether a rule judges the file's bytes rather than its text.
bool isAboutBytes(const QString &rule);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_CHECKING_H
