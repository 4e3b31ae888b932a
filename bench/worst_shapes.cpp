// The files that cost the most among those the reader accepts: each one at the limits on
// nodes, attributes and what the table holds, within the limit on bytes, and the icon names that
// cost the most to look up. Run once per shape, in a process of its own, so that its peak memory
// is the load's; the file is written piece by piece, so that making it adds little to the peak:
//   worst_shapes SHAPE [FOLDER]   prints the shape, its size, the entries read, the time and the
//                                 peak, each beside its goal
//   worst_shapes --list           names the shapes
// The link shapes need FOLDER, an add-on folder whose res holds "s" and "t", symbolic links to
// "./././…" of 4,093 characters (scripts/bench.sh makes it; links are made outside Windows).
// Builds for Linux and Windows alike; scripts/bench.sh runs it natively and under Wine.
#include <chrono>
#include <cstdio>
#include <cstring>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "parserlimits.h"
#include "rezurodizuvezuzozar.h"

#include "peakmemory.h"

namespace {

using namespace rezurodizuvezuzozar;
using ParserLimits::kIconFolderAllowance;
using ParserLimits::kMaxAttributes;
using ParserLimits::kMaxFileSize;
using ParserLimits::kMaxKeyValueParts;
using ParserLimits::kMaxNodes;
using ParserLimits::kMaxTableCharacters;

// The goals: every accepted file loads within 10 s and peaks within 512 MB on 64-bit Linux,
// within 320 MB in the 32-bit DLL.
constexpr double kSecondsGoal = 10;
constexpr int kMegabytesGoal = sizeof(void *) == 4 ? 320 : 512;

// Writes a file in pieces, through a buffer of its own.
class Writer
{
public:
    explicit Writer(QFile *file) : m_file(file) { m_buffer.reserve(kFlushAt + 65536); }
    ~Writer() { flush(); }

    void put(const QByteArray &bytes, qint64 times = 1)
    {
        for (qint64 i = 0; i < times; ++i) {
            m_buffer += bytes;
            m_size += bytes.size();
            if (m_buffer.size() >= kFlushAt)
                flush();
        }
    }

    // Fills the rest of the byte limit with one long text run, then closes what is open.
    void padToTheLimit(const QByteArray &end)
    {
        put("<z>");
        const QByteArray chunk(65536, 'x');
        for (qint64 left = kMaxFileSize - m_size - 4 - end.size(); left > 0; left -= chunk.size())
            put(left >= chunk.size() ? chunk : chunk.left(int(left)));
        put("</z>" + end);
    }

    qint64 size() const { return m_size; }
    bool ok() const { return m_ok; }

private:
    static constexpr int kFlushAt = 1 << 20;

    void flush()
    {
        m_ok = m_ok && m_file->write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }

    QFile *m_file;
    QByteArray m_buffer;
    qint64 m_size = 0;
    bool m_ok = true;
};

QByteArray number(qint64 n) { return QByteArray::number(n); }

void attributes(Writer &out, int count)
{
    for (int i = 0; i < count; ++i)
        out.put(" a" + number(i) + "=\"v\"");
}

// The document element and the container hold the entries.
const QByteArray kStart = "<c><t>";
const QByteArray kEnd = "</t></c>";

// Entries whose icon names, of at most maxNameLength characters, take as much of the table as it
// holds, each name distinct: every one is looked up in res and then in the install folder.
void iconEntries(Writer &out, const QByteArray &(*name)(int index, QByteArray *scratch), int maxNameLength)
{
    const int entries = int((kMaxTableCharacters - 1) / (maxNameLength + kIconFolderAllowance + 8));
    out.put(kStart);
    QByteArray scratch;
    for (int i = 0; i < entries; ++i)
        out.put("<i" + number(i) + " icoPath=\"" + name(i, &scratch) + "\"/>");
    out.put(kEnd);
}

// 40 links, each a walk of 2,046 components, then a name of its own.
constexpr int kLinkSteps = 40;
const QByteArray &linkWalk(int index, QByteArray *scratch)
{
    *scratch = QByteArray("/s").repeated(kLinkSteps) + "/x" + number(index);
    return *scratch;
}

// The same walk, the folder spelt differently by each entry: "s" or "t" at each step.
const QByteArray &linkWalkSpelt(int index, QByteArray *scratch)
{
    scratch->clear();
    for (int step = 0; step < kLinkSteps; ++step)
        *scratch += (index >> (step % 20)) & 1 ? "/t" : "/s";
    *scratch += "/x" + number(index);
    return *scratch;
}

// Runs of ".." as long as a Windows path may be, each name distinct.
constexpr int kDotDotPathLength = 32000;
const QByteArray &dotDotRun(int index, QByteArray *scratch)
{
    const QByteArray tail = "/a" + number(index) + ".png";
    *scratch = QByteArray("/x/..").repeated((kDotDotPathLength - tail.size()) / 5) + tail;
    return *scratch;
}

struct Shape
{
    const char *name;
    void (*write)(Writer &out);
    bool needsLinks;
};

const Shape kShapes[] = {
    {"elements", [](Writer &out) { out.put(kStart); out.put("<a/>", kMaxNodes - 2); out.put(kEnd); }, false},
    {"elements-between-text",
     [](Writer &out) { out.put(kStart); out.put("<a/>x", kMaxNodes / 2 - 1); out.put(kEnd); }, false},
    {"entity-references",
     [](Writer &out) { out.put(kStart + "<e>"); out.put("&n;", kMaxNodes / 2 - 3); out.put("</e>" + kEnd); }, false},
    {"attributes-on-one-entry",
     [](Writer &out) { out.put(kStart + "<e"); attributes(out, kMaxAttributes); out.put("/>" + kEnd); }, false},
    {"attributes-spread",
     [](Writer &out) {
         out.put(kStart);
         for (int i = 0; i < kMaxAttributes / 10; ++i) {
             out.put("<e");
             attributes(out, 10);
             out.put("/>");
         }
         out.put(kEnd);
     },
     false},
    // Nodes, attributes and bytes at their limits at once.
    {"all-limits",
     [](Writer &out) {
         out.put(kStart);
         for (int i = 0; i < kMaxNodes / 2 - 3; ++i) {
             out.put("<a");
             attributes(out, 5);
             out.put("/>x");
         }
         out.padToTheLimit(kEnd);
     },
     false},
    {"one-long-text", [](Writer &out) { out.put(kStart); out.padToTheLimit(kEnd); }, false},
    // What the table holds: stored characters in 100,000 records.
    {"table-characters",
     [](Writer &out) {
         out.put(kStart);
         const QByteArray suffix(119, 's');
         for (int i = 0; i < 100000; ++i)
             out.put("<t" + number(i) + " suffix=\"" + suffix + "\"/>");
         out.put(kEnd);
     },
     false},
    // extraParam parts at their limit, each a pair of its own in maps of 250.
    {"table-pairs",
     [](Writer &out) {
         out.put(kStart);
         for (int i = 0; i < kMaxKeyValueParts / 250; ++i) {
             out.put("<t" + number(i) + " extraParam=\"k0=v");
             for (int pair = 1; pair < 250; ++pair)
                 out.put(";k" + number(pair) + "=v");
             out.put("\"/>");
         }
         out.put(kEnd);
     },
     false},
    // Every limit at once: nodes, attributes, extraParam parts, most of the stored characters,
    // then text up to the byte limit.
    {"table-all-limits",
     [](Writer &out) {
         out.put(kStart);
         constexpr int entries = kMaxNodes / 2 - 3;
         for (int i = 0; i < entries; ++i) {
             // The parts spread as evenly as they go.
             QByteArray pairs = "k0=v";
             for (int part = 1; part < kMaxKeyValueParts / entries + (i < kMaxKeyValueParts % entries); ++part)
                 pairs += ";k" + number(part) + "=v";
             out.put("<t" + number(i) + " a0=\"v\" a1=\"v\" a2=\"v\" a3=\"v\" extraParam=\"" + pairs + "\"/>x");
         }
         out.padToTheLimit(kEnd);
     },
     false},
    // The most records, each with what the table keeps of it, and no text: the DOM and the
    // table at their largest together, as the entries are walked.
    {"table-records",
     [](Writer &out) {
         out.put(kStart);
         constexpr int entries = kMaxAttributes / 4;
         const QByteArray suffix(60, 's');
         for (int i = 0; i < entries; ++i)
             out.put("<t" + number(i) + " a0=\"v\" suffix=\"" + suffix + "\" extraParam=\"k=v;l=w\" a1=\"v\"/>");
         out.put(kEnd);
     },
     false},
    {"dotdot-runs", [](Writer &out) { iconEntries(out, dotDotRun, kDotDotPathLength); }, false},
    // One icon name as long as the table takes, all "..".
    {"dotdot-one-long-name",
     [](Writer &out) {
         out.put(kStart + "<e icoPath=\"");
         out.put("/..", (kMaxTableCharacters - kIconFolderAllowance - 16) / 3);
         out.put("/a.png\"/>" + kEnd);
     },
     false},
    {"link-walk", [](Writer &out) { iconEntries(out, linkWalk, 2 * kLinkSteps + 8); }, true},
    {"link-walk-spelt", [](Writer &out) { iconEntries(out, linkWalkSpelt, 2 * kLinkSteps + 8); }, true},
};

int run(const Shape &shape, const QString &givenFolder)
{
    QTemporaryDir temporary;
    const QString folder = givenFolder.isEmpty() ? temporary.path() : givenFolder;
    if (shape.needsLinks && givenFolder.isEmpty()) {
        std::fprintf(stderr, "%s needs an add-on folder whose res holds the links s and t\n", shape.name);
        return 2;
    }
    QDir(folder).mkpath(QStringLiteral("res"));
    qint64 size = 0;
    {
        QFile file(folder + QLatin1String("/res/onlinefileconfig.xml"));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        Writer out(&file);
        shape.write(out);
        size = out.size();
        if (!out.ok())
            return 1;
    }
    const double before = peakMegabytes();
    const auto start = std::chrono::steady_clock::now();
    InitOnlineFileConfig();
    SetResPath(folder);
    const int entries = GetOnlineFileInfo().size();
    UninitOnlineFileConfig();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = peakMegabytes();
    std::printf("%-24s %9lld bytes %7d entries %8.2f s (goal %2.0f s)  peak %6.1f MB (goal %d MB; %.1f MB before"
                " the load)%s\n",
                shape.name, static_cast<long long>(size), entries, seconds, kSecondsGoal, peak, kMegabytesGoal,
                before, seconds > kSecondsGoal || peak > kMegabytesGoal ? "  OVER" : "");
    QFile::remove(folder + QLatin1String("/res/onlinefileconfig.xml"));
    return entries > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool list = argc == 2 && std::strcmp(argv[1], "--list") == 0;
    for (const Shape &shape : kShapes) {
        if (list)
            std::printf("%s%s\n", shape.name, shape.needsLinks ? " links" : "");
        else if ((argc == 2 || argc == 3) && std::strcmp(argv[1], shape.name) == 0)
            return run(shape, argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    return list ? 0 : 2;
}
