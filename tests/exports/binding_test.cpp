// A host binds the four exports by their decorated names at run time and uses them.
#include <gtest/gtest.h>

#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>

#include "qtprinters.h"
#include "rccwriter.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

#ifdef _WIN32
#  include <windows.h>
#else
#  include <sys/resource.h>
#  include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#  include <sanitizer/lsan_interface.h>
#endif

namespace {

// As a host finds it: on Windows by name, beside the executable; elsewhere by its path.
QString libraryName()
{
#ifdef _WIN32
    return QStringLiteral("rezurodizuvezuzozar");
#else
    return QStringLiteral(REZ_LIBRARY_FILE);
#endif
}

template <typename Function>
Function resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

// The library loaded as a host loads it, with its four exports bound.
struct BoundLibrary
{
    BoundLibrary()
        : library(libraryName()),
          loaded(library.load()),
          init(resolved<void (*)()>(library, "_Z20InitOnlineFileConfigv")),
          setResPath(resolved<void (*)(QString)>(library, "_Z10SetResPath7QString")),
          getInfo(resolved<QMap<QString, VynOnlineFileInfoStruct> (*)()>(library, "_Z17GetOnlineFileInfov")),
          uninit(resolved<void (*)()>(library, "_Z22UninitOnlineFileConfigv"))
    {
    }

    bool bound() const { return loaded && init && setResPath && getInfo && uninit; }

    QLibrary library;
    bool loaded;
    void (*init)();
    void (*setResPath)(QString);
    QMap<QString, VynOnlineFileInfoStruct> (*getInfo)();
    void (*uninit)();
};

TEST(Binding, FourExportsByDecoratedNameGiveTheTable)
{
    BoundLibrary bound;
    ASSERT_TRUE(bound.bound()) << qPrintable(bound.library.errorString());
    EXPECT_EQ(bound.library.resolve("InitOnlineFileConfig"), nullptr) << "no plain-name alias";
    EXPECT_EQ(bound.library.resolve("GetOnlineFileInfo"), nullptr);

    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\" allowCopy=\"false\" extraParam=\"a=1\"/>"));
    bound.init();
    bound.setResPath(addon.folder());
    const QMap<QString, VynOnlineFileInfoStruct> table = bound.getInfo();
    bound.uninit();

    ASSERT_EQ(table.keys(), QStringList{QStringLiteral("doc")});
    const VynOnlineFileInfoStruct record = table.value(QStringLiteral("doc"));
    EXPECT_EQ(record.suffix, QStringLiteral("odoc"));
    EXPECT_FALSE(record.allowCopy);
    EXPECT_TRUE(record.allowCut);
    EXPECT_EQ(record.extraParam.value(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(bound.getInfo().isEmpty());
    EXPECT_TRUE(bound.library.unload());
}

// An add-on whose icon.rcc holds one file, made bigger by bytes after its last payload.
void installBundle(const TestAddon &addon, const QString &file, int size = 0)
{
    QByteArray bytes = RccWriter::bundleOf({file});
    if (size > bytes.size())
        bytes += QByteArray(size - bytes.size(), '\0');
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    ASSERT_EQ(bundle.write(bytes), bytes.size());
}

TEST(Binding, BundlesStayRegisteredWhenTheLibraryIsUnloadedAlive)
{
    const TestAddon addon;
    installBundle(addon, QStringLiteral("rez-test-unload/kept.png"));
    const TestAddon other;
    installBundle(other, QStringLiteral("rez-test-unload/dropped.png"));
    {
#if defined(__SANITIZE_ADDRESS__)
        // What the library made stays on purpose: the configuration object and the bundle Qt reads.
        const __lsan::ScopedDisabler keptForTheProcess;
#endif
        BoundLibrary bound;
        ASSERT_TRUE(bound.bound()) << qPrintable(bound.library.errorString());
        bound.init();
        bound.setResPath(other.folder());
        bound.uninit();
        bound.init();
        bound.setResPath(addon.folder());
        ASSERT_TRUE(bound.library.unload()) << "unloaded without UninitOnlineFileConfig";
    }
    // Qt reads the bundle from memory the library no longer owns the code for.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/rez-test-unload/kept.png")));
    EXPECT_TRUE(QDir(QStringLiteral(":/rez-test-unload")).entryList() == QStringList{QStringLiteral("kept.png")});
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/rez-test-unload/dropped.png")));
}

#if !defined(__SANITIZE_ADDRESS__)
// Takes address space from the process until no more than about `spare` bytes of it are free,
// and gives it back at the end.
class AddressSpaceSqueeze
{
public:
    explicit AddressSpaceSqueeze(qint64 spare);
    ~AddressSpaceSqueeze();

    AddressSpaceSqueeze(const AddressSpaceSqueeze &) = delete;
    AddressSpaceSqueeze &operator=(const AddressSpaceSqueeze &) = delete;

    // What is left, taken before the squeeze ends.
    static qint64 freeBytes();

private:
#ifdef _WIN32
    std::vector<void *> m_reserved;
#else
    rlimit m_saved{};
    static qint64 inUse();
#endif
};

#ifdef _WIN32
AddressSpaceSqueeze::AddressSpaceSqueeze(qint64 spare)
{
    m_reserved.reserve(1 << 16);
    void *const kept = VirtualAlloc(nullptr, SIZE_T(spare), MEM_RESERVE, PAGE_NOACCESS);
    for (SIZE_T size = SIZE_T(1) << 30; size >= (SIZE_T(64) << 10); size /= 2) {
        while (m_reserved.size() < m_reserved.capacity()) {
            void *const block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (!block)
                break;
            m_reserved.push_back(block);
        }
    }
    if (kept)
        VirtualFree(kept, 0, MEM_RELEASE);
}

AddressSpaceSqueeze::~AddressSpaceSqueeze()
{
    for (void *block : m_reserved)
        VirtualFree(block, 0, MEM_RELEASE);
}

qint64 AddressSpaceSqueeze::freeBytes()
{
    qint64 free = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char *at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char *>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_FREE)
            free += qint64(region.RegionSize);
    }
    return free;
}
#else
qint64 AddressSpaceSqueeze::inUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

AddressSpaceSqueeze::AddressSpaceSqueeze(qint64 spare)
{
    getrlimit(RLIMIT_AS, &m_saved);
    rlimit squeezed = m_saved;
    squeezed.rlim_cur = rlim_t(inUse() + spare);
    setrlimit(RLIMIT_AS, &squeezed);
}

AddressSpaceSqueeze::~AddressSpaceSqueeze()
{
    setrlimit(RLIMIT_AS, &m_saved);
}

qint64 AddressSpaceSqueeze::freeBytes()
{
    rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    return qint64(limit.rlim_cur) - inUse();
}
#endif

TEST(Binding, ExportsFailSilentlyWithoutMemory)
{
    BoundLibrary bound;
    ASSERT_TRUE(bound.bound()) << qPrintable(bound.library.errorString());
    constexpr int kBundleSize = 8 << 20;
    const TestAddon addon;
    installBundle(addon, QStringLiteral("rez-test-squeeze/a.png"), kBundleSize);
    QByteArray entries;
    for (int i = 0; i < 5000; ++i)
        entries += "<e" + QByteArray::number(i) + " suffix=\"s\" url=\"https://example.com/" + QByteArray(100, 'u') + "\"/>";
    addon.writeConfig(configWith(entries));

    // Nothing that could fail for want of memory here runs in the squeeze: only the exports.
    qint64 freeInTheSqueeze = 0;
    int tables[2] = {-1, -1};
    {
        const AddressSpaceSqueeze squeeze(kBundleSize / 4);
        freeInTheSqueeze = AddressSpaceSqueeze::freeBytes();
        for (int &table : tables) {
            bound.uninit();
            bound.init();
            bound.setResPath(addon.folder());
            table = bound.getInfo().size();
        }
    }
    ASSERT_LT(freeInTheSqueeze, kBundleSize) << "the squeeze left room for the bundle";
    EXPECT_EQ(tables[0], 0);
    EXPECT_EQ(tables[1], 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/rez-test-squeeze/a.png")));
    // An empty table for want of memory is no verdict on the bytes: they are read again.
    EXPECT_EQ(bound.getInfo().size(), 5000);
    bound.uninit();
}
#endif

} // namespace
