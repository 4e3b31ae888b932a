// What check and preview cost beside the library's own first load of the same add-on, whose
// every entry gets a diagnostic (a flag written "yes"), its icons in res:
//   tool_cost ENTRIES load|check|preview [--rounds N]
// One warm-up round runs, then N rounds of the operation, collected by callgrind when it runs
// under callgrind --instr-atstart=no; without callgrind it prints the median wall time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#if __has_include(<valgrind/callgrind.h>)
#  include <valgrind/callgrind.h>
#else
#  define CALLGRIND_START_INSTRUMENTATION
#  define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "benchaddon.h"
#include "checker.h"
#include "preview.h"
#include "rezurodizuvezuzozar.h"
#include "source.h"

using namespace rezurodizuvezuzozar;

namespace {

// Every entry's allowShare written "yes", which check reports, with a fix.
void giveEveryEntryADiagnostic(const BenchAddon &addon)
{
    QFile file(addon.configFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content = file.readAll();
    file.close();
    content.replace("allowShare=\"true\"", "allowShare=\"yes\"");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

int load(const QString &folder)
{
    InitOnlineFileConfig();
    SetResPath(folder);
    const int entries = GetOnlineFileInfo().size();
    UninitOnlineFileConfig();
    return entries;
}

CheckResult check(const QString &folder)
{
    ConfigSource source = locateConfig(folder);
    QString error;
    readConfig(&source, &error);
    return checkSource(source);
}

qint64 run(const QByteArray &operation, const QString &folder)
{
    if (operation == "load")
        return load(folder);
    if (operation == "check")
        return check(folder).diagnostics.size();
    const ConfigSource source = locateConfig(folder);
    return previewPage({folder, source.file, source.resPath, check(folder), QStringLiteral("bench")}).size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QByteArray operation = argc > 2 ? argv[2] : "";
    const int entries = argc > 1 ? std::atoi(argv[1]) : 0;
    int rounds = entries >= 10000 ? 3 : 10;
    if (argc > 4 && QByteArray(argv[3]) == "--rounds")
        rounds = std::atoi(argv[4]);
    if (entries <= 0 || (operation != "load" && operation != "check" && operation != "preview") || rounds <= 0) {
        std::fprintf(stderr, "usage: tool_cost ENTRIES load|check|preview [--rounds N]\n");
        return 2;
    }
    const BenchAddon addon(entries);
    giveEveryEntryADiagnostic(addon);
    // The set-up is what it claims: every entry read, and reported.
    if (load(addon.folder()) != entries || check(addon.folder()).diagnostics.size() < entries) {
        std::fprintf(stderr, "the add-on is not %d entries with a diagnostic each\n", entries);
        return 1;
    }
    std::vector<qint64> times;
    CALLGRIND_START_INSTRUMENTATION;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run(operation, addon.folder());
        times.push_back(timer.nsecsElapsed());
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    std::sort(times.begin(), times.end());
    std::printf("%6d entries, %-7s %9.3f ms (median of %d rounds)\n", entries, operation.constData(),
                double(times[times.size() / 2]) / 1e6, rounds);
    return 0;
}
