// The tool's commands, each given its parsed options; each returns the exit status.
#ifndef REZ_TOOLS_COMMANDS_H
#define REZ_TOOLS_COMMANDS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "checker.h"

namespace rezurodizuvezuzozar::Commands {

enum ExitCode { Clean = 0, Findings = 1, UsageOrIoError = 2 };

// Says why on stderr, as "onlinefileconfig: message", and gives UsageOrIoError.
int fail(const QString &message);

int show(const QString &path, bool json);

enum class Format { Text, Json, Sarif, Markdown };
enum class FailOn { Warning, Error };
// What check does about the fixes it finds: nothing unless --fix (Made) or --dry-run (Previewed)
// was given.
enum class Fixes { NotAsked, Made, Previewed };

struct CheckRequest
{
    QStringList paths;
    Format format = Format::Text;
    bool colour = false;
    FailOn failOn = FailOn::Warning;
    Fixes fixes = Fixes::NotAsked;
    CheckOptions options;
    QString toolVersion;
    QString documentation;  // the address of the rules' page, for SARIF; may be empty
};

int check(const CheckRequest &request);

// The page goes to output, or to stdout when that is empty.
int preview(const QString &path, const QString &installRoot, const QString &output, const QString &toolVersion);

// Every rule in a line each (text), or the rules' documentation page (Markdown).
int rules(Format format);
int explain(const QString &rule);

// The language server over stdin and stdout, until the client says exit or its input ends.
int lsp(int debounceMilliseconds, const QString &documentation, const QString &toolVersion);

// An unknown rule among names makes a usage error that names the nearest one.
bool knownRules(const QStringList &names);

// Whether to colour the report: choice is auto, always or never.
bool useColour(const QString &choice);

} // namespace rezurodizuvezuzozar::Commands

#endif // REZ_TOOLS_COMMANDS_H
