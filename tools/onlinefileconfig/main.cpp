// onlinefileconfig: shows add-on authors the table the host will receive, and checks their
// onlinefileconfig.xml for everything the host silently reads otherwise than meant.
#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#  include <io.h>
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
#include <QtCore/QTextStream>

#include "checker.h"
#include "configobject.h"
#include "parserlimits.h"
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

int show(const QString &folder, bool json)
{
    if (!QFileInfo(resFolder(folder)).isDir())
        return fail(QStringLiteral("%1 has no res folder").arg(folder));
    InitOnlineFileConfig();
    SetResPath(folder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    QTextStream out(stdout);
    if (json)
        out << QJsonDocument(tableAsJson(table)).toJson(QJsonDocument::Indented);
    else
        out << tableAsText(table);
    if (table.isEmpty())
        QTextStream(stderr) << "onlinefileconfig: the host sees no entries; run check\n";
#ifndef _WIN32
    // The host is Windows: it finds some icons that this machine's library does not.
    QTextStream(stderr) << "onlinefileconfig: this is the table of the library built for this "
                           "machine, not Windows; check predicts the Windows host's icons\n";
#endif
    return table.isEmpty() ? Findings : Clean;
}

const char *severityName(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Note:
        return "note";
    case Diagnostic::Warning:
        return "warning";
    case Diagnostic::Error:
        break;
    }
    return "error";
}

// As gcc colours them.
const char *severityColour(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Note:
        return "\x1b[36m";
    case Diagnostic::Warning:
        return "\x1b[35m";
    case Diagnostic::Error:
        break;
    }
    return "\x1b[31m";
}

QString counted(int count, const char *what)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what), QLatin1String(count == 1 ? "" : "s"));
}

// "16 warnings, 2 notes in 1 file", as compilers end their reports; nothing when all is well.
QString summary(const CheckResult &result, int files)
{
    int counts[3] = {0, 0, 0};
    for (const Diagnostic &diagnostic : result.diagnostics)
        ++counts[diagnostic.severity];
    QStringList parts;
    if (counts[Diagnostic::Warning])
        parts.append(counted(counts[Diagnostic::Warning], "warning"));
    if (counts[Diagnostic::Error])
        parts.append(counted(counts[Diagnostic::Error], "error"));
    if (counts[Diagnostic::Note])
        parts.append(counted(counts[Diagnostic::Note], "note"));
    return parts.isEmpty() ? QString() : parts.join(QLatin1String(", ")) + QLatin1String(" in ") + counted(files, "file");
}

void printDiagnostics(const QString &file, const CheckResult &result)
{
    const bool colour = stdoutIsTerminal();
    QTextStream out(stdout);
    for (const Diagnostic &diagnostic : result.diagnostics) {
        const char *kind = severityName(diagnostic.severity);
        if (colour) {
            out << "\x1b[1m" << file << ':' << diagnostic.line << ':' << diagnostic.column << ": "
                << severityColour(diagnostic.severity) << kind << ":\x1b[0m " << diagnostic.message;
        } else {
            out << file << ':' << diagnostic.line << ':' << diagnostic.column << ": " << kind << ": "
                << diagnostic.message;
        }
        out << " [" << diagnostic.rule << "]\n";
    }
    const QString total = summary(result, 1);
    if (!total.isEmpty())
        out << total << '\n';
}

void printJson(const QString &file, const CheckResult &result)
{
    QJsonArray diagnostics;
    for (const Diagnostic &diagnostic : result.diagnostics) {
        diagnostics.append(QJsonObject{
            {QStringLiteral("line"), diagnostic.line},
            {QStringLiteral("column"), diagnostic.column},
            {QStringLiteral("severity"), QLatin1String(severityName(diagnostic.severity))},
            {QStringLiteral("rule"), diagnostic.rule},
            {QStringLiteral("message"), diagnostic.message}});
    }
    const QJsonObject report{{QStringLiteral("file"), file},
                             {QStringLiteral("diagnostics"), diagnostics},
                             {QStringLiteral("table"), tableAsJson(result.table)}};
    QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Indented);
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

int check(const QString &path, bool json, FailOn failOn, const QString &installRoot)
{
    // An add-on folder, or the configuration file itself (its res folder's parent is then the
    // folder the host would pass).
    const QFileInfo info(path);
    const QString file = info.isDir() ? configFilePath(path) : path;
    const QString resPath = info.isDir() ? path : QFileInfo(info.absolutePath()).absolutePath();
    // The host opens only regular files; a FIFO would also block this tool.
    const QFileInfo target(file);
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("cannot read %1: not a regular file, which the host never reads").arg(file));
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(file, input.errorString()));
    // A byte past the limit is enough for the check to tell that the file is too large.
    const CheckResult result = checkConfiguration(input.read(ParserLimits::kMaxFileSize + 1), resPath,
                                                  installRoot);
    if (json)
        printJson(file, result);
    else
        printDiagnostics(file, result);
    return fails(result, failOn) ? Findings : Clean;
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
        "  check [FOLDER|FILE]  every pitfall, as FILE:LINE:COLUMN: note|warning|error: message [rule]\n\n"
        "FOLDER is the add-on folder that holds res/ (the sample add-on when none is given).\n"
        "Exit status: 0 nothing found, 1 warnings or errors (only errors with --fail-on=error) or,\n"
        "for show, no entries; 2 usage or I/O error."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print JSON for machines."));
    parser.addOption(jsonOption);
    const QCommandLineOption failOnOption(
        QStringLiteral("fail-on"),
        QStringLiteral("For check: exit with 1 on warnings and errors (warning, the default) or on errors only (error)."),
        QStringLiteral("severity"), QStringLiteral("warning"));
    parser.addOption(failOnOption);
    const QCommandLineOption installRootOption(
        QStringLiteral("install-root"),
        QStringLiteral("For check: the host's program folder, where it looks for icons missing from res "
                       "(found from the registry on Windows; unknown elsewhere unless given)."),
        QStringLiteral("folder"));
    parser.addOption(installRootOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show or check"));
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("add-on folder or file"), QStringLiteral("[path]"));
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Clean);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2)
        return fail(QStringLiteral("expected show or check and at most one path; see --help"));
    const QString path = arguments.size() == 2 ? arguments.at(1) : sampleAddonFolder();
    if (path.isEmpty())
        return fail(QStringLiteral("the sample add-on is not beside this tool; name an add-on folder"));
    const bool json = parser.isSet(jsonOption);
    if (arguments.first() == QLatin1String("show"))
        return show(path, json);
    const QString failOn = parser.value(failOnOption);
    if (failOn != QLatin1String("warning") && failOn != QLatin1String("error"))
        return fail(QStringLiteral("--fail-on takes warning or error, not %1").arg(failOn));
    if (arguments.first() == QLatin1String("check"))
        return check(path, json, failOn == QLatin1String("error") ? FailOn::Error : FailOn::Warning,
                     parser.value(installRootOption));
    return fail(QStringLiteral("unknown command %1; expected show or check").arg(arguments.first()));
}
