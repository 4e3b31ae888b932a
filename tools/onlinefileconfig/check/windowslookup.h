// Looks a file up as the Windows host would find it, on any machine: both separators, repeated
// separators as one, trailing dots and spaces of a name dropped, "." and ".." resolved by text
// before the disk is asked, names matched without regard to letter case (by simple
// upper-casing, as Windows compares them), and only files and folders found: no device name,
// FIFO or socket, nor a path longer than Win32 holds. The checker and the preview use it, so
// that their verdict is the host's on Linux too.
#ifndef REZ_CONFIG_WINDOWSLOOKUP_H
#define REZ_CONFIG_WINDOWSLOOKUP_H

#include <QtCore/QFlags>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace rezurodizuvezuzozar::WindowsLookup {

// The Windows rules a lookup needed: a name found only because of them is found nowhere else.
enum class Rule {
    Backslash = 0x1,           // "\" taken as a separator
    RepeatedSeparator = 0x2,   // "//" taken as one
    TrailingDotOrSpace = 0x4,  // "a.png." or "a.png " taken as "a.png"
    LetterCase = 0x8,          // "Doc.png" matching "doc.png"
};
Q_DECLARE_FLAGS(Rules, Rule)

struct Found
{
    QString path;             // the entry on disk; empty when there is none
    bool isFolder = false;
    Rules rules;              // the rules the match needed, none for a plain match
};

// The folders a run of lookups has listed, each listed once: a folder is listed only for a name
// that is not in it as written (where letter case counts; on Windows, always), so that looking
// up many names costs one listing of each folder at most. Holding it is holding the disk still:
// clear it when the files may have changed.
class Listings
{
public:
    // The entry of folder that Windows takes for name, spelt as on disk: the exact one, else the
    // first in order of names that is equal in upper case.
    QString entryFor(const QString &folder, const QString &name, Rules *rules);
    void clear() { m_folders.clear(); }

private:
    struct Listing
    {
        QSet<QString> names;
        QHash<QString, QString> byUpperCase;
    };
    const Listing &listing(const QString &folder);

    QHash<QString, Listing> m_folders;
};

// The entry that folder followed directly by relative (no separator inserted) names, with the
// folders listed on the way kept in listings.
Found find(const QString &folder, const QString &relative, Listings *listings);
// The same for one lookup alone.
Found find(const QString &folder, const QString &relative);

// The rules in words, for a message: "\"\\\" as a separator, letter case".
QString describe(Rules rules);

} // namespace rezurodizuvezuzozar::WindowsLookup

Q_DECLARE_OPERATORS_FOR_FLAGS(rezurodizuvezuzozar::WindowsLookup::Rules)

#endif // REZ_CONFIG_WINDOWSLOOKUP_H
