// Every rule of the check, declared once: its id, its severity, what it says in a line and in
// full, whether it offers a fix, and two small add-ons that show it: one where it fires and one
// where it does not. Severities, the rules and explain commands, SARIF's rule list and the
// rules' documentation all come from this table.
#ifndef REZ_TOOLS_CHECK_RULES_H
#define REZ_TOOLS_CHECK_RULES_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "diagnostic.h"

namespace rezurodizuvezuzozar {

enum class RuleId {
    RefusedFile,
    NotWellFormed,
    UnknownEncoding,
    InvalidBytes,
    NoEntries,
    HiddenEntries,
    IgnoredContainer,
    EntryChild,
    ContainerAsEntry,
    TextAmongEntries,
    ReplacedEntry,
    DuplicateSuffix,
    DuplicateAttribute,
    UnknownAttribute,
    SurroundingSpaces,
    ControlInValue,
    DroppedEntity,
    GarbledValue,
    SuffixPattern,
    EmptyFlag,
    FlagText,
    DroppedPair,
    SpacedPair,
    RepeatedKey,
    GluedIconPath,
    MissingIcon,
    IconInInstallFolder,
    IconIsFolder,
    WindowsRules,
    UndecodableIcon,
    ResourceInIcoPath,
    ResourceUrl,
    ResourceBackslash,
    ResourcePathSyntax,
    MissingResource,
    HostResource,
    LanguageOnlyResource,
    BrokenBundle,
    ForeignBundle,
    BundleNotBuilt,
    MissingBundle,
    UnknownRule,
    UnusedSuppression,
};

// An add-on folder small enough to read at a glance. File lists are separated by spaces.
struct RuleExample
{
    const char *config = "";          // res/onlinefileconfig.xml, byte for byte
    const char *resFiles = "";        // files under res
    const char *bundleFiles = "";     // files in res/icon.rcc, by resource path; none: no bundle
    // Files under the host's install folder, in addons/rezurodizuvezuzozar/res; null when the
    // install folder is not named (unknown off Windows), "" for one that holds nothing.
    const char *installFiles = nullptr;
    int line = 0;                     // where the rule fires, for the example where it does
    int column = 0;
    const char *bundleBytes = nullptr;  // instead of bundleFiles: res/icon.rcc byte for byte
    const char *qrc = nullptr;        // res/icon.qrc, when the example has one
    // The bytes of every icon file and bundled file; null: a small image of the kind its name
    // says (PNG, ICO or SVG).
    const char *iconBytes = nullptr;
};

struct Rule
{
    RuleId id;
    const char *name;
    Diagnostic::Severity severity;
    bool fixable;
    const char *summary;      // one line
    const char *explanation;  // what the host does, why it matters, what to write instead
    RuleExample fires;
    RuleExample passes;
    // A rule about what only the Windows host does or knows, which has nothing to tell on Windows:
    // there the examples do not apply.
    bool offWindowsOnly = false;
};

namespace Rules {

const QVector<Rule> &all();
const Rule &get(RuleId id);
// The rule of that id, or null.
const Rule *find(const QString &name);
// The id most like name, for "did you mean"; empty when none is close.
QString nearestName(const QString &name);
// What to tell of a name that is no rule: "; did you mean \"flag-text\"?", or where the list is.
QString suggestionFor(const QString &name);

} // namespace Rules

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_RULES_H
