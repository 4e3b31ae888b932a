// Where an icoPath name is found: the res folder first, then the add-on folder under the
// host's install location.
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "casename.h"
#include "configobject.h"
#include "installroot.h"
#include "qtprinters.h"
#include "readertest.h"

#ifndef _WIN32
#  include <sys/socket.h>
#  include <sys/stat.h>
#  include <sys/un.h>
#  include <unistd.h>

#  include "simulation.h"
#endif

using namespace rezurodizuvezuzozar;

namespace {

// Asks the configuration object where a named icon lies, mostly without going through the XML
// reader. Files are really created in the throwaway add-on folder and in a made-up installation,
// and the result is compared as an exact string, separators included. Off Windows, a simulated
// Win32 layer supplies the module name and counts the queries for it, which shows how often the
// install location is worked out. The existence cases then go through what may count as a file or
// folder, and check that the reader stores the same answer.
const QString kAddonRes = QStringLiteral("/addons/rezurodizuvezuzozar/res");

// A host installation in a temporary folder, named in the registry as InstallRoot. The root lies
// inside the temporary folder, not at it: the lookup appends a backslash and the program's
// folder name, which off Windows is no separator but part of the last name, so the program
// folder is the root's sibling, and must be removed with the temporary folder too.
class RegisteredInstallation
{
public:
    RegisteredInstallation()
        : m_root(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("root")))), m_registration(m_root)
    {
    }

    // The folder that the registry value leads to, spelled as the lookup spells it.
    QString programFolder() const { return m_root + QLatin1String("\\quire6"); }

    // The name needs its leading separator, because the parts are simply joined. The path comes
    // back in the lookup's own spelling, ready for comparison.
    QString addIcon(const QString &name) const
    {
        const QString path = programFolder() + kAddonRes + name;
        touchFile(path);
        return path;
    }

private:
    // Order matters: m_root is built from m_dir, and m_registration from m_root. Destruction runs
    // the other way round, so the registration ends before the folder is removed.
    QTemporaryDir m_dir;
    QString m_root;
    ScopedInstallRoot m_registration;
};

class ResourceLookup : public ReaderTest
{
protected:
    // Calls the lookup directly, so no configuration file is needed and a null result can be told
    // from an empty one.
    QString resolve(const QString &name) const { return theConfig->resolveResFile(name); }
};

TEST_F(ResourceLookup, FileInResFolderIsFoundThere)
{
    const QString icon = addon.addResFile(QStringLiteral("a.png"));
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), icon);
    // The path is the folder, /res and the name joined as they are, with nothing rewritten.
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), addon.folder() + QLatin1String("/res/a.png"));
}

TEST_F(ResourceLookup, ResFolderIsSearchedBeforeTheInstallation)
{
    // Both places hold /a.png, so the result shows which one is tried first.
    const RegisteredInstallation installation;
    installation.addIcon(QStringLiteral("/a.png"));
    const QString inRes = addon.addResFile(QStringLiteral("a.png"));
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), inRes);
}

#ifndef _WIN32
TEST_F(ResourceLookup, FileInResFolderNeverAsksForTheInstallLocation)
{
    addon.addResFile(QStringLiteral("a.png"));
    // The counter runs on across tests, so only differences from this value mean anything.
    const int before = Win32Simulation::calls().moduleNameQueries;
    resolve(QStringLiteral("/a.png"));
    EXPECT_EQ(Win32Simulation::calls().moduleNameQueries, before);
    resolve(QStringLiteral("/missing.png"));
    // Single lookups keep nothing between them: each miss in res costs one query. Only a whole
    // load shares the answer, as InstallLocationPerLoad shows.
    EXPECT_EQ(Win32Simulation::calls().moduleNameQueries, before + 1) << "asked afresh each time";
    resolve(QStringLiteral("/missing.png"));
    EXPECT_EQ(Win32Simulation::calls().moduleNameQueries, before + 2);
}

// Entries whose icons are in res, in the installation or in neither place, in that order.
QByteArray entriesWithIcons(int inRes, int inInstallation, int inNeither)
{
    QByteArray entries;
    // The index makes each tag different, so that no entry replaces another in the table, while
    // all entries of a kind name the same icon: res0 and res1 both ask for /res.png.
    const auto add = [&entries](int count, const char *kind) {
        for (int i = 0; i < count; ++i)
            entries += "<" + QByteArray(kind) + QByteArray::number(i) + " icoPath=\"/" + kind + ".png\"/>";
    };
    add(inRes, "res");
    add(inInstallation, "installed");
    add(inNeither, "missing");
    return configWith(entries);
}

struct LookupCountCase
{
    const char *name;
    int inRes;
    int inInstallation;
    int inNeither;
    // Expected for one load, whatever the number of entries: 0 if each icon is in res, otherwise
    // 1.
    int installLocationQueries;
};

class InstallLocationPerLoad : public ResourceLookup, public ::testing::WithParamInterface<LookupCountCase>
{
};

// In the Mixed row 200 of the 300 entries miss res, yet one query has to serve them all. With all
// 500 icons in res the location must not be asked for.
TEST_P(InstallLocationPerLoad, IsWorkedOutOnlyWhenNeededAndOnce)
{
    const RegisteredInstallation installation;
    installation.addIcon(QStringLiteral("/installed.png"));
    addon.addResFile(QStringLiteral("res.png"));
    const LookupCountCase &c = GetParam();
    const QByteArray content = entriesWithIcons(c.inRes, c.inInstallation, c.inNeither);

    const int before = Win32Simulation::calls().moduleNameQueries;
    const Table table = load(content);
    // Makes sure that each entry was read; a table cut short could give the right count of queries
    // for the wrong reason.
    ASSERT_EQ(table.size(), c.inRes + c.inInstallation + c.inNeither);
    EXPECT_EQ(Win32Simulation::calls().moduleNameQueries - before, c.installLocationQueries);
    if (c.inInstallation) {
        EXPECT_EQ(table.value(QStringLiteral("installed0")).icoPath,
                  installation.programFolder() + kAddonRes + QLatin1String("/installed.png"));
    }
    if (c.inNeither) {
        EXPECT_TRUE(table.value(QStringLiteral("missing0")).icoPath.isEmpty());
    }

    // A later load asks afresh.
    UninitOnlineFileConfig();
    // The configuration file is still on disk, so only the session and the folder have to be set
    // up again.
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    EXPECT_EQ(GetOnlineFileInfo().size(), table.size());
    // Counted from the same starting value, so both loads are included: 2 for Mixed, 0 for
    // AllIconsInRes.
    EXPECT_EQ(Win32Simulation::calls().moduleNameQueries - before, 2 * c.installLocationQueries);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, InstallLocationPerLoad,
    ::testing::Values(LookupCountCase{"AllIconsInRes", 500, 0, 0, 0},
                      LookupCountCase{"AllIconsInTheInstallation", 0, 500, 0, 1},
                      LookupCountCase{"IconsInNeitherPlace", 0, 0, 500, 1},
                      LookupCountCase{"Mixed", 100, 100, 100, 1}),
    CaseName());

TEST_F(ResourceLookup, MarkerBesideTheExecutableNamesTheInstallation)
{
    const QTemporaryDir program;
    // The folder is joined with a backslash, as in a Windows module path; the marker gets the same
    // prefix and so counts as lying beside the executable.
    Win32Simulation::setModuleFileName((program.path() + QLatin1String("\\host.exe")).toStdWString());
    Win32Simulation::addFile((program.path() + QLatin1String("\\vudivad.dll")).toStdWString());
    // The executable and the marker exist only in the simulation, but the icon must be a real
    // file, since the lookup probes the disk.
    const QString icon = program.path() + kAddonRes + QLatin1String("/a.png");
    touchFile(icon);
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), icon);
    // The simulated state outlives the test. The check above is an EXPECT, so this line is reached
    // even when it fails.
    Win32Simulation::reset();
}
#endif

TEST_F(ResourceLookup, FileOnlyInTheInstallationIsFoundWithMixedSeparators)
{
    const RegisteredInstallation installation;
    const QString icon = installation.addIcon(QStringLiteral("/a.png"));
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), icon);
    // The backslash before the program folder stays next to the forward slashes; the lookup does
    // not even them out.
    EXPECT_TRUE(icon.contains(QLatin1String("\\quire6/addons/rezurodizuvezuzozar/res/a.png")));
}

// The result is a null string, not merely an empty one.
TEST_F(ResourceLookup, FileInNeitherPlaceGivesEmpty)
{
    const RegisteredInstallation installation;
    EXPECT_TRUE(resolve(QStringLiteral("/a.png")).isNull());
}

// Without a separator, res and a.png join to resa.png, a file beside the res folder. The real
// res/a.png is there as well, to show that it is not picked.
TEST_F(ResourceLookup, NameWithoutLeadingSeparatorIsGluedToRes)
{
    touchFile(addon.folder() + QLatin1String("/resa.png"));
    addon.addResFile(QStringLiteral("a.png"));
    EXPECT_EQ(resolve(QStringLiteral("a.png")), addon.folder() + QLatin1String("/resa.png"));
}

TEST_F(ResourceLookup, FolderCountsAsFound)
{
    QDir(addon.resFolder()).mkdir(QStringLiteral("icons"));
    EXPECT_EQ(resolve(QStringLiteral("/icons")), addon.resFolder() + QLatin1String("/icons"));
}

// What res holds for the cases below: a.png, icons/doc.png, a.lnk, a folder "empty", and off
// Windows a FIFO, a socket and links.
struct ProbeCase
{
    const char *name;
    // Appended to the res folder as it stands, both for the lookup and for the expected path.
    QString icoPath;
    bool found;
};

class ExistenceTest : public ResourceLookup, public ::testing::WithParamInterface<ProbeCase>
{
protected:
    void SetUp() override
    {
        // Comes first, because it starts the session and sets the add-on folder.
        ResourceLookup::SetUp();
        addon.addResFile(QStringLiteral("a.png"));
        addon.addResFile(QStringLiteral("icons/doc.png"));
        addon.addResFile(QStringLiteral("a.lnk"));  // not a shell link at all
        ASSERT_TRUE(QDir(addon.resFolder()).mkdir(QStringLiteral("empty")));
#ifndef _WIN32
        const QByteArray res = QFile::encodeName(addon.resFolder());
        ASSERT_EQ(mkfifo(res + "/fifo.png", 0600), 0);
        ASSERT_TRUE(bindSocket(res + "/socket.png"));
        ASSERT_EQ(symlink("/dev/zero", res + "/zero.png"), 0);
        ASSERT_EQ(symlink(".", res + "/here"), 0);
        ASSERT_EQ(symlink("icons", res + "/linked"), 0);
        ASSERT_TRUE(QDir(addon.folder()).mkpath(QStringLiteral("outside/inner")));
        // A relative target is read from the folder that holds the link, so this leads to
        // outside/inner beside res.
        ASSERT_EQ(symlink("../outside/inner", res + "/out"), 0);
        ASSERT_EQ(symlink("gone.png", res + "/dangling.png"), 0);
        ASSERT_EQ(symlink("loop", res + "/loop"), 0);
        // With the next link this makes a circle: a leads through b, and b through a, so neither
        // can be resolved.
        ASSERT_EQ(symlink("b/x", res + "/a"), 0);
        ASSERT_EQ(symlink("a/..", res + "/b"), 0);
        // Together with first this is a chain of two links, which the rows on the link limit count
        // on.
        ASSERT_EQ(symlink("a.png", res + "/second"), 0);
        ASSERT_EQ(symlink("second", res + "/first"), 0);
        ASSERT_EQ(symlink(res + "/icons", res + "/absolute"), 0);
#endif
    }

#ifndef _WIN32
    // Runs even if SetUp stopped halfway, hence the check for a socket that was never opened.
    void TearDown() override
    {
        if (m_socket >= 0)
            close(m_socket);
        ResourceLookup::TearDown();
    }

    // Returns a bool because gtest's ASSERT macros work only in functions returning void. The
    // descriptor stays in m_socket on failure too, so that TearDown closes it.
    bool bindSocket(const QByteArray &path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path as long as the array is refused, since one byte is needed for the terminating
        // zero.
        if (m_socket < 0 || size_t(path.size()) >= sizeof(address.sun_path))
            return false;
        qstrcpy(address.sun_path, path.constData());
        return bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    }

    int m_socket = -1;
#endif
};

TEST_P(ExistenceTest, FindsFilesAndFoldersOnly)
{
    // Nothing in the install folder: what res holds decides.
    const QString resolved = resolve(GetParam().icoPath);
    if (GetParam().found)
        EXPECT_EQ(resolved, addon.resFolder() + GetParam().icoPath);
    else
        EXPECT_TRUE(resolved.isEmpty()) << qPrintable(resolved);
    // The reader stores what the lookup found, once per load however many entries name it.
    const Table table = load(configWith("<e icoPath=\"" + GetParam().icoPath.toUtf8() + "\"/><f icoPath=\""
                                        + GetParam().icoPath.toUtf8() + "\"/>"));
    // Two entries name the same icon, so the second must get the same answer as the first, whether
    // that is a path or nothing.
    EXPECT_EQ(table.value(QStringLiteral("e")).icoPath, resolved);
    EXPECT_EQ(table.value(QStringLiteral("f")).icoPath, resolved);
}

// Following /out and then .. leads to the folder outside, which has no a.png, so that row is not
// found. For the link limit, 40 times /here is 40 links and passes, while 39 times /here plus
// first and second makes 41 and fails. On Windows, /x/.. has 5 characters: 6000 of them make
// 30,000 and fit, 6600 make 33,000 and do not.
INSTANTIATE_TEST_SUITE_P(
    Names, ExistenceTest,
    ::testing::Values(
        ProbeCase{"File", QStringLiteral("/a.png"), true},
        ProbeCase{"FileInAFolder", QStringLiteral("/icons/doc.png"), true},
        ProbeCase{"Folder", QStringLiteral("/empty"), true},
        ProbeCase{"FolderWithATrailingSeparator", QStringLiteral("/empty/"), true},
        ProbeCase{"FileWithATrailingSeparator", QStringLiteral("/a.png/"), false},
        ProbeCase{"DotDotWithinRes", QStringLiteral("/icons/../a.png"), true},
        ProbeCase{"Missing", QStringLiteral("/icons/gone.png"), false},
        // A shell link is a file: its target is never consulted.
        ProbeCase{"ShellLinkIsAFile", QStringLiteral("/a.lnk"), true},
        ProbeCase{"NameBelowAFile", QStringLiteral("/a.png/b.png"), false}
#ifndef _WIN32
        ,
        ProbeCase{"Fifo", QStringLiteral("/fifo.png"), false},
        ProbeCase{"Socket", QStringLiteral("/socket.png"), false},
        ProbeCase{"LinkToADevice", QStringLiteral("/zero.png"), false},
        ProbeCase{"DeviceReachedByDotDots", QStringLiteral("/../../../../../../../../../../../../dev/zero"), false},
        ProbeCase{"FolderThroughALinkToItsParent", QStringLiteral("/here/here/here/icons/doc.png"), true},
        ProbeCase{"FileThroughALinkedFolder", QStringLiteral("/linked/doc.png"), true},
        // As the kernel takes it: the parent of where the link leads, not res.
        ProbeCase{"DotDotAfterALinkLeavesItsTarget", QStringLiteral("/out/../a.png"), false},
        ProbeCase{"DanglingLink", QStringLiteral("/dangling.png"), false},
        ProbeCase{"LinkLoop", QStringLiteral("/loop/a.png"), false},
        ProbeCase{"LinksLeadingThroughEachOther", QStringLiteral("/a/doc.png"), false},
        ProbeCase{"LinkToALinkToAFile", QStringLiteral("/first"), true},
        ProbeCase{"LinkToAnAbsolutePath", QStringLiteral("/absolute/doc.png"), true},
        ProbeCase{"FolderSpeltAnotherWay", QStringLiteral("/here/./here//icons/../icons/doc.png"), true},
        // The kernel follows 40 links in one lookup, and no more.
        ProbeCase{"FortyLinks", QStringLiteral("/here").repeated(40) + QStringLiteral("/a.png"), true},
        ProbeCase{"FortyOneLinks", QStringLiteral("/here").repeated(41) + QStringLiteral("/a.png"), false},
        ProbeCase{"FortyLinksThenALinkToAFile", QStringLiteral("/here").repeated(39) + QStringLiteral("/first"), false},
        ProbeCase{"LongerThanTheKernelTakes", QStringLiteral("/.").repeated(2100) + QStringLiteral("/a.png"), false}
#else
        ,
        ProbeCase{"DeviceName", QStringLiteral("/nul.png"), false},
        ProbeCase{"DeviceNameAsAFolder", QStringLiteral("/com1/a.png"), false},
        ProbeCase{"DotDotsBeyondTheDrive", QStringLiteral("/..").repeated(100) + QStringLiteral("/a.png"), false},
        ProbeCase{"BackslashesAndDotDots", QStringLiteral("\\icons\\..\\.\\a.png"), true},
        ProbeCase{"FolderInOtherLetterCase", QStringLiteral("/ICONS/Doc.png"), true},
        // Win32 holds 32,767 characters of a path, whatever "." and ".." would leave of it.
        ProbeCase{"DotDotRunWithinWhatWin32Holds", QStringLiteral("/x/..").repeated(6000) + QStringLiteral("/a.png"), true},
        ProbeCase{"DotDotRunBeyondWhatWin32Holds", QStringLiteral("/x/..").repeated(6600) + QStringLiteral("/a.png"), false}
#endif
        ),
    CaseName());

#ifdef _WIN32
TEST_F(ResourceLookup, DeviceNamespaceIsNotAFolder)
{
    const QString icon = addon.addResFile(QStringLiteral("a.png"));
    theConfig->resPath = QStringLiteral("\\\\.\\") + QDir::toNativeSeparators(addon.folder());
    EXPECT_TRUE(resolve(QStringLiteral("/a.png")).isEmpty());
    theConfig->resPath = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(addon.folder());
    EXPECT_TRUE(resolve(QStringLiteral("/a.png")).isEmpty());
    // Back to the plain folder, to show that the icon was there all along and only the prefixes
    // kept it from being found.
    theConfig->resPath = addon.folder();
    EXPECT_EQ(resolve(QStringLiteral("/a.png")), icon);
}
#endif

// The whole way at once: the attribute is read from XML, missed in res, found in the installation
// and stored with its mixed separators.
TEST_F(ResourceLookup, ReaderStoresThePathFromTheInstallation)
{
    const RegisteredInstallation installation;
    const QString icon = installation.addIcon(QStringLiteral("/icons/doc.png"));
    EXPECT_EQ(entry("icoPath=\"/icons/doc.png\"").icoPath, icon);
}

} // namespace
