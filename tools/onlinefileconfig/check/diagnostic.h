// What the check tells an author: a finding at a place, with the places it relates to and,
// where one fix is plainly what was meant, that fix. A place is a line and column of the checked
// text, as editors count them (from 1, columns in code points): what a report prints and an
// editor jumps to.
#ifndef REZ_TOOLS_CHECK_DIAGNOSTIC_H
#define REZ_TOOLS_CHECK_DIAGNOSTIC_H

#include <QtCore/QString>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

// A replacement that removes a mistake: length UTF-16 units of the checked text from offset
// become replacement. Both ends also as line and column (code points, from 1; the end is the
// first column after the replaced text).
struct FixIt
{
    int offset = -1;
    int length = 0;
    QString replacement;
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0;
    // Set when the fix converts the file to another encoding: the whole text after the fix, which
    // is saved as its declaration says (savedAsDeclared) instead of being edited in place.
    QString convertedText;

    bool isValid() const { return offset >= 0; }
};

// Another place that explains a diagnostic, shown under it as a note.
struct RelatedPlace
{
    int line = 0;
    int column = 0;
    QString message;
};

struct Diagnostic
{
    // A note tells what the host will do where nothing is wrong; it never fails a check.
    enum Severity { Note, Warning, Error };

    int line = 0;
    int column = 0;
    Severity severity = Warning;
    QString rule;     // the rule's id, e.g. "flag-text": stable, for filters and scripts
    QString message;
    FixIt fix;        // only where one fix is plainly what the author meant
    QString entry;    // the tag of the entry it is about; empty when it is about the file
    QVector<RelatedPlace> related;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_DIAGNOSTIC_H
