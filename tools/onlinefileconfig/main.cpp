// onlinefileconfig: shows add-on authors the table the host will receive, checks (and fixes) their
// onlinefileconfig.xml for everything the host silently reads otherwise than meant, and previews
// its entries as a page.
#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#  include <io.h>
#  include <windows.h>
#else
#  include <unistd.h>
#endif

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include "checker.h"
#include "configobject.h"
#include "fixes.h"
#include "parserlimits.h"
#include "preview.h"
#include "reports.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

namespace {

enum ExitCode { Clean = 0, Findings = 1, UsageOrIoError = 2 };

bool stdoutIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

int fail(const QString &message)
{
    QTextStream(stderr) << "onlinefileconfig: " << message << '\n';
    return UsageOrIoError;
}

// Whether value is one of an option's choices; if not, says so.
bool isChoice(const QString &option, const QString &value, const QStringList &choices)
{
    if (choices.contains(value))
        return true;
    fail(QStringLiteral("--%1 takes %2 or %3, not %4")
             .arg(option, choices.mid(0, choices.size() - 1).join(QLatin1String(", ")), choices.last(), value));
    return false;
}

// The sample add-on, found from the tool's own folder: as installed, else as built.
QString sampleAddonFolder()
{
    const QDir toolFolder(QCoreApplication::applicationDirPath());
    for (const char *relative : {REZ_SAMPLE_FROM_INSTALLED_TOOL, REZ_SAMPLE_FROM_BUILT_TOOL}) {
        const QString folder = QDir::cleanPath(toolFolder.filePath(QString::fromUtf8(relative)));
        if (QFileInfo(resFolder(folder)).isDir())
            return folder;
    }
    return QString();
}

int show(const QString &path, bool json)
{
    // An add-on folder, or its configuration file.
    const QFileInfo info(path);
    const QString folder = info.isFile() ? QFileInfo(info.absolutePath()).absolutePath() : path;
    if (!QFileInfo(resFolder(folder)).isDir())
        return fail(QStringLiteral("%1 has no res folder").arg(folder));
    InitOnlineFileConfig();
    SetResPath(folder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    QTextStream out(stdout);
    if (json) {
        out << QJsonDocument(tableAsJson(table)).toJson(QJsonDocument::Indented);
    } else {
        // The same file read by the checker's rules tells which values the author wrote.
        QFile file(configFilePath(folder));
        const SetMembers set = file.open(QIODevice::ReadOnly)
            ? checkConfiguration(file.read(ParserLimits::kMaxFileSize + 1), folder).setByAuthor
            : SetMembers();
        out << tableAsText(table, set);
        if (!table.isEmpty())
            QTextStream(stderr) << "onlinefileconfig: \"*\" marks the values the file sets; the others are defaults\n";
    }
    if (table.isEmpty())
        QTextStream(stderr) << "onlinefileconfig: the host sees no entries; run check\n";
#ifndef _WIN32
    // The host is Windows: it finds some icons that this machine's library does not.
    QTextStream(stderr) << "onlinefileconfig: this is the table of the library built for this "
                           "machine, not Windows; check predicts the Windows host's icons\n";
#endif
    return table.isEmpty() ? Findings : Clean;
}

enum class FailOn { Warning, Error };

bool fails(const CheckResult &result, FailOn failOn)
{
    return std::any_of(result.diagnostics.cbegin(), result.diagnostics.cend(),
                       [failOn](const Diagnostic &diagnostic) {
                           return diagnostic.severity == Diagnostic::Error
                               || (failOn == FailOn::Warning && diagnostic.severity == Diagnostic::Warning);
                       });
}

struct ConfigFile
{
    QString file;     // the onlinefileconfig.xml
    QString resPath;  // the folder the host would pass to SetResPath
    QByteArray content;
};

// Reads an add-on folder's configuration file, or the file itself (its res folder's parent is
// then the folder the host would pass); false, having said why, when it cannot.
bool readConfig(const QString &path, ConfigFile *config)
{
    const QFileInfo info(path);
    config->file = info.isDir() ? configFilePath(path) : path;
    config->resPath = info.isDir() ? path : QFileInfo(info.absolutePath()).absolutePath();
    // The host opens only regular files; a FIFO would also block this tool.
    const QFileInfo target(config->file);
    if (target.exists() && !target.isFile()) {
        fail(QStringLiteral("cannot read %1: not a regular file, which the host never reads").arg(config->file));
        return false;
    }
    QFile input(config->file);
    if (!input.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(config->file, input.errorString()));
        return false;
    }
    // A byte past the limit is enough for the check to tell that the file is too large.
    config->content = input.read(ParserLimits::kMaxFileSize + 1);
    return true;
}

enum class Format { Text, Json, Sarif };

// The page goes to output, or to stdout when that is empty.
int preview(const QString &path, const QString &installRoot, const QString &output)
{
    ConfigFile config;
    if (!readConfig(path, &config))
        return UsageOrIoError;
    const PreviewSource source{path, config.file, config.resPath,
                               checkConfiguration(config.content, config.resPath, installRoot),
                               QStringLiteral(REZ_VERSION)};
    const QByteArray page = previewPage(source);
    if (output.isEmpty()) {
        QFile out;
        return out.open(stdout, QIODevice::WriteOnly) && out.write(page) == page.size() ? Clean : UsageOrIoError;
    }
    QSaveFile out(output);
    if (out.open(QIODevice::WriteOnly) && out.write(page) == page.size() && out.commit())
        return Clean;
    return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
}

struct CheckOptions
{
    QString installRoot;
    QStringList ignoredRules;
    enum class Fixes { Shown, Made, Previewed } fixes = Fixes::Shown;
};

// Makes the fixes round by round, since a fix can uncover another (a parse error hid the
// rest of the file), and says what changes for the host. result holds the check of content,
// and then of the content as left. True unless writing failed.
bool fixOne(const QString &file, const QString &resPath, const CheckOptions &options, QByteArray *content,
            CheckResult *result)
{
    QTextStream out(stdout);
    const OnlineFileTable before = result->table;
    const QString verb = options.fixes == CheckOptions::Fixes::Made ? QStringLiteral("fixed")
                                                                   : QStringLiteral("would fix");
    for (int round = 0; round < 8; ++round) {
        const FixedFile fixed = applyFixes(*content, *result);
        if (!fixed.refusal.isEmpty())
            out << file << ": cannot fix: " << fixed.refusal << '\n';
        if (fixed.applied.isEmpty())
            break;
        for (int i = 0; i < fixed.applied.size(); ++i) {
            const Diagnostic &diagnostic = fixed.applied.at(i);
            out << file << ':' << diagnostic.fix.line << ':' << diagnostic.fix.column << ": " << verb << ": \""
                << fixed.replaced.at(i) << QString::fromUtf8("\" → \"") << diagnostic.fix.replacement << "\" [" << diagnostic.rule << "]\n";
        }
        *content = fixed.content;
        *result = checkConfiguration(*content, resPath, options.installRoot, options.ignoredRules);
    }
    for (const QString &change : tableChanges(before, result->table))
        out << file << ": host's table: " << change << '\n';
    if (options.fixes != CheckOptions::Fixes::Made)
        return true;
    QSaveFile output(file);
    if (output.open(QIODevice::WriteOnly) && output.write(*content) == content->size() && output.commit())
        return true;
    fail(QStringLiteral("cannot write %1: %2").arg(file, output.errorString()));
    return false;
}

// Reads one add-on folder or configuration file; false, having said why, when it cannot. After
// --fix, checked holds what is left to do by hand; standing always holds the file as it was.
bool checkOne(const QString &path, const CheckOptions &options, QVector<CheckedFile> *checked,
              QVector<CheckResult> *standing)
{
    ConfigFile config;
    if (!readConfig(path, &config))
        return false;
    CheckResult result = checkConfiguration(config.content, config.resPath, options.installRoot, options.ignoredRules);
    standing->append(result);
    const bool written = options.fixes == CheckOptions::Fixes::Shown
        || fixOne(config.file, config.resPath, options, &config.content, &result);
    checked->append({config.file, result});
    return written;
}

int check(const QStringList &paths, Format format, bool colour, FailOn failOn, const CheckOptions &options)
{
    QVector<CheckedFile> checked;
    QVector<CheckResult> standing;
    bool allRead = true;
    for (const QString &path : paths)
        allRead = checkOne(path, options, &checked, &standing) && allRead;

    QTextStream out(stdout);
    switch (format) {
    case Format::Text:
        out << textReport(checked, colour);
        break;
    case Format::Json:
        out << jsonReport(checked);
        break;
    case Format::Sarif:
        out << sarifReport(checked, QStringLiteral(REZ_VERSION));
        break;
    }
    if (!allRead)
        return UsageOrIoError;
    // A dry run leaves the files as they were, and so their verdict.
    if (options.fixes == CheckOptions::Fixes::Made) {
        for (int i = 0; i < checked.size(); ++i)
            standing[i] = checked.at(i).result;
    }
    const bool failed = std::any_of(standing.cbegin(), standing.cend(),
                                    [failOn](const CheckResult &result) { return fails(result, failOn); });
    return failed ? Findings : Clean;
}

// Colour for a terminal that shows it: never when NO_COLOR is set, unless asked for. A Windows
// console gets it only when it can be switched to reading escape sequences.
bool useColour(const QString &choice)
{
    if (choice == QLatin1String("always"))
        return true;
    if (choice == QLatin1String("never") || !qEnvironmentVariableIsEmpty("NO_COLOR") || !stdoutIsTerminal())
        return false;
#ifdef _WIN32
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return GetConsoleMode(console, &mode)
        && SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("onlinefileconfig"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REZ_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows the online file types an add-on gives the host, and checks its onlinefileconfig.xml.\n\n"
        "  show [FOLDER]        the table exactly as the host receives it\n"
        "  check [FOLDER|FILE]  every pitfall, as FILE:LINE:COLUMN: note|warning|error: message [rule]\n"
        "  preview [FOLDER]     one self-contained HTML page: a card per entry with its icons\n\n"
        "FOLDER is the add-on folder that holds res/ (the sample add-on when none is given).\n"
        "Exit status: 0 nothing found, 1 warnings or errors (only errors with --fail-on=error) or,\n"
        "for show, no entries; 2 usage or I/O error. preview exits with 0 once the page is written."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("The same as --format=json."));
    parser.addOption(jsonOption);
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("text (the default), json, or for check sarif (SARIF 2.1.0, for code scanning)."),
        QStringLiteral("format"), QStringLiteral("text"));
    parser.addOption(formatOption);
    const QCommandLineOption colorOption(
        QStringLiteral("color"),
        QStringLiteral("For check: auto (the default: on a terminal, unless NO_COLOR is set), always or never."),
        QStringLiteral("when"), QStringLiteral("auto"));
    parser.addOption(colorOption);
    const QCommandLineOption failOnOption(
        QStringLiteral("fail-on"),
        QStringLiteral("For check: exit with 1 on warnings and errors (warning, the default) or on errors only (error)."),
        QStringLiteral("severity"), QStringLiteral("warning"));
    parser.addOption(failOnOption);
    const QCommandLineOption installRootOption(
        QStringLiteral("install-root"),
        QStringLiteral("For check and preview: the host's program folder, where it looks for icons missing from res "
                       "(found from the registry on Windows; unknown elsewhere unless given)."),
        QStringLiteral("folder"));
    parser.addOption(installRootOption);
    const QCommandLineOption ignoreOption(
        QStringLiteral("ignore"), QStringLiteral("For check: leave out diagnostics of this rule (may be repeated)."),
        QStringLiteral("rule"));
    parser.addOption(ignoreOption);
    const QCommandLineOption fixOption(
        QStringLiteral("fix"),
        QStringLiteral("For check: make every fix that is plainly what was meant, in the file's own encoding, "
                       "print each with what changes in the host's table, then report what is left."));
    parser.addOption(fixOption);
    const QCommandLineOption dryRunOption(
        QStringLiteral("dry-run"),
        QStringLiteral("For check: as --fix, but write nothing; exit as the files stand."));
    parser.addOption(dryRunOption);
    const QCommandLineOption outputOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("For preview: write the page to this file instead of stdout."), QStringLiteral("file"));
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show, check or preview"));
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("add-on folders or files (check takes several, show one)"),
                                 QStringLiteral("[path...]"));
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Clean);
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(app);  // prints Qt's own options too, and exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return fail(QStringLiteral("expected show, check or preview; see --help"));
    const QString command = arguments.takeFirst();
    if (arguments.isEmpty()) {
        const QString sample = sampleAddonFolder();
        if (sample.isEmpty())
            return fail(QStringLiteral("the sample add-on is not beside this tool; name an add-on folder"));
        arguments.append(sample);
    }
    const QString formatName = parser.isSet(jsonOption) ? QStringLiteral("json") : parser.value(formatOption);
    if (!isChoice(QStringLiteral("format"), formatName, {QStringLiteral("text"), QStringLiteral("json"),
                                                           QStringLiteral("sarif")}))
        return UsageOrIoError;
    if (command == QLatin1String("show")) {
        if (arguments.size() > 1 || formatName == QLatin1String("sarif"))
            return fail(QStringLiteral("show takes one folder and prints text or json"));
        return show(arguments.first(), formatName == QLatin1String("json"));
    }
    if (command == QLatin1String("preview")) {
        if (arguments.size() > 1)
            return fail(QStringLiteral("preview takes one folder or file"));
        return preview(arguments.first(), parser.value(installRootOption), parser.value(outputOption));
    }
    const QString failOn = parser.value(failOnOption);
    const QString colour = parser.value(colorOption);
    if (!isChoice(QStringLiteral("fail-on"), failOn, {QStringLiteral("warning"), QStringLiteral("error")})
        || !isChoice(QStringLiteral("color"), colour,
                     {QStringLiteral("auto"), QStringLiteral("always"), QStringLiteral("never")}))
        return UsageOrIoError;
    if (command == QLatin1String("check")) {
        const Format format = formatName == QLatin1String("json")    ? Format::Json
                              : formatName == QLatin1String("sarif") ? Format::Sarif
                                                                     : Format::Text;
        CheckOptions options;
        options.installRoot = parser.value(installRootOption);
        options.ignoredRules = parser.values(ignoreOption);
        if (parser.isSet(fixOption) || parser.isSet(dryRunOption)) {
            if (format != Format::Text)
                return fail(QStringLiteral("--fix prints text; the json and sarif reports carry the fixes instead"));
            options.fixes = parser.isSet(dryRunOption) ? CheckOptions::Fixes::Previewed : CheckOptions::Fixes::Made;
        }
        return check(arguments, format, useColour(colour),
                     failOn == QLatin1String("error") ? FailOn::Error : FailOn::Warning, options);
    }
    return fail(QStringLiteral("unknown command %1; expected show, check or preview").arg(command));
}
