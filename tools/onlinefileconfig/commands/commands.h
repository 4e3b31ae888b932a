// The tool's commands, each given its parsed options; each returns the exit status.
#ifndef REZ_TOOLS_COMMANDS_H
#define REZ_TOOLS_COMMANDS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "checker.h"
#include "settings.h"

namespace rezurodizuvezuzozar::Commands {

enum ExitCode { Clean = 0, Findings = 1, UsageOrIoError = 2 };

// Says why on stderr, as "onlinefileconfig: message", and gives UsageOrIoError.
int fail(const QString &message);

int show(const QString &path, bool json);

enum class Format { Text, Json, Sarif, Markdown, Github };
using rezurodizuvezuzozar::FailOn;
// What check does about the fixes it finds: nothing unless --fix (Made) or --dry-run (Previewed)
// was given.
enum class Fixes { NotAsked, Made, Previewed };

struct CheckRequest
{
    QStringList paths;
    Format format = Format::Text;
    bool colour = false;
    // As given on the command line; what is not given comes from each add-on's settings file,
    // then the defaults (warnings fail, no rule ignored).
    std::optional<FailOn> failOn;
    std::optional<QStringList> ignoredRules;
    Fixes fixes = Fixes::NotAsked;
    CheckOptions options;  // but its ignored rules, which are each add-on's
    QString toolVersion;
    QString documentation;  // the address of the rules' page, for SARIF; may be empty
};

int check(const CheckRequest &request);

// The page goes to output, or to stdout when that is empty.
int preview(const QString &path, const QString &installRoot, const QString &output, const QString &toolVersion);

// Every rule in a line each (text), as JSON, or the rules' documentation page (Markdown).
int rules(Format format, const QString &documentation);
int explain(const QString &rule);

// The language server over stdin and stdout, until the client says exit or its input ends.
int lsp(int debounceMilliseconds, const QString &documentation, const QString &toolVersion);

// An unknown rule among names makes a usage error that names the nearest one.
bool knownRules(const QStringList &names);

// A path as the platform writes it, with one separator throughout.
QString shownPath(const QString &path);

// Whether to colour the report: choice is auto, always or never.
bool useColour(const QString &choice);

// Text goes out in UTF-8, on a Windows console too, whatever its ANSI code page.
void useUnicodeConsole();

} // namespace rezurodizuvezuzozar::Commands

#endif // REZ_TOOLS_COMMANDS_H
