// check: every pitfall of the files as the host reads them; with --fix or --dry-run, the plain
// fixes made round by round, and what they change in the host's table.
#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include "commands.h"
#include "fixes.h"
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
        out << file << ':' << diagnostic.fix.line << ':' << diagnostic.fix.column << ": " << verb << ": \""
            << fixed.replaced.at(i) << QString::fromUtf8("\" → \"") << diagnostic.fix.replacement << "\" ["
            << diagnostic.rule << "]\n";
    }
}

// Makes the fixes round by round, since a fix can uncover another (a parse error hid the rest of
// the file), and says what changes for the host. result holds the check of source, and then of
// the source as left. True unless writing failed, which *error then says.
bool fixOne(const CheckRequest &request, ConfigSource *source, CheckResult *result, QString *error)
{
    QTextStream out(stdout);
    const OnlineFileTable before = result->table;
    const QString verb = request.fixes == Fixes::Made ? QStringLiteral("fixed") : QStringLiteral("would fix");
    for (int round = 0; round < 8; ++round) {
        const FixedFile fixed = applyFixes(source->bytes, *result);
        if (!fixed.refusal.isEmpty())
            out << source->file << ": cannot fix: " << fixed.refusal << '\n';
        if (fixed.applied.isEmpty())
            break;
        printApplied(source->file, fixed, verb);
        source->bytes = fixed.content;
        *result = checkSource(*source, request.options);
    }
    for (const QString &change : tableChanges(before, result->table))
        out << source->file << ": host's table: " << change << '\n';
    if (request.fixes != Fixes::Made)
        return true;
    QSaveFile output(source->file);
    if (output.open(QIODevice::WriteOnly) && output.write(source->bytes) == source->bytes.size() && output.commit())
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(source->file, output.errorString());
    fail(*error);
    return false;
}

// Checks one add-on folder or configuration file; false, having said why, when it cannot be read
// or written. After --fix, checked holds what is left to do by hand; standing always holds the
// file as it was.
bool checkOne(const CheckRequest &request, const QString &path, QVector<CheckedFile> *checked,
              QVector<CheckResult> *standing)
{
    ConfigSource source = locateConfig(path);
    QString error;
    if (readConfig(&source, &error) != ReadStatus::Read) {
        const QString why = QStringLiteral("cannot read %1: %2").arg(source.file, error);
        fail(why);
        checked->append({source.file, CheckResult(), why});
        standing->append(CheckResult());
        return false;
    }
    CheckResult result = checkSource(source, request.options);
    standing->append(result);
    QString notWritten;
    const bool written = request.fixes == Fixes::Shown || fixOne(request, &source, &result, &notWritten);
    checked->append({source.file, result, notWritten});
    return written;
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
    QVector<CheckedFile> checked;
    QVector<CheckResult> standing;
    bool allRead = true;
    for (const QString &path : request.paths)
        allRead = checkOne(request, path, &checked, &standing) && allRead;

    report(request, checked);
    if (!allRead)
        return UsageOrIoError;
    // A dry run leaves the files as they were, and so their verdict.
    if (request.fixes == Fixes::Made) {
        for (int i = 0; i < checked.size(); ++i)
            standing[i] = checked.at(i).result;
    }
    const bool failed = std::any_of(standing.cbegin(), standing.cend(),
                                    [&request](const CheckResult &result) { return fails(result, request.failOn); });
    return failed ? Findings : Clean;
}

} // namespace rezurodizuvezuzozar::Commands
