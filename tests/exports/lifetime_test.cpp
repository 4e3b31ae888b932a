// The lifetime contract that the public header and the README state, a test for each sentence,
// as hosts meet it: callers that load the library at run time, two of them in one process, two
// copies of it from two folders, and an unload without UninitOnlineFileConfig.
#include <cstdio>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define REZ_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REZ_LEAKS_CHECKED 1
#endif
#endif
#ifdef REZ_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif
#if defined(__has_include)
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#define REZ_VALGRIND_CLIENT 1
#endif
#endif

#include "qtprinters.h"
#include "readfile.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

namespace {

using Table = QMap<QString, VynOnlineFileInfoStruct>;

// The library file of the build: on Windows beside this program, as a host ships it.
QString libraryFile()
{
#ifdef _WIN32
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    const QString program = QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(length)));
    return program.left(program.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1String("rezurodizuvezuzozar.dll");
#else
    return QStringLiteral(REZ_LIBRARY_FILE);
#endif
}

// Whether the file is mapped into this process as a loaded library.
bool isLoaded(const QString &file)
{
#ifdef _WIN32
    return GetModuleHandleW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file).utf16())) != nullptr;
#else
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray path = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    return maps.readAll().contains(" " + path + "\n");
#endif
}

// One caller of the library, as a plugin of a host is: it loads the library itself and binds
// the four exports by their decorated names.
class Caller
{
public:
    explicit Caller(const QString &file = libraryFile()) : m_library(file)
    {
        if (!m_library.load())
            return;
        m_init = reinterpret_cast<void (*)()>(m_library.resolve("_Z20InitOnlineFileConfigv"));
        m_setResPath = reinterpret_cast<void (*)(QString)>(m_library.resolve("_Z10SetResPath7QString"));
        m_getInfo = reinterpret_cast<Table (*)()>(m_library.resolve("_Z17GetOnlineFileInfov"));
        m_uninit = reinterpret_cast<void (*)()>(m_library.resolve("_Z22UninitOnlineFileConfigv"));
    }
    // Done with the library, as a plugin that is unloaded: the library goes when no caller holds it.
    ~Caller() { m_library.unload(); }
    Caller(const Caller &) = delete;
    Caller &operator=(const Caller &) = delete;

    bool isBound() const { return m_init && m_setResPath && m_getInfo && m_uninit; }
    QString error() const { return m_library.errorString(); }

    void init() const { m_init(); }
    void setResPath(const QString &folder) const { m_setResPath(folder); }
    Table table() const { return m_getInfo(); }
    void uninit() const { m_uninit(); }
    bool unload() { return m_library.unload(); }

private:
    QLibrary m_library;
    void (*m_init)() = nullptr;
    void (*m_setResPath)(QString) = nullptr;
    Table (*m_getInfo)() = nullptr;
    void (*m_uninit)() = nullptr;
};

// While it lives, what is allocated is not a leak to report: an unload without
// UninitOnlineFileConfig leaves the object allocated, and the pointer to it gone with the library.
class LeftAllocatedOnPurpose
{
public:
    LeftAllocatedOnPurpose()
    {
#ifdef REZ_LEAKS_CHECKED
        __lsan_disable();
#endif
    }
    ~LeftAllocatedOnPurpose()
    {
#ifdef REZ_LEAKS_CHECKED
        __lsan_enable();
#endif
    }
    LeftAllocatedOnPurpose(const LeftAllocatedOnPurpose &) = delete;
    LeftAllocatedOnPurpose &operator=(const LeftAllocatedOnPurpose &) = delete;
};

// Which leak checker counts what nothing points to any more, if the test runs under one.
enum class LeakChecker { None, Memcheck, LeakSanitizer };

LeakChecker leakChecker()
{
#ifdef REZ_VALGRIND_CLIENT
    if (RUNNING_ON_VALGRIND)
        return LeakChecker::Memcheck;
#endif
#ifdef REZ_LEAKS_CHECKED
    return LeakChecker::LeakSanitizer;
#else
    return LeakChecker::None;
#endif
}

// What it counts now: bytes under memcheck; under LeakSanitizer, which reports the leaks it
// finds, 1 when there are some.
qint64 lostNow(LeakChecker checker)
{
#ifdef REZ_VALGRIND_CLIENT
    if (checker == LeakChecker::Memcheck) {
        VALGRIND_DO_QUICK_LEAK_CHECK;
        unsigned long lost = 0, dubious = 0, reachable = 0, suppressed = 0;
        VALGRIND_COUNT_LEAKS(lost, dubious, reachable, suppressed);
        Q_UNUSED(dubious)
        Q_UNUSED(reachable)
        Q_UNUSED(suppressed)
        return qint64(lost);
    }
#endif
#ifdef REZ_LEAKS_CHECKED
    if (checker == LeakChecker::LeakSanitizer)
        return __lsan_do_recoverable_leak_check();
#endif
    Q_UNUSED(checker)
    return 0;
}

// The text that a resource path gives, empty when nothing is registered under it.
QByteArray resource(const char *path)
{
    return readFile(QString::fromLatin1(path)).trimmed();
}

// An add-on with one entry, and with the icon bundle built from the named test bundle.
class Addon : public TestAddon
{
public:
    explicit Addon(const char *entry, const char *bundle = nullptr)
    {
        writeConfig(configWith(QByteArray("<") + entry + "/>"));
        if (bundle) {
            QFile::copy(QStringLiteral(REZ_LIFETIME_BUNDLE_DIR "/%1.rcc").arg(QLatin1String(bundle)),
                        resFolder() + QLatin1String("/icon.rcc"));
        }
    }
};

QStringList keys(const Table &table)
{
    return table.keys();
}

const QStringList kFirst{QStringLiteral("first")};
const QStringList kSecond{QStringLiteral("second")};

TEST(Lifetime, ASecondCallerSharesTheFirstOnesObjectFolderAndTable)
{
    const Caller first;
    const Caller second;
    ASSERT_TRUE(first.isBound() && second.isBound()) << qPrintable(first.error());
    const Addon addon("first");
    first.init();
    first.setResPath(addon.folder());

    second.init(); // does nothing: the object exists
    EXPECT_EQ(keys(second.table()), kFirst) << "read from the first caller's folder";
    EXPECT_EQ(keys(first.table()), kFirst);
    first.uninit();
}

TEST(Lifetime, SetResPathOfAnotherCallerKeepsALoadedTableButRegistersItsBundle)
{
    // Registered bundles stay held after the library is unloaded, as the contract says.
    const LeftAllocatedOnPurpose heldBundles;
    const Caller first;
    const Caller second;
    ASSERT_TRUE(first.isBound() && second.isBound()) << qPrintable(first.error());
    const Addon firstAddon("first");
    const Addon secondAddon("second", "registered");
    first.init();
    first.setResPath(firstAddon.folder());
    ASSERT_EQ(keys(first.table()), kFirst);

    second.init();
    second.setResPath(secondAddon.folder());
    EXPECT_EQ(keys(second.table()), kFirst) << "a loaded table is kept";
    EXPECT_EQ(resource(":/rez-lifetime-registered/who.txt"), "registered");
    first.uninit();

    // Once the object is made again, it reads the folder of whoever calls SetResPath next.
    second.init();
    second.setResPath(secondAddon.folder());
    EXPECT_EQ(keys(first.table()), kSecond);
    second.uninit();
}

TEST(Lifetime, UninitByOneCallerEndsTheObjectForAllButNotTheirTables)
{
    const Caller first;
    const Caller second;
    ASSERT_TRUE(first.isBound() && second.isBound()) << qPrintable(first.error());
    const Addon addon("first");
    first.init();
    first.setResPath(addon.folder());
    second.init();
    const Table kept = second.table();

    first.uninit();
    EXPECT_TRUE(second.table().isEmpty()) << "the second caller's object is gone too";
    second.uninit(); // does nothing: there is no object
    ASSERT_EQ(keys(kept), kFirst);
    EXPECT_TRUE(kept.value(QStringLiteral("first")).isSupportConfig) << "a table returned stays valid";
}

TEST(Lifetime, UninitUnregistersOnlyTheLastFoldersBundle)
{
    // Registered bundles stay held after the library is unloaded, as the contract says.
    const LeftAllocatedOnPurpose heldBundles;
    const Caller first;
    const Caller second;
    ASSERT_TRUE(first.isBound() && second.isBound()) << qPrintable(first.error());
    const Addon earlier("first", "earlier");
    const Addon last("second", "last");
    first.init();
    first.setResPath(earlier.folder());
    second.init();
    second.setResPath(last.folder());
    ASSERT_EQ(resource(":/rez-lifetime-earlier/who.txt"), "earlier");
    ASSERT_EQ(resource(":/rez-lifetime-last/who.txt"), "last");

    first.uninit();
    EXPECT_EQ(resource(":/rez-lifetime-earlier/who.txt"), "earlier") << "stays registered";
    EXPECT_EQ(resource(":/rez-lifetime-last/who.txt"), QByteArray());
}

TEST(Lifetime, BundlesStayRegisteredAndValidAfterAnUnloadWithoutUninit)
{
    Caller caller;
    ASSERT_TRUE(caller.isBound()) << qPrintable(caller.error());
    const Addon addon("first", "unloaded");
    {
        const LeftAllocatedOnPurpose objectOutlivesTheLibrary;
        caller.init();
        caller.setResPath(addon.folder());
        ASSERT_EQ(keys(caller.table()), kFirst);
    }
    ASSERT_TRUE(caller.unload());
    ASSERT_FALSE(isLoaded(libraryFile())) << "the library is really unloaded";

    EXPECT_EQ(resource(":/rez-lifetime-unloaded/who.txt"), "unloaded");
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/rez-lifetime-unloaded")));

    // Loaded again, the library starts without an object.
    const Caller again;
    ASSERT_TRUE(again.isBound());
    EXPECT_TRUE(again.table().isEmpty());
    EXPECT_EQ(resource(":/rez-lifetime-unloaded/who.txt"), "unloaded");
}

// What a host that loads the add-on for each document does: load, InitOnlineFileConfig,
// SetResPath, GetOnlineFileInfo, UninitOnlineFileConfig, unload. Whatever the library made
// goes with the object, so that none of it is left behind where nothing points to it.
TEST(Lifetime, TwentyCyclesOfLoadingAndUnloadingLoseNothing)
{
    const Addon addon("first", "cycled");
    const auto cycle = [&addon]() {
        Caller caller;
        ASSERT_TRUE(caller.isBound()) << qPrintable(caller.error());
        caller.init();
        caller.setResPath(addon.folder());
        ASSERT_EQ(keys(caller.table()), kFirst);
        ASSERT_EQ(resource(":/rez-lifetime-cycled/who.txt"), "cycled");
        caller.uninit();
        ASSERT_EQ(resource(":/rez-lifetime-cycled/who.txt"), QByteArray());
        ASSERT_TRUE(caller.unload());
        ASSERT_FALSE(isLoaded(libraryFile())) << "the library is really unloaded";
    };
    const LeakChecker checker = leakChecker();
    const qint64 lostBefore = lostNow(checker);
    const int cycles = 20;
    for (int i = 0; i < cycles; ++i) {
        cycle();
        if (HasFatalFailure())
            return;
    }
    const qint64 lost = lostNow(checker) - lostBefore;
    if (checker == LeakChecker::Memcheck)
        std::printf("memcheck: %.1f bytes lost per cycle\n", double(lost) / cycles);
    EXPECT_EQ(lost, 0) << (checker == LeakChecker::Memcheck ? "bytes lost over the cycles"
                                                            : "LeakSanitizer reports what the cycles lost");
}

// Bundles that are still registered when the library is unloaded stay registered and readable,
// with or without UninitOnlineFileConfig before the unload.
TEST(Lifetime, BundleOfAnEarlierFolderStaysReadableAfterUninitAndUnload)
{
    const LeftAllocatedOnPurpose heldBundles;
    Caller caller;
    ASSERT_TRUE(caller.isBound()) << qPrintable(caller.error());
    const Addon earlier("first", "unloaded-earlier");
    const Addon last("second", "unloaded-last");
    caller.init();
    caller.setResPath(earlier.folder());
    caller.setResPath(last.folder());
    caller.uninit();
    ASSERT_TRUE(caller.unload());
    ASSERT_FALSE(isLoaded(libraryFile())) << "the library is really unloaded";

    EXPECT_EQ(resource(":/rez-lifetime-unloaded-earlier/who.txt"), "unloaded-earlier");
    EXPECT_EQ(resource(":/rez-lifetime-unloaded-last/who.txt"), QByteArray());
}

// Distinct bundles that hold 64 MiB together, the bound, are both held: a library just loaded
// holds no copy yet, so that the two fill the bound exactly.
TEST(Lifetime, BundlesThatFillTheBoundExactlyAreBothRegistered)
{
    // The earlier folder's bundle stays registered, as the contract says.
    const LeftAllocatedOnPurpose heldBundles;
    ASSERT_FALSE(isLoaded(libraryFile())) << "an earlier caller still holds the library and its copies";
    const Addon earlier("first", "filling-first");
    const Addon last("second", "filling-second");
    for (const Addon *addon : {&earlier, &last}) {
        QFile bundle(addon->resFolder() + QLatin1String("/icon.rcc"));
        ASSERT_TRUE(bundle.open(QIODevice::Append));
        // What follows the last payload is no part of any node: the bundle stays as safe.
        ASSERT_TRUE(bundle.resize(32 * 1024 * 1024));
    }
    Caller caller;
    ASSERT_TRUE(caller.isBound()) << qPrintable(caller.error());
    caller.init();
    caller.setResPath(earlier.folder());
    caller.setResPath(last.folder());
    EXPECT_EQ(resource(":/rez-lifetime-filling-first/who.txt"), "filling-first");
    EXPECT_EQ(resource(":/rez-lifetime-filling-second/who.txt"), "filling-second");
    caller.uninit();
}

TEST(Lifetime, TwoCopiesKeepTheirTablesAndShareTheResourceRootWhereTheFirstBundleWins)
{
    // Registered bundles stay held after the library is unloaded, as the contract says.
    const LeftAllocatedOnPurpose heldBundles;
    QTemporaryDir folders;
    const QString firstFile = folders.path() + QLatin1String("/a/") + QFileInfo(libraryFile()).fileName();
    const QString secondFile = folders.path() + QLatin1String("/b/") + QFileInfo(libraryFile()).fileName();
    ASSERT_TRUE(QDir().mkpath(folders.path() + QLatin1String("/a")) && QDir().mkpath(folders.path() + QLatin1String("/b")));
    ASSERT_TRUE(QFile::copy(libraryFile(), firstFile) && QFile::copy(libraryFile(), secondFile));
    const Caller first(firstFile);
    const Caller second(secondFile);
    ASSERT_TRUE(first.isBound() && second.isBound()) << qPrintable(first.error());
    ASSERT_TRUE(isLoaded(firstFile) && isLoaded(secondFile)) << "two copies, not one";

    const Addon firstAddon("first", "first-copy");
    const Addon secondAddon("second", "second-copy");
    first.init();
    first.setResPath(firstAddon.folder());
    second.init();
    second.setResPath(secondAddon.folder());
    EXPECT_EQ(keys(first.table()), kFirst);
    EXPECT_EQ(keys(second.table()), kSecond);

    // Each bundle at the resource root, under its own prefix; a path in both is the first's.
    EXPECT_EQ(resource(":/rez-lifetime-first-copy/who.txt"), "first-copy");
    EXPECT_EQ(resource(":/rez-lifetime-second-copy/who.txt"), "second-copy");
    EXPECT_EQ(resource(":/rez-lifetime-shared/who.txt"), "first-copy");
    first.uninit();
    second.uninit();
}

} // namespace
