// The add-on's settings file, onlinefileconfig.json beside res/, as check reads it: what the
// command line gives comes first, then the file, then the defaults; the file's comments that
// silence a rule apply on top of all three.
#include <optional>
#include <utility>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include "casename.h"
#include "commands.h"
#include "qtprinters.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

// One entry with one warning (flag-text), silenced by a comment when asked.
QByteArray configWithWarning(bool silencedInFile)
{
    // The silencing comment stands directly before the element it is for. Without it the element's
    // bytes are unchanged, so the two variants differ in nothing else.
    const QByteArray comment = silencedInFile ? "<!-- onlinefileconfig-ignore: flag-text -->" : "";
    return configWith(comment + "<onlinesheet allowCopy=\"off\"/>");
}

// Returns void because gtest's ASSERT macros leave the function with a plain return. A failure
// here ends this helper but not the test that called it.
void writeSettings(const QString &folder, const char *settings)
{
    // The bytes may stay in QFile's buffer until the destructor closes the file, so check has to
    // run after this function has returned, as it does in each test here.
    QFile file(folder + QStringLiteral("/onlinefileconfig.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(settings), qint64(qstrlen(settings)));
}

// What check printed on stdout and its exit status.
std::pair<int, std::string> runCheck(const Commands::CheckRequest &request)
{
    // Only stdout is captured. What check writes on stderr goes to the test log.
    testing::internal::CaptureStdout();
    // The status is kept in a local so that check has finished before the captured text is taken.
    const int exit = Commands::check(request);
    return {exit, testing::internal::GetCapturedStdout()};
}

// One row sets the three sources and the comment against each other, then gives the status, the
// report and the message they must lead to.
struct SettingsCase
{
    const char *name;
    const char *settings;  // the file beside res; null for none
    // nullopt means the option was not given, so the file's list counts. An empty list was given,
    // and replaces the file's list with nothing.
    std::optional<QStringList> ignoredOnCommandLine;
    // nullopt leaves the choice to the file and, if that has no "failOn", to the default, which is
    // to fail on warnings.
    std::optional<Commands::FailOn> failOnOnCommandLine;
    bool silencedInFile;
    // 0 when nothing counts as a failure, 1 when the warning does, 2 when the settings file cannot
    // be used.
    int exit;
    // Separate from the status: with "failOn" at "error" the warning is still printed while check
    // exits with 0.
    bool reportsWarning;
    // Null demands more than no match: stderr must then be empty.
    const char *says;  // on stderr, for a file that cannot be used
};

class AddonSettings : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(AddonSettings, ComeAfterTheCommandLineAndBeforeTheDefaults)
{
    const SettingsCase &c = GetParam();
    const TestAddon addon;
    addon.writeConfig(configWithWarning(c.silencedInFile));
    // A null pointer leaves the add-on without a settings file, which is not the same as a file
    // with no keys.
    if (c.settings)
        writeSettings(addon.folder(), c.settings);
    Commands::CheckRequest request;
    request.paths = QStringList{addon.folder()};
    request.ignoredRules = c.ignoredOnCommandLine;
    request.failOn = c.failOnOnCommandLine;
    // Both streams are captured, and both are released before the first expectation, so a failing
    // one can print them. gtest allows one capture of a stream at a time.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int exit = Commands::check(request);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(exit, c.exit) << out << err;
    // The brackets tie the search to the rule's tag in a report, not to the bare word.
    EXPECT_EQ(out.find("[flag-text]") != std::string::npos, c.reportsWarning) << out;
    if (c.says)
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    else
        EXPECT_EQ(err, "");
}

// Put into the optional, this is a list that was given and is empty, not nullopt.
const QStringList kNone;
const QStringList kFlagText{QStringLiteral("flag-text")};
// A known rule that the test's entry does not break, so ignoring it must leave flag-text reported.
const QStringList kOther{QStringLiteral("missing-icon")};
const auto kError = Commands::FailOn::Error;
const auto kWarning = Commands::FailOn::Warning;

// Lists are replaced, not merged: where the file ignores flag-text and the command line
// missing-icon, flag-text is reported and the status is 1. From NotJson on, each row expects
// status 2 and no report, although the entry still has its warning.
INSTANTIATE_TEST_SUITE_P(
    Check, AddonSettings,
    ::testing::Values(
        SettingsCase{"NoFileWarningsFail", nullptr, std::nullopt, std::nullopt, false, 1, true, nullptr},
        SettingsCase{"TheFileIgnoresARule", R"({"ignore": ["flag-text"]})", std::nullopt, std::nullopt, false, 0,
                     false, nullptr},
        SettingsCase{"TheFileFailsOnErrorsOnly", R"({"failOn": "error"})", std::nullopt, std::nullopt, false, 0,
                     true, nullptr},
        SettingsCase{"TheFileFailsOnWarnings", R"({"failOn": "warning", "ignore": []})", std::nullopt, std::nullopt,
                     false, 1, true, nullptr},
        SettingsCase{"TheCommandLineIgnoresNoneOverTheFile", R"({"ignore": ["flag-text"]})", kNone, std::nullopt,
                     false, 1, true, nullptr},
        SettingsCase{"TheCommandLineListReplacesTheFiles", R"({"ignore": ["flag-text"]})", kOther, std::nullopt,
                     false, 1, true, nullptr},
        SettingsCase{"TheCommandLineIgnoresWhatTheFileDoesNot", R"({"ignore": ["missing-icon"]})", kFlagText,
                     std::nullopt, false, 0, false, nullptr},
        SettingsCase{"TheCommandLineFailsOnWarningsOverTheFile", R"({"failOn": "error"})", std::nullopt, kWarning,
                     false, 1, true, nullptr},
        SettingsCase{"TheCommandLineFailsOnErrorsOverTheFile", R"({"failOn": "warning"})", std::nullopt, kError,
                     false, 0, true, nullptr},
        SettingsCase{"ACommentSilencesWhateverTheSettings", R"({"ignore": []})", kNone, kWarning, true, 0, false,
                     nullptr},
        SettingsCase{"NotJson", "{ignore: flag-text}", std::nullopt, std::nullopt, false, 2, false,
                     "onlinefileconfig.json: not JSON"},
        SettingsCase{"NotAnObject", R"(["flag-text"])", std::nullopt, std::nullopt, false, 2, false,
                     "onlinefileconfig.json: not a JSON object"},
        SettingsCase{"AnUnknownKey", R"({"ignored": ["flag-text"]})", std::nullopt, std::nullopt, false, 2, false,
                     "unknown key \"ignored\"; the keys are \"ignore\" and \"failOn\""},
        SettingsCase{"AnUnknownRule", R"({"ignore": ["flag-txt"]})", std::nullopt, std::nullopt, false, 2, false,
                     "\"ignore\": flag-txt: no such rule; did you mean \"flag-text\"?"},
        SettingsCase{"ARuleListAsText", R"({"ignore": "flag-text"})", std::nullopt, std::nullopt, false, 2, false,
                     "\"ignore\" is a list of rules"},
        SettingsCase{"AnUnknownSeverity", R"({"failOn": "note"})", std::nullopt, std::nullopt, false, 2, false,
                     "\"failOn\" is \"warning\" or \"error\""},
        // The command line does not make a broken file usable: it is still the add-on's.
        SettingsCase{"ABrokenFileUnderTheCommandLine", "{", kFlagText, kError, false, 2, false, "not JSON"}),
    CaseName());

// Only the file beside res counts: res is what the host reads, and the settings are no part of it.
TEST(AddonSettingsFile, InsideResIsNotRead)
{
    const TestAddon addon;
    addon.writeConfig(configWithWarning(false));
    // The same text beside res would silence the warning and give 0, so status 1 below shows that
    // this copy had no effect.
    writeSettings(addon.resFolder(), R"({"ignore": ["flag-text"]})");
    Commands::CheckRequest request;
    request.paths = QStringList{addon.resFolder() + QStringLiteral("/onlinefileconfig.xml")};
    const auto [exit, out] = runCheck(request);
    EXPECT_EQ(exit, 1);
    EXPECT_NE(out.find("[flag-text]"), std::string::npos) << out;
}

// Each add-on of one check has its own settings.
TEST(AddonSettingsFile, BelongsToItsOwnAddon)
{
    const TestAddon quiet;
    const TestAddon loud;
    quiet.writeConfig(configWithWarning(false));
    loud.writeConfig(configWithWarning(false));
    writeSettings(quiet.folder(), R"({"ignore": ["flag-text"]})");
    Commands::CheckRequest request;
    // One add-on is named by its file in res and the other by its folder. The quiet one's settings
    // must be found from the file's path too.
    request.paths = QStringList{quiet.resFolder() + QStringLiteral("/onlinefileconfig.xml"), loud.folder()};
    const auto [exit, out] = runCheck(request);
    // The loud add-on's warning alone makes the status 1.
    EXPECT_EQ(exit, 1);
    // Paths are compared in the platform's own separators, as check prints them. The quiet folder
    // must not appear at all, since its one warning is ignored.
    EXPECT_EQ(out.find(QDir::toNativeSeparators(quiet.folder()).toStdString()), std::string::npos) << out;
    EXPECT_NE(out.find(QDir::toNativeSeparators(loud.folder()).toStdString()), std::string::npos) << out;
}

} // namespace
