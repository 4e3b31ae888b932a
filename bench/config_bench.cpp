// The cost of the first and of later GetOnlineFileInfo calls, each beside its baseline in the
// same run: the DOM parse alone, a stream-reader pass, a copy of a map of the same size. At the
// end the ratios between them are printed, which is what the goals are about.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include "benchaddon.h"
#include "configobject.h"
#include "parserlimits.h"
#include "rezurodizuvezuzozar.h"

using namespace rezurodizuvezuzozar;

namespace {

// One add-on per size, built on first use and then shared by the benchmarks and the memory report.
// The map is static, so the temporary folders last until the process exits.
BenchAddon &addonWith(int entries)
{
    static std::map<int, std::unique_ptr<BenchAddon>> addons;
    std::unique_ptr<BenchAddon> &addon = addons[entries];
    if (!addon)
        addon.reset(new BenchAddon(entries));
    return *addon;
}

// Each iteration makes a new configuration and drops it again, so that no table from the previous
// round is left to answer the call.
void FirstLoad(benchmark::State &state)
{
    const BenchAddon &addon = addonWith(int(state.range(0)));
    for (auto _ : state) {
        // Set-up and teardown run with the clock stopped; only GetOnlineFileInfo is meant to be
        // timed.
        state.PauseTiming();
        InitOnlineFileConfig();
        SetResPath(addon.folder());
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetOnlineFileInfo());
        state.PauseTiming();
        UninitOnlineFileConfig();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * addon.size());
}

void DomParseAlone(benchmark::State &state)
{
    const BenchAddon &addon = addonWith(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(domParseAlone(addon.configFile()));
    state.SetBytesProcessed(state.iterations() * addon.size());
}

// Fetching the attributes of every element and summing their number gives the pass a result that
// the optimizer must keep. atEnd also turns true on a parse error, so the loop ends on a malformed
// file too.
void StreamReaderPass(benchmark::State &state)
{
    const BenchAddon &addon = addonWith(int(state.range(0)));
    for (auto _ : state) {
        QFile file(addon.configFile());
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        int attributes = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                attributes += reader.attributes().size();
        }
        benchmark::DoNotOptimize(attributes);
    }
    state.SetBytesProcessed(state.iterations() * addon.size());
}

// The file is read before the loop, so the time is that of the check on bytes already in memory.
void LimitsCheck(benchmark::State &state)
{
    const BenchAddon &addon = addonWith(int(state.range(0)));
    QFile file(addon.configFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray content = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParserLimits::check(content));
    state.SetBytesProcessed(state.iterations() * addon.size());
}

void CachedCall(benchmark::State &state)
{
    InitOnlineFileConfig();
    SetResPath(addonWith(int(state.range(0))).folder());
    // This untimed call does the loading, which leaves the loop with later calls only.
    GetOnlineFileInfo();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetOnlineFileInfo());
    UninitOnlineFileConfig();
}

// QMap is implicitly shared: a copy takes another reference to the same data and duplicates no
// nodes, so the time should hardly depend on the size. That makes it the yardstick for CachedCall,
// which returns the same map type.
void MapCopy(benchmark::State &state)
{
    QMap<QString, VynOnlineFileInfoStruct> map;
    for (int i = 0; i < state.range(0); ++i)
        map.insert(QString::number(i), VynOnlineFileInfoStruct());
    for (auto _ : state) {
        QMap<QString, VynOnlineFileInfoStruct> copy = map;
        benchmark::DoNotOptimize(copy);
    }
}

// Sets resPath on a configuration object directly, without the exports. The add-on has its six
// icons in res, sheet among them, so this name is found there.
void ResolveFoundInRes(benchmark::State &state)
{
    rezUrodizUvezUzozar config;
    config.resPath = addonWith(10).folder();
    const QString name = QStringLiteral("/icons/sheet.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(config.resolveResFile(name));
}

// No icon is called missing, so this is the lookup that fails, set against the one above in the
// final ratios.
void ResolveFoundNowhere(benchmark::State &state)
{
    rezUrodizUvezUzozar config;
    config.resPath = addonWith(10).folder();
    const QString name = QStringLiteral("/icons/missing.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(config.resolveResFile(name));
}

// Both the registrations and the ratios in Finalize run over this list. Finalize also names 1000
// and 10000 literally; without those sizes here, the lines comparing them are silently left out.
const std::vector<int64_t> kSizes = {10, 100, 1000, 10000};

BENCHMARK(FirstLoad)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
BENCHMARK(DomParseAlone)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
BENCHMARK(StreamReaderPass)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
BENCHMARK(LimitsCheck)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
// These two keep the default time unit while the four above use microseconds. GetAdjustedRealTime
// reports in the benchmark's own unit, so a ratio holds only between benchmarks registered with
// the same one.
BENCHMARK(CachedCall)->ArgsProduct({kSizes});
BENCHMARK(MapCopy)->ArgsProduct({kSizes});
BENCHMARK(ResolveFoundInRes);
BENCHMARK(ResolveFoundNowhere);

// Heap held by a loaded table, and the peak the loading reached, measured in a child process
// so that nothing else the benchmarks did is counted.
void reportTableMemory(int entries)
{
    // Built before the fork, so that generating the entries is not counted in the child and the
    // folder belongs to the parent.
    const BenchAddon &addon = addonWith(entries);
    int channel[2];
    if (pipe(channel) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        InitOnlineFileConfig();
        SetResPath(addon.folder());
        rusage before;
        getrusage(RUSAGE_SELF, &before);
        const std::size_t heapBefore = mallinfo2().uordblks;
        // The table stays in a variable until the heap is read again. Memory that loading has
        // already freed by then is missing from the heap figure but can show in the resident peak.
        const QMap<QString, VynOnlineFileInfoStruct> table = GetOnlineFileInfo();
        const std::size_t heapAfter = mallinfo2().uordblks;
        rusage after;
        getrusage(RUSAGE_SELF, &after);
        // Linux gives ru_maxrss in KiB, hence the factor: a growth of 2048 becomes 2097152 bytes.
        // The entry count goes along as the divisor for the parent.
        const long long figures[3] = {static_cast<long long>(heapAfter - heapBefore),
                                      (after.ru_maxrss - before.ru_maxrss) * 1024LL, table.size()};
        if (write(channel[1], figures, sizeof(figures)) != sizeof(figures))
            _exit(1);
        // _exit skips static destructors. A normal exit would destroy the child's copy of the
        // add-on map and delete the folder the parent still uses.
        _exit(0);
    }
    // With the parent's write end closed, read returns 0 if the child dies without writing,
    // instead of blocking. A failed fork takes this path as well and prints nothing.
    close(channel[1]);
    long long figures[3] = {};
    const bool read_ok = read(channel[0], figures, sizeof(figures)) == sizeof(figures);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    // An empty table is turned away here because the entry count divides the heap figure below.
    if (!read_ok || figures[2] == 0)
        return;
    std::printf("Memory of a loaded %d-entry table (file %lld bytes):\n", entries, addon.size());
    std::printf("  heap held by the table     %10lld bytes, %6lld bytes per entry\n", figures[0],
                figures[0] / figures[2]);
    std::printf("  peak growth while loading  %10lld bytes (resident, DOM included)\n", figures[1]);
}

// Collects mean times by benchmark name and prints the ratios the goals are stated in.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // A failed run has no usable time. Leaving it out makes ratio skip the lines that need
            // it.
            if (!run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (goal in brackets):\n");
        for (const int64_t n : kSizes) {
            // The library appends the argument to the function name, as in FirstLoad/1000, and
            // ratio looks up exactly that text.
            const std::string size = "/" + std::to_string(n);
            ratio("first load / DOM parse alone" + size, "FirstLoad" + size, "DomParseAlone" + size,
                  n == 10000 ? "<= 1.3" : "");
            ratio("first load / stream-reader pass" + size, "FirstLoad" + size,
                  "StreamReaderPass" + size, "");
            ratio("limits check / DOM parse alone" + size, "LimitsCheck" + size,
                  "DomParseAlone" + size, "small");
            ratio("cached call / map copy" + size, "CachedCall" + size, "MapCopy" + size, "about 1");
        }
        // Ten times the entries should take ten times as long if loading is linear, so a figure
        // above 10 means it grows faster. The DOM line below shows how the parser alone grows.
        ratio("first load, 10000 / 1000 entries", "FirstLoad/10000", "FirstLoad/1000", "<= 10");
        ratio("DOM parse alone, 10000 / 1000 entries", "DomParseAlone/10000", "DomParseAlone/1000", "");
        ratio("lookup found nowhere / found in res", "ResolveFoundNowhere", "ResolveFoundInRes", "");
    }

private:
    // Prints nothing when either time is absent, as when a filter left a benchmark out, or when
    // the divisor is not positive. Times of 2600 and 2000 print 1.30.
    void ratio(const std::string &what, const std::string &top, const std::string &bottom,
               const char *goal)
    {
        const auto t = m_times.find(top);
        const auto b = m_times.find(bottom);
        if (t == m_times.end() || b == m_times.end() || b->second <= 0)
            return;
        std::printf("  %-48s %8.2f  [%s]\n", what.c_str(), t->second / b->second, goal);
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // First, while this process is small: a forked child inherits its peak resident size.
    reportTableMemory(10000);
    // Passed in place of the default console reporter; it calls the base class first, so the usual
    // table still appears.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
