// onlinefileconfig: shows add-on authors the table the host will receive, checks (and fixes) their
// onlinefileconfig.xml for everything the host silently reads otherwise than meant, previews its
// entries as a page, explains each rule of the check, and brings the check into their editor as
// a language server. This file holds the options; the commands live in commands/.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "commands.h"
#include "configobject.h"

using namespace rezurodizuvezuzozar;
using namespace rezurodizuvezuzozar::Commands;

namespace {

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

Format formatNamed(const QString &name)
{
    if (name == QLatin1String("json"))
        return Format::Json;
    if (name == QLatin1String("sarif"))
        return Format::Sarif;
    if (name == QLatin1String("markdown"))
        return Format::Markdown;
    return Format::Text;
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
        "  preview [FOLDER]     one self-contained HTML page: a card per entry with its icons\n"
        "  rules                every rule of check in a line (--format=markdown: the rules' page)\n"
        "  explain RULE         what a rule finds, why it matters, what to write instead\n"
        "  lsp                  the check in an editor: a language server on stdin and stdout\n\n"
        "FOLDER is the add-on folder that holds res/ (the sample add-on when none is given).\n"
        "Exit status: 0 nothing found, 1 warnings or errors (only errors with --fail-on=error) or,\n"
        "for show, no entries; 2 usage or I/O error. preview exits with 0 once the page is written."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("The same as --format=json."));
    parser.addOption(jsonOption);
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("text (the default), json, for check sarif (SARIF 2.1.0, for code scanning), for rules "
                       "markdown."),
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
    const QCommandLineOption debounceOption(
        QStringLiteral("debounce"),
        QStringLiteral("For lsp: how long to wait after a change before checking, in milliseconds (150)."),
        QStringLiteral("ms"), QStringLiteral("150"));
    parser.addOption(debounceOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("show, check, preview, rules, explain or lsp"));
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("add-on folders or files (check takes several, show one), or "
                                                "for explain a rule"),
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
        return fail(QStringLiteral("expected show, check, preview, rules, explain or lsp; see --help"));
    const QString command = arguments.takeFirst();
    const QString formatName = parser.isSet(jsonOption) ? QStringLiteral("json") : parser.value(formatOption);
    if (!isChoice(QStringLiteral("format"), formatName,
                  {QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("sarif"), QStringLiteral("markdown")}))
        return UsageOrIoError;
    const Format format = formatNamed(formatName);
    if (command == QLatin1String("rules")) {
        if (!arguments.isEmpty() || (format != Format::Text && format != Format::Markdown))
            return fail(QStringLiteral("rules takes no argument and prints text or markdown"));
        return rules(format);
    }
    if (command == QLatin1String("explain")) {
        if (arguments.size() != 1 || format != Format::Text)
            return fail(QStringLiteral("explain takes one rule, such as flag-text, and prints text"));
        return explain(arguments.first());
    }
    if (command == QLatin1String("lsp")) {
        bool isNumber = false;
        const int debounce = parser.value(debounceOption).toInt(&isNumber);
        if (!arguments.isEmpty() || format != Format::Text)
            return fail(QStringLiteral("lsp takes no argument: its client sends the documents"));
        if (!isNumber || debounce < 0)
            return fail(QStringLiteral("--debounce takes a number of milliseconds, not %1").arg(parser.value(debounceOption)));
        return lsp(debounce, QStringLiteral(REZ_RULES_DOCUMENTATION), QStringLiteral(REZ_VERSION));
    }
    if (arguments.isEmpty()) {
        const QString sample = sampleAddonFolder();
        if (sample.isEmpty())
            return fail(QStringLiteral("the sample add-on is not beside this tool; name an add-on folder"));
        arguments.append(sample);
    }
    if (format == Format::Markdown)
        return fail(QStringLiteral("only rules prints markdown"));
    if (command == QLatin1String("show")) {
        if (arguments.size() > 1 || format == Format::Sarif)
            return fail(QStringLiteral("show takes one folder and prints text or json"));
        return show(arguments.first(), format == Format::Json);
    }
    if (command == QLatin1String("preview")) {
        if (arguments.size() > 1)
            return fail(QStringLiteral("preview takes one folder or file"));
        return preview(arguments.first(), parser.value(installRootOption), parser.value(outputOption),
                       QStringLiteral(REZ_VERSION));
    }
    if (command != QLatin1String("check"))
        return fail(QStringLiteral("unknown command %1; expected show, check, preview, rules, explain or lsp").arg(command));
    const QString failOn = parser.value(failOnOption);
    const QString colour = parser.value(colorOption);
    if (!isChoice(QStringLiteral("fail-on"), failOn, {QStringLiteral("warning"), QStringLiteral("error")})
        || !isChoice(QStringLiteral("color"), colour,
                     {QStringLiteral("auto"), QStringLiteral("always"), QStringLiteral("never")})
        || !knownRules(parser.values(ignoreOption)))
        return UsageOrIoError;
    CheckRequest request;
    request.paths = arguments;
    request.format = format;
    request.colour = useColour(colour);
    request.failOn = failOn == QLatin1String("error") ? FailOn::Error : FailOn::Warning;
    request.options.installRoot = parser.value(installRootOption);
    request.options.ignoredRules = parser.values(ignoreOption);
    request.toolVersion = QStringLiteral(REZ_VERSION);
    request.documentation = QStringLiteral(REZ_RULES_DOCUMENTATION);
    if (parser.isSet(fixOption) || parser.isSet(dryRunOption)) {
        if (format != Format::Text)
            return fail(QStringLiteral("--fix prints text; the json and sarif reports carry the fixes instead"));
        request.fixes = parser.isSet(dryRunOption) ? Fixes::Previewed : Fixes::Made;
    }
    return check(request);
}
