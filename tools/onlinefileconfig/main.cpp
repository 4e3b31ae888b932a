// onlinefileconfig: shows add-on authors the table the host will receive, checks (and fixes) their
// onlinefileconfig.xml for everything the host silently reads otherwise than meant, previews its
// entries as a page, explains each rule of the check, and brings the check into their editor as
// a language server. This file holds the options; the commands live in commands/.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "commands.h"
#include "addonpaths.h"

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

const char kDescription[] =
    "Shows the online file types an add-on gives the host, and checks its onlinefileconfig.xml.\n\n"
    "  show [FOLDER]        the table exactly as the host receives it\n"
    "  check [FOLDER|FILE]  every pitfall, as FILE:LINE:COLUMN: note|warning|error: message [rule]\n"
    "  preview [FOLDER]     one self-contained HTML page: a card per entry with its icons\n"
    "  rules                every rule of check in a line (--format=markdown: the rules' page)\n"
    "  explain RULE         what a rule finds, why it matters, what to write instead\n"
    "  lsp                  the check in an editor: a language server on stdin and stdout\n\n"
    "FOLDER is the add-on folder that holds res/ (the sample add-on when none is given).\n"
    "Exit status: 0 nothing found, 1 warnings or errors (only errors with --fail-on=error) or,\n"
    "for show, no entries; 2 usage or I/O error. preview exits with 0 once the page is written.";

// An option as --help lists it: the first name is the one the commands ask for; one without a
// value name is a switch.
struct OptionRow
{
    const char *name;
    const char *shortName;
    const char *description;
    const char *valueName;
    const char *defaultValue;
};

// In the order --help lists them.
const OptionRow kOptions[] = {
    {"json", nullptr, "The same as --format=json.", nullptr, nullptr},
    {"format", nullptr,
     "text (the default), json, for check sarif (SARIF 2.1.0, for code scanning), for rules markdown.",
     "format", "text"},
    {"color", nullptr, "For check: auto (the default: on a terminal, unless NO_COLOR is set), always or never.",
     "when", "auto"},
    {"fail-on", nullptr,
     "For check: exit with 1 on warnings and errors (warning, the default) or on errors only (error).", "severity",
     "warning"},
    {"install-root", nullptr,
     "For check and preview: the host's program folder, where it looks for icons missing from res (found from the "
     "registry on Windows; unknown elsewhere unless given).",
     "folder", nullptr},
    {"ignore", nullptr, "For check: leave out diagnostics of this rule (may be repeated).", "rule", nullptr},
    {"fix", nullptr,
     "For check: make every fix that is plainly what was meant, in the file's own encoding, print each with what "
     "changes in the host's table, then report what is left.",
     nullptr, nullptr},
    {"dry-run", nullptr, "For check: as --fix, but write nothing; exit as the files stand.", nullptr, nullptr},
    {"output", "o", "For preview: write the page to this file instead of stdout.", "file", nullptr},
    {"debounce", nullptr, "For lsp: how long to wait after a change before checking, in milliseconds (150).", "ms",
     "150"},
};

QString text(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QCommandLineOption optionOf(const OptionRow &row)
{
    QStringList names;
    if (row.shortName)
        names.append(text(row.shortName));
    names.append(text(row.name));
    return QCommandLineOption(names, text(row.description), text(row.valueName), text(row.defaultValue));
}

void addOptions(QCommandLineParser *parser)
{
    parser->setApplicationDescription(text(kDescription));
    parser->addHelpOption();
    parser->addVersionOption();
    for (const OptionRow &row : kOptions)
        parser->addOption(optionOf(row));
    parser->addPositionalArgument(QStringLiteral("command"),
                                  QStringLiteral("show, check, preview, rules, explain or lsp"));
    parser->addPositionalArgument(QStringLiteral("paths"),
                                  QStringLiteral("add-on folders or files (check takes several, show one), or "
                                                 "for explain a rule"),
                                  QStringLiteral("[path...]"));
}

// What every command is given: the parsed options and its own arguments.
struct Invocation
{
    const QCommandLineParser &parser;
    QStringList arguments;
    Format format;

    QString value(const char *option) const { return parser.value(QLatin1String(option)); }
    bool isSet(const char *option) const { return parser.isSet(QLatin1String(option)); }
};

int runRules(const Invocation &run)
{
    if (!run.arguments.isEmpty() || (run.format != Format::Text && run.format != Format::Markdown))
        return fail(QStringLiteral("rules takes no argument and prints text or markdown"));
    return rules(run.format);
}

int runExplain(const Invocation &run)
{
    if (run.arguments.size() != 1 || run.format != Format::Text)
        return fail(QStringLiteral("explain takes one rule, such as flag-text, and prints text"));
    return explain(run.arguments.first());
}

int runLsp(const Invocation &run)
{
    bool isNumber = false;
    const int debounce = run.value("debounce").toInt(&isNumber);
    if (!run.arguments.isEmpty() || run.format != Format::Text)
        return fail(QStringLiteral("lsp takes no argument: its client sends the documents"));
    if (!isNumber || debounce < 0)
        return fail(QStringLiteral("--debounce takes a number of milliseconds, not %1").arg(run.value("debounce")));
    return lsp(debounce, QStringLiteral(REZ_RULES_DOCUMENTATION), QStringLiteral(REZ_VERSION));
}

int runShow(const Invocation &run)
{
    if (run.arguments.size() > 1 || run.format == Format::Sarif)
        return fail(QStringLiteral("show takes one folder and prints text or json"));
    return show(run.arguments.first(), run.format == Format::Json);
}

int runPreview(const Invocation &run)
{
    if (run.arguments.size() > 1)
        return fail(QStringLiteral("preview takes one folder or file"));
    return preview(run.arguments.first(), run.value("install-root"), run.value("output"), QStringLiteral(REZ_VERSION));
}

int runCheck(const Invocation &run)
{
    const QString failOn = run.value("fail-on");
    const QString colour = run.value("color");
    const QStringList ignored = run.parser.values(QStringLiteral("ignore"));
    if (!isChoice(QStringLiteral("fail-on"), failOn, {QStringLiteral("warning"), QStringLiteral("error")})
        || !isChoice(QStringLiteral("color"), colour,
                     {QStringLiteral("auto"), QStringLiteral("always"), QStringLiteral("never")})
        || !knownRules(ignored))
        return UsageOrIoError;
    CheckRequest request;
    request.paths = run.arguments;
    request.format = run.format;
    request.colour = useColour(colour);
    request.failOn = failOn == QLatin1String("error") ? FailOn::Error : FailOn::Warning;
    request.options.installRoot = run.value("install-root");
    request.options.ignoredRules = ignored;
    request.toolVersion = QStringLiteral(REZ_VERSION);
    request.documentation = QStringLiteral(REZ_RULES_DOCUMENTATION);
    if (run.isSet("fix") || run.isSet("dry-run")) {
        if (run.format != Format::Text)
            return fail(QStringLiteral("--fix prints text; the json and sarif reports carry the fixes instead"));
        request.fixes = run.isSet("dry-run") ? Fixes::Previewed : Fixes::Made;
    }
    return check(request);
}

// The commands that need no add-on, then those that read one (the sample add-on when none is
// named).
int runCommand(const QString &command, Invocation &run)
{
    if (command == QLatin1String("rules"))
        return runRules(run);
    if (command == QLatin1String("explain"))
        return runExplain(run);
    if (command == QLatin1String("lsp"))
        return runLsp(run);
    if (run.arguments.isEmpty()) {
        const QString sample = sampleAddonFolder();
        if (sample.isEmpty())
            return fail(QStringLiteral("the sample add-on is not beside this tool; name an add-on folder"));
        run.arguments.append(sample);
    }
    if (run.format == Format::Markdown)
        return fail(QStringLiteral("only rules prints markdown"));
    if (command == QLatin1String("show"))
        return runShow(run);
    if (command == QLatin1String("preview"))
        return runPreview(run);
    if (command != QLatin1String("check"))
        return fail(QStringLiteral("unknown command %1; expected show, check, preview, rules, explain or lsp").arg(command));
    return runCheck(run);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("onlinefileconfig"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REZ_VERSION));

    QCommandLineParser parser;
    addOptions(&parser);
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
    const QString formatName = parser.isSet(QStringLiteral("json")) ? QStringLiteral("json")
                                                                     : parser.value(QStringLiteral("format"));
    if (!isChoice(QStringLiteral("format"), formatName,
                  {QStringLiteral("text"), QStringLiteral("json"), QStringLiteral("sarif"), QStringLiteral("markdown")}))
        return UsageOrIoError;
    Invocation run{parser, arguments, formatNamed(formatName)};
    return runCommand(command, run);
}
