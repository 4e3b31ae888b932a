// The host's first GetOnlineFileInfo against the DOM parse of the same file alone, through the
// library's four exports as the host calls them (the shared library, the DLL on Windows):
//   first_load ENTRIES res|install|neither|own [--install-folder DIR] [--rounds N] [--only load|parse]
// where the entries' icons are: in res, in the add-on folder under the install location (DIR,
// else the executable's folder, which is where the library looks when no marker or registry
// value says otherwise), in neither, or each entry's its own, a fifth of them in res and the
// rest in neither (each a lookup of its own). Without --only, the two run interleaved with the
// icon probes of every entry as the lookup is written (the file probes a load cannot avoid
// beside the parse, which under Wine cost as much as a small file's parse), and the medians
// are printed with the load's ratio to the parse alone and to the parse with those probes.
// With --only, one warm-up round runs and then N rounds of that
// operation alone, collected by callgrind when it runs under callgrind --instr-atstart=no
// (bench/first_load_instructions.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#if __has_include(<valgrind/callgrind.h>)
#  include <valgrind/callgrind.h>
#else
#  define CALLGRIND_START_INSTRUMENTATION
#  define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "benchaddon.h"
#include "rezurodizuvezuzozar.h"

namespace {

struct Options
{
    int entries = 0;
    BenchAddon::Icons icons = BenchAddon::Icons::InRes;
    QString installFolder;
    int rounds = 0;
    QByteArray only;
};

bool parse(int argc, char **argv, Options *options)
{
    if (argc < 3)
        return false;
    options->entries = std::atoi(argv[1]);
    const QByteArray icons = argv[2];
    if (icons == "install")
        options->icons = BenchAddon::Icons::InInstallFolder;
    else if (icons == "neither")
        options->icons = BenchAddon::Icons::Nowhere;
    else if (icons == "own")
        options->icons = BenchAddon::Icons::EachItsOwn;
    else if (icons != "res")
        return false;
    for (int i = 3; i + 1 < argc; i += 2) {
        const QByteArray name = argv[i];
        if (name == "--install-folder")
            options->installFolder = QString::fromLocal8Bit(argv[i + 1]);
        else if (name == "--rounds")
            options->rounds = std::atoi(argv[i + 1]);
        else if (name == "--only")
            options->only = argv[i + 1];
        else
            return false;
    }
    if (options->rounds <= 0)
        options->rounds = options->entries >= 10000 ? 5 : options->entries >= 1000 ? 30 : 300;
    return options->entries > 0 && (options->only.isEmpty() || options->only == "load"
                                    || options->only == "parse");
}

// A first load as the host meets it: a fresh configuration object, its folder, the table.
QMap<QString, VynOnlineFileInfoStruct> firstLoad(const QString &folder)
{
    InitOnlineFileConfig();
    SetResPath(folder);
    QMap<QString, VynOnlineFileInfoStruct> table = GetOnlineFileInfo();
    UninitOnlineFileConfig();
    return table;
}

// The icon the library found for the first entry, to show the set-up is what it claims.
QString firstIcon(const QMap<QString, VynOnlineFileInfoStruct> &table)
{
    return table.value(QStringLiteral("type0")).icoPath;
}

qint64 timed(const std::function<void()> &operation)
{
    QElapsedTimer timer;
    timer.start();
    operation();
    return timer.nsecsElapsed();
}

double medianMs(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: first_load ENTRIES res|install|neither|own [--install-folder DIR] "
                             "[--rounds N] [--only load|parse]\n");
        return 2;
    }
    if (options.installFolder.isEmpty())
        options.installFolder = QCoreApplication::applicationDirPath();
    const BenchAddon addon(options.entries, options.icons, options.installFolder);

    // Each operation checked, which is its warm-up round as well; with --only, the one measured.
    if (options.only != "parse") {
        const QMap<QString, VynOnlineFileInfoStruct> table = firstLoad(addon.folder());
        if (table.size() != options.entries) {
            std::fprintf(stderr, "the library read %d of %d entries\n", int(table.size()), options.entries);
            return 1;
        }
        const bool expectIcon = options.icons != BenchAddon::Icons::Nowhere;
        if (firstIcon(table).isEmpty() == expectIcon) {
            std::fprintf(stderr, "icon of the first entry: \"%s\", which is not where it was put\n",
                         qPrintable(firstIcon(table)));
            return 1;
        }
    }
    if (options.only != "load" && !domParseAlone(addon.configFile())) {
        std::fprintf(stderr, "the DOM parse of the file failed\n");
        return 1;
    }

    if (!options.only.isEmpty()) {
        const bool load = options.only == "load";
        CALLGRIND_START_INSTRUMENTATION;
        for (int round = 0; round < options.rounds; ++round) {
            if (load)
                firstLoad(addon.folder());
            else
                domParseAlone(addon.configFile());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }

    std::vector<qint64> loads;
    std::vector<qint64> parses;
    std::vector<qint64> probes;
    for (int round = 0; round < options.rounds; ++round) {
        // Alternating which goes first, so that neither always finds the caches warmer.
        const bool loadFirst = round % 2 == 0;
        if (loadFirst)
            loads.push_back(timed([&] { firstLoad(addon.folder()); }));
        parses.push_back(timed([&] { domParseAlone(addon.configFile()); }));
        probes.push_back(timed([&] { probeEveryEntrysIcon(addon, options.installFolder); }));
        if (!loadFirst)
            loads.push_back(timed([&] { firstLoad(addon.folder()); }));
    }
    const double load = medianMs(loads);
    const double parseAlone = medianMs(parses);
    const double withProbes = parseAlone + medianMs(probes);
    std::printf("%6d entries, icons %-7s first load %9.3f ms, DOM parse alone %9.3f ms, ratio %5.2f;"
                " with every entry's icon probes %9.3f ms, ratio %5.2f (median of %d rounds)\n",
                options.entries, argv[2], load, parseAlone, load / parseAlone, withProbes,
                load / withProbes, options.rounds);
    return 0;
}
