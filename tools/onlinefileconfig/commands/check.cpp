// check: every pitfall of the files as the host reads them; with --fix or --dry-run, the plain
// fixes made round by round, and what they change in the host's table.
#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "commands.h"
#include "fixcheck.h"
#include "fixes.h"
#include "fixwriter.h"
#include "reports.h"
#include "rules.h"
#include "source.h"

namespace rezurodizuvezuzozar::Commands {

namespace {

bool fails(const CheckResult &result, FailOn failOn)
{
    return std::any_of(result.diagnostics.cbegin(), result.diagnostics.cend(), [failOn](const Diagnostic &diagnostic) {
        return diagnostic.severity == Diagnostic::Error
            || (failOn == FailOn::Warning && diagnostic.severity == Diagnostic::Warning);
    });
}

void printApplied(const QString &file, const FixedFile &fixed, const QString &verb)
{
    QTextStream out(stdout);
    for (int i = 0; i < fixed.applied.size(); ++i) {
        const Diagnostic &diagnostic = fixed.applied.at(i);
        const TextPosition at = fixed.lines.position(diagnostic.fix.offset);
        out << file << ':' << at.line << ':' << at.column << ": " << verb << ": \""
            << fixed.replaced.at(i) << QString::fromUtf8("\" → \"") << diagnostic.fix.replacement << "\" ["
            << diagnostic.rule << "]\n";
    }
}

// The fixes made round by round, since a fix can uncover another (a parse error hid the rest of
// the file): the bytes as left, each round's fixes, and the check of the bytes as left.
struct FixRounds
{
    QByteArray content;
    QVector<FixedFile> rounds;  // without their content, which only the last round's needs
    CheckResult result;
};

// The check of source, whose fixes are those that do no harm: the only ones offered.
CheckResult checkWithFixes(const ConfigSource &source, const CheckOptions &options)
{
    CheckResult result = checkSource(source, options);
    dropHarmfulFixes(&result, source, options);
    return result;
}

FixRounds fixAll(const ConfigSource &source, const CheckResult &checked, const CheckOptions &options)
{
    QTextStream out(stdout);
    FixRounds fixing{source.bytes, {}, checked};
    ConfigSource fixedSource = source;
    fixInRounds([&]() {
        FixedFile fixed = applyFixes(fixedSource.bytes, fixing.result);
        if (!fixed.refusal.isEmpty())
            out << source.file << ": cannot fix: " << fixed.refusal << '\n';
        if (fixed.applied.isEmpty())
            return false;
        fixedSource.bytes = fixed.content;
        fixed.content.clear();
        fixing.rounds.append(fixed);
        fixing.result = checkWithFixes(fixedSource, options);
        return true;
    });
    fixing.content = fixedSource.bytes;
    return fixing;
}

enum class FixOutcome {
    Unchanged,      // nothing to fix, or a dry run
    Written,
    HostReadsLess,  // not written: the host would read the fixed file less well
    NotWritten      // an I/O error or a file that cannot be replaced as it is
};

// Fixes the whole file, in rounds, and prints each fix and what changes for the host; writes the
// result only when the file was read whole, a fix applies and the host reads the result at least
// as well. *result holds the check of source, and then of the file as left (or as a dry run
// would leave it); *error says why it was not written.
FixOutcome fixFileAndReport(const CheckRequest &request, const ConfigSource &source, CheckResult *result, QString *error)
{
    QTextStream out(stdout);
    const FixRounds fixing = fixAll(source, *result, request.options);
    const QString loss = fixing.rounds.isEmpty() ? QString() : hostReadsLess(*result, fixing.result);
    FixOutcome outcome = loss.isEmpty() ? FixOutcome::Unchanged : FixOutcome::HostReadsLess;
    if (loss.isEmpty() && request.fixes == Fixes::Made && !fixing.rounds.isEmpty() && !source.tooLarge) {
        const FixWrite write = writeFixedFile(source.file, source.bytes, fixing.content);
        outcome = write.status == FixWrite::Written ? FixOutcome::Written : FixOutcome::NotWritten;
        if (outcome == FixOutcome::NotWritten)
            *error = QStringLiteral("cannot write %1: %2").arg(source.file, write.reason);
    }

    const QString verb = outcome == FixOutcome::Written ? QStringLiteral("fixed") : QStringLiteral("would fix");
    for (const FixedFile &round : fixing.rounds)
        printApplied(source.file, round, verb);
    for (const QString &change : tableChanges(result->table, fixing.result.table))
        out << source.file << ": host's table: " << change << '\n';
    if (!loss.isEmpty())
        out << source.file << (request.fixes == Fixes::Made ? ": not written: " : ": --fix would not write it: ")
            << loss << '\n';
    out.flush();
    if (!error->isEmpty())
        fail(*error);
    // What is left to do by hand: in the file as it now stands, or as a dry run would leave it.
    if (outcome == FixOutcome::Written || (request.fixes != Fixes::Made && loss.isEmpty()))
        *result = fixing.result;
    return outcome;
}

enum class FileOutcome { Checked, LeftUnfixed, Failed };

// What check did with each file: the report's, the verdict of each file as it was, and what
// fails it.
struct Checked
{
    QVector<CheckedFile> files;
    QVector<CheckResult> standing;
    QVector<FailOn> failOn;
};

FileOutcome failed(const QString &file, const QString &why, Checked *checked)
{
    fail(why);
    checked->files.append({file, CheckResult(), why});
    checked->standing.append(CheckResult());
    checked->failOn.append(FailOn::Warning);
    return FileOutcome::Failed;
}

// Checks one add-on folder or configuration file, with its add-on's settings under what the
// command line gave, and fixes it when asked. After --fix, checked holds what is left to do by
// hand; standing always holds the file as it was.
FileOutcome checkOne(const CheckRequest &request, const QString &path, Checked *checked)
{
    ConfigSource source = locateConfig(path);
    source.file = shownPath(source.file);
    QString error;
    const CheckSettings settings = inOrder({request.ignoredRules, request.failOn}, readSettings(source.resPath, &error));
    if (!error.isEmpty())
        return failed(source.file, QStringLiteral("cannot use %1").arg(error), checked);
    if (readConfig(&source, &error) != ReadStatus::Read)
        return failed(source.file, QStringLiteral("cannot read %1: %2").arg(source.file, error), checked);
    CheckRequest forFile = request;
    forFile.options.ignoredRules = settings.ignoredRules.value_or(QStringList());
    CheckResult result = checkWithFixes(source, forFile.options);
    checked->standing.append(result);
    checked->failOn.append(failOnOf(settings));
    const FixOutcome fixed = request.fixes == Fixes::NotAsked ? FixOutcome::Unchanged
                                                             : fixFileAndReport(forFile, source, &result, &error);
    checked->files.append({source.file, result, error});
    if (fixed == FixOutcome::NotWritten)
        return FileOutcome::Failed;
    return fixed == FixOutcome::HostReadsLess && request.fixes == Fixes::Made ? FileOutcome::LeftUnfixed
                                                                             : FileOutcome::Checked;
}

// JSON and SARIF are UTF-8 whatever the console's code page, as the programs that read them
// expect; text goes out as the console shows it.
void report(const CheckRequest &request, const QVector<CheckedFile> &checked)
{
    QByteArray machine;
    switch (request.format) {
    case Format::Json:
        machine = jsonReport(checked);
        break;
    case Format::Sarif:
        machine = sarifReport(checked, request.toolVersion, request.documentation);
        break;
    case Format::Github:
        machine = githubReport(checked).toUtf8();
        break;
    case Format::Text:
    case Format::Markdown:
        QTextStream(stdout) << textReport(checked, request.colour);
        return;
    }
    QFile out;
    if (out.open(stdout, QIODevice::WriteOnly))
        out.write(machine);
}

} // namespace

bool knownRules(const QStringList &names)
{
    for (const QString &name : names) {
        if (Rules::find(name))
            continue;
        fail(QStringLiteral("--ignore %1: no such rule%2").arg(name, Rules::suggestionFor(name)));
        return false;
    }
    return true;
}

int check(const CheckRequest &request)
{
    Checked checked;
    bool allDone = true;
    bool leftUnfixed = false;
    for (const QString &path : request.paths) {
        const FileOutcome outcome = checkOne(request, path, &checked);
        allDone = allDone && outcome != FileOutcome::Failed;
        leftUnfixed = leftUnfixed || outcome == FileOutcome::LeftUnfixed;
    }

    report(request, checked.files);
    if (!allDone)
        return UsageOrIoError;
    if (leftUnfixed)
        return Findings;
    // A dry run leaves the files as they were, and so their verdict.
    if (request.fixes == Fixes::Made) {
        for (int i = 0; i < checked.files.size(); ++i)
            checked.standing[i] = checked.files.at(i).result;
    }
    for (int i = 0; i < checked.standing.size(); ++i) {
        if (fails(checked.standing.at(i), checked.failOn.at(i)))
            return Findings;
    }
    return Clean;
}

} // namespace rezurodizuvezuzozar::Commands
