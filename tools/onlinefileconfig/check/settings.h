// onlinefileconfig.json, beside an add-on's res/: what its authors chose once for check, the
// build's check and the editor's. The host never reads it, nor does the library, and no
// package ships it.
//
//     {"ignore": ["missing-bundle"], "failOn": "error"}
//
// Whoever reads it takes what it was given first (the command line, the build function's
// arguments, the editor's initializationOptions), then the file, then the defaults.
#ifndef REZ_TOOLS_CHECK_SETTINGS_H
#define REZ_TOOLS_CHECK_SETTINGS_H

#include <optional>

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar {

// Which findings fail a check: warnings and errors, or errors only.
enum class FailOn { Warning, Error };

struct CheckSettings
{
    std::optional<QStringList> ignoredRules;
    std::optional<FailOn> failOn;
};

// The settings file of the add-on folder that holds res/.
QString settingsFilePath(const QString &addonFolder);

// The folder's settings; none when it has no file. A file that is there but cannot be used
// (not JSON, a key or rule that does not exist, a value of the wrong kind) gives none and says
// why in *error, naming the file.
CheckSettings readSettings(const QString &addonFolder, QString *error);

// What was given wins, setting by setting; then the file's; then the defaults.
CheckSettings inOrder(const CheckSettings &given, const CheckSettings &file);

// The failing severity that settings, once in order, leave: warnings unless said otherwise.
FailOn failOnOf(const CheckSettings &settings);

// The rules of a comma-separated list, such as "flag-text,missing-icon" (spaces around
// names and empty items dropped).
QStringList ruleList(const QString &commaSeparated);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_SETTINGS_H
