// The files that cost the most among those the reader accepts: each one at the limits on
// nodes and attributes, within the limit on bytes. Run once per shape, in a process of its own,
// so that its peak memory is the load's:
//   worst_shapes SHAPE     prints the shape, its size, the entries read, the time and the peak
//   worst_shapes --list    names the shapes
// Builds for Linux and Windows alike; scripts/bench.sh runs it natively and under Wine.
#include <chrono>
#include <cstdio>
#include <cstring>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "parserlimits.h"
#include "rezurodizuvezuzozar.h"

#ifdef _WIN32
#  include <windows.h>
#  include <psapi.h>
#else
#  include <sys/resource.h>
#endif

namespace {

using namespace rezurodizuvezuzozar;
using ParserLimits::kMaxAttributes;
using ParserLimits::kMaxFileSize;
using ParserLimits::kMaxNodes;

QByteArray document(const QByteArray &entries) { return "<c><t>" + entries + "</t></c>"; }

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"v\"";
    return text;
}

// Fills the rest of the byte limit with one long text run.
QByteArray paddedToTheLimit(const QByteArray &entries)
{
    const QByteArray start = "<c><t>" + entries + "<z>";
    const QByteArray end = "</z></t></c>";
    return start + QByteArray(int(kMaxFileSize - start.size() - end.size()), 'x') + end;
}

struct Shape
{
    const char *name;
    QByteArray (*make)();
};

const Shape kShapes[] = {
    {"elements", [] { return document(QByteArray("<a/>").repeated(kMaxNodes - 2)); }},
    {"elements-between-text", [] { return document(QByteArray("<a/>x").repeated(kMaxNodes / 2 - 1)); }},
    {"entity-references", [] { return document("<e>" + QByteArray("&n;").repeated(kMaxNodes / 2 - 3) + "</e>"); }},
    {"attributes-on-one-entry", [] { return document("<e" + attributes(kMaxAttributes) + "/>"); }},
    {"attributes-spread", [] { return document(("<e" + attributes(10) + "/>").repeated(kMaxAttributes / 10)); }},
    // Every limit reached at once: nodes, attributes and bytes.
    {"all-limits", [] {
         return paddedToTheLimit(("<a" + attributes(5) + "/>x").repeated(kMaxNodes / 2 - 3));
     }},
    {"one-long-text", [] { return paddedToTheLimit(QByteArray()); }},
};

double peakMegabytes()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters;
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return double(counters.PeakWorkingSetSize) / (1024 * 1024);
#else
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
#endif
}

int run(const Shape &shape)
{
    QTemporaryDir addon;
    QDir(addon.path()).mkpath(QStringLiteral("res"));
    qint64 size = 0;
    {
        const QByteArray content = shape.make();
        size = content.size();
        QFile file(addon.path() + QLatin1String("/res/onlinefileconfig.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != size)
            return 1;
    }
    const double before = peakMegabytes();
    const auto start = std::chrono::steady_clock::now();
    InitOnlineFileConfig();
    SetResPath(addon.path());
    const int entries = GetOnlineFileInfo().size();
    UninitOnlineFileConfig();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-24s %9lld bytes %7d entries %8.2f s  peak %7.1f MB (%.1f MB before the load)\n",
                shape.name, static_cast<long long>(size), entries, seconds, peakMegabytes(), before);
    return entries > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    for (const Shape &shape : kShapes) {
        if (argc == 2 && std::strcmp(argv[1], "--list") == 0)
            std::printf("%s\n", shape.name);
        else if (argc == 2 && std::strcmp(argv[1], shape.name) == 0)
            return run(shape);
    }
    return argc == 2 && std::strcmp(argv[1], "--list") == 0 ? 0 : 2;
}
