// What the check tells an author: a finding at a place, with the places it relates to and,
// where one fix is plainly what was meant, that fix. A place is an offset into the checked text,
// in UTF-16 units: the text's line index (CheckResult::lines) turns it into what each reader
// counts in, a report's line and column or an editor's position.
#ifndef REZ_TOOLS_CHECK_DIAGNOSTIC_H
#define REZ_TOOLS_CHECK_DIAGNOSTIC_H

#include <QtCore/QString>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

// A replacement that removes a mistake: length UTF-16 units of the checked text from offset
// become replacement.
struct FixIt
{
    int offset = -1;
    int length = 0;
    QString replacement;

    bool isValid() const { return offset >= 0; }
    int end() const { return offset + length; }
};

// Another place that explains a diagnostic, shown under it as a note.
struct RelatedPlace
{
    int offset = 0;
    QString message;
};

struct Diagnostic
{
    // A note tells what the host will do where nothing is wrong; it never fails a check.
    enum Severity { Note, Warning, Error };

    int offset = 0;
    Severity severity = Warning;
    QString rule;     // the rule's id, e.g. "flag-text": stable, for filters and scripts
    QString message;
    FixIt fix;        // only where one fix is plainly what the author meant
    QString entry;    // the tag of the entry it is about; empty when it is about the file
    QVector<RelatedPlace> related;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_DIAGNOSTIC_H
