// What an icon bundle costs the host: SetResPath, and then the host's own ":/" lookups. Run once
// per shape, in a process of its own, so that its peak memory is the shape's:
//   bundle_shapes colliding-refused     32 MiB of siblings that all claim the hash of "icons"
//   bundle_shapes colliding-accepted    the worst the check accepts: 16 siblings claiming each
//                                       hash, those of "icons" with the longest names
//   bundle_shapes start-cost            SetResPath with 3,000 icons in 7 MB beside Qt's own
//                                       registration of the file by its path
//   bundle_shapes repeated-setrespath   200 calls with bundles of 32 MiB
//   bundle_shapes --list
// Builds for Linux and Windows alike; scripts/bench.sh runs it natively and under Wine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include "addonpaths.h"
#include "iconbundle.h"
#include "rccwriter.h"
#include "rezurodizuvezuzozar.h"

#include "peakmemory.h"

namespace {

using namespace rezurodizuvezuzozar;
using Clock = std::chrono::steady_clock;

constexpr double kSecondsGoal = 10;
constexpr int kMegabytesGoal = sizeof(void *) == 4 ? 320 : 512;
constexpr int kLookups = 100;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void put32(QFile *out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out->write(bytes, 4);
}

void put16(QFile *out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out->write(bytes, 2);
}

// A root folder of empty files, written straight to the file: a name and the hash it claims
// for each, in the order of the hashes, as Qt's binary search expects.
struct FlatName
{
    quint32 hash;
    QString name;
};

bool writeFlatBundle(const QString &path, std::vector<FlatName> names)
{
    std::stable_sort(names.begin(), names.end(), [](const FlatName &a, const FlatName &b) { return a.hash < b.hash; });
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const quint32 nodes = quint32(names.size()) + 1;
    const quint32 tree = 20;
    const quint32 payloads = tree + 22 * nodes;
    const quint32 namesAt = payloads + 4;
    out.write("qres", 4);
    put32(&out, 2);
    put32(&out, tree);
    put32(&out, payloads);
    put32(&out, namesAt);
    // The root, then the files, all sharing the one empty payload.
    put32(&out, 0);
    put16(&out, 0x02);
    put32(&out, nodes - 1);
    put32(&out, 1);
    put32(&out, 0);
    put32(&out, 0);
    quint32 nameOffset = 0;
    for (const FlatName &name : names) {
        put32(&out, nameOffset);
        put16(&out, 0);
        put16(&out, 0);
        put16(&out, 1);
        put32(&out, 0);
        put32(&out, 0);
        put32(&out, 0);
        nameOffset += 6 + 2 * quint32(name.name.size());
    }
    put32(&out, 0);
    for (const FlatName &name : names) {
        put16(&out, quint16(name.name.size()));
        put32(&out, name.hash);
        for (const QChar c : name.name)
            put16(&out, c.unicode());
    }
    return out.error() == QFileDevice::NoError;
}

// Sibling names of eight characters, as many as fit in that many bytes, each claiming its own
// hash.
std::vector<FlatName> ordinaryNames(qint64 bytes)
{
    std::vector<FlatName> names;
    const qint64 count = bytes / (22 + 6 + 16);
    names.reserve(size_t(count) + 16);
    for (qint64 i = 0; i < count; ++i) {
        const QString name = QStringLiteral("n%1").arg(i, 7, 10, QLatin1Char('0'));
        names.push_back({RccWriter::qtHash(name), name});
    }
    return names;
}

// SetResPath, then the host's lookups under :/icons, none of which the bundle holds.
int measureLookups(const char *shape, const QString &folder, qint64 size)
{
    const double before = peakMegabytes();
    const Clock::time_point start = Clock::now();
    InitOnlineFileConfig();
    SetResPath(folder);
    const double setResPath = msSince(start);
    const bool registered = QFile::exists(QStringLiteral(":/n0000000"));
    const Clock::time_point lookups = Clock::now();
    int found = 0;
    for (int i = 0; i < kLookups; ++i)
        found += QFile::exists(QStringLiteral(":/icons/%1.png").arg(i)) ? 1 : 0;
    const double lookupMs = msSince(lookups);
    UninitOnlineFileConfig();
    const double peak = peakMegabytes();
    const double seconds = (setResPath + lookupMs) / 1000;
    std::printf("%-20s %9lld bytes %s  SetResPath %8.1f ms, %d lookups of :/icons/… %8.2f ms (%.3f ms each)"
                " (goal %2.0f s)  peak %6.1f MB (goal %d MB; %.1f MB before)%s\n",
                shape, static_cast<long long>(size), registered ? "registered" : "refused   ", setResPath, kLookups,
                lookupMs, lookupMs / kLookups, kSecondsGoal, peak, kMegabytesGoal, before,
                seconds > kSecondsGoal || peak > kMegabytesGoal ? "  OVER" : "");
    return found == 0 ? 0 : 1;
}

int collidingRefused(const QString &folder)
{
    // 32 MiB of siblings that all claim the hash of "icons": every lookup under :/icons would
    // compare them all.
    std::vector<FlatName> names = ordinaryNames(IconBundle::kMaxFileSize - 64);
    const quint32 icons = RccWriter::qtHash(QStringLiteral("icons"));
    for (FlatName &name : names)
        name.hash = icons;
    const QString bundle = folder + QLatin1String("/res/icon.rcc");
    if (!writeFlatBundle(bundle, std::move(names)))
        return 1;
    const int status = measureLookups("colliding-refused", folder, QFileInfo(bundle).size());

    // What the host would pay for it without the check.
    if (!QResource::registerResource(bundle))
        return 1;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kLookups; ++i)
        QFile::exists(QStringLiteral(":/icons/%1.png").arg(i));
    const double lookupMs = msSince(start);
    std::printf("%-20s the same bundle registered unchecked: %d lookups %.1f ms (%.1f ms each)\n", "", kLookups,
                lookupMs, lookupMs / kLookups);
    QResource::unregisterResource(bundle);
    return status;
}

int collidingAccepted(const QString &folder)
{
    // As many siblings as fit, for the deepest binary search, and among them the sixteen
    // longest names the format holds claiming the hash of "icons": every lookup under :/icons
    // compares them all.
    const quint32 icons = RccWriter::qtHash(QStringLiteral("icons"));
    std::vector<FlatName> names = ordinaryNames(IconBundle::kMaxFileSize - 16 * (28 + 2 * 65535) - 64);
    names.erase(std::remove_if(names.begin(), names.end(), [icons](const FlatName &name) { return name.hash == icons; }),
                names.end());
    for (int i = 0; i < IconBundle::kMaxSiblingsPerHash; ++i)
        names.push_back({icons, QString(65535, QChar(ushort('a' + i)))});
    const QString bundle = folder + QLatin1String("/res/icon.rcc");
    if (!writeFlatBundle(bundle, std::move(names)))
        return 1;
    return measureLookups("colliding-accepted", folder, QFileInfo(bundle).size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int startCost(const QString &folder)
{
    QStringList icons;
    for (int i = 0; i < 3000; ++i)
        icons.append(QStringLiteral("icons/i%1.png").arg(i, 4, 10, QLatin1Char('0')));
    const QString bundle = folder + QLatin1String("/res/icon.rcc");
    {
        QFile out(bundle);
        if (!out.open(QIODevice::WriteOnly) || out.write(RccWriter::bundleOf(icons, RccWriter::qtHash, 2330)) <= 0)
            return 1;
    }
    const QString path = iconBundlePath(folder);
    std::vector<double> ours;
    std::vector<double> qts;
    for (int round = 0; round < 31; ++round) {
        InitOnlineFileConfig();
        const Clock::time_point start = Clock::now();
        SetResPath(folder);
        ours.push_back(msSince(start));
        UninitOnlineFileConfig();

        const Clock::time_point qtStart = Clock::now();
        const bool registered = QResource::registerResource(path);
        qts.push_back(msSince(qtStart));
        if (!registered || !QResource::unregisterResource(path))
            return 1;
    }
    std::printf("%-20s %9lld bytes, 3,000 icons  SetResPath %.3f ms, Qt's registration by path %.3f ms, ratio %.0f"
                " (median of %zu rounds)\n",
                "start-cost", static_cast<long long>(QFileInfo(bundle).size()), median(ours), median(qts),
                median(ours) / median(qts), ours.size());
    return 0;
}

// SetResPath again and again with bundles of 32 MiB: one folder a hundred times, then three
// folders of bundles that differ, in turn.
int repeated(const QString &folder)
{
    QByteArray bytes = RccWriter::bundleOf({QStringLiteral("icons/a.png")});
    bytes += QByteArray(int(IconBundle::kMaxFileSize) - bytes.size() - 1, '\0');
    QTemporaryDir others[3];
    QStringList folders;
    for (int i = 0; i < 3; ++i) {
        QDir(others[i].path()).mkpath(QStringLiteral("res"));
        QFile out(others[i].path() + QLatin1String("/res/icon.rcc"));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes + char('a' + i)) != bytes.size() + 1)
            return 1;
        folders.append(others[i].path());
    }
    {
        QFile out(folder + QLatin1String("/res/icon.rcc"));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes + 'z') != bytes.size() + 1)
            return 1;
    }
    const double before = peakMegabytes();
    const Clock::time_point start = Clock::now();
    InitOnlineFileConfig();
    for (int i = 0; i < 100; ++i)
        SetResPath(folder);
    for (int i = 0; i < 99; ++i)
        SetResPath(folders.at(i % 3));
    const bool found = QFile::exists(QStringLiteral(":/icons/a.png"));
    UninitOnlineFileConfig();
    // Each call reads and checks the file, as Qt's own registration by path maps or copies it.
    const double perCall = msSince(start) / 199;
    const double peak = peakMegabytes();
    std::printf("%-20s 199 calls with 32 MiB bundles %s  %.1f ms a call  peak %6.1f MB (goal %d MB; %.1f MB"
                " before)%s\n",
                "repeated-setrespath", found ? "registered" : "NOT REGISTERED", perCall, peak, kMegabytesGoal, before,
                peak > kMegabytesGoal ? "  OVER" : "");
    return found ? 0 : 1;
}

struct Shape
{
    const char *name;
    int (*run)(const QString &folder);
};

const Shape kShapes[] = {
    {"colliding-refused", collidingRefused},
    {"colliding-accepted", collidingAccepted},
    {"start-cost", startCost},
    {"repeated-setrespath", repeated},
};

} // namespace

int main(int argc, char *argv[])
{
    const bool list = argc == 2 && std::strcmp(argv[1], "--list") == 0;
    for (const Shape &shape : kShapes) {
        if (list) {
            std::printf("%s\n", shape.name);
        } else if (argc == 2 && std::strcmp(argv[1], shape.name) == 0) {
            QTemporaryDir addon;
            QDir(addon.path()).mkpath(QStringLiteral("res"));
            return shape.run(addon.path());
        }
    }
    return list ? 0 : 2;
}
