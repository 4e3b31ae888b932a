// The install-location decisions that only a simulated world can set up: other users, a
// failing hive, odd module names.
#include <string>
#include <vector>

#include "casename.h"
#include "installlocation_win.h"
#include "standinfixture.h"
#include "userhive.h"

using namespace Win32Simulation;
using namespace rezurodizuvezuzozar;

namespace {

// This must stay the folder of the module name that reset() gives the simulated process, because
// the marker is placed here and the same text is expected back.
const wchar_t kExeDir[] = L"C:\\Program Files\\Host";

RegistryValue userInstallRoot(const std::wstring &text)
{
    return {Hive::User, View::Bits32, kCommonKey, L"InstallRoot", REG_SZ, text};
}
RegistryValue machineInstallRoot(const std::wstring &text)
{
    return {Hive::Machine, View::Bits32, kCommonKey, L"InstallRoot", REG_SZ, text};
}

TEST_F(StandinTest, MarkerFoundReadsNoRegistry)
{
    addFile(std::wstring(kExeDir) + L"\\VUDIVAD.DLL");
    EXPECT_EQ(GetInstallLocation(), kExeDir);
    EXPECT_EQ(calls().currentUserOpens, 0);
}

TEST_F(StandinTest, UnavailableUserHiveFallsBackToMachineHive)
{
    setOpenCurrentUserFails(true);
    // The user's value would win if its hive could be opened, so E:\Apps can only come from
    // passing over the failed hive. No handle remains, because there is no user hive to keep.
    store(userInstallRoot(L"D:\\Mine"));
    store(machineInstallRoot(L"E:\\Apps"));
    EXPECT_EQ(GetInstallLocation(), L"E:\\Apps\\quire6");
    EXPECT_EQ(openHandleCount(), 0);
}

TEST_F(StandinTest, ReadsTheDesktopUsersHiveWhenRunningAsAnotherUser)
{
    // The explorer is in session 1, like this process, but belongs to another user. D:\Desktop and
    // D:\Service tell the two users' hives apart.
    addProcess(explorer(500, kDesktopUser));
    setString(kDesktopUser, RegistryView::Bits32, kCommonKey, L"InstallRoot", L"D:\\Desktop");
    store(userInstallRoot(L"D:\\Service"));
    EXPECT_EQ(GetInstallLocation(), L"D:\\Desktop\\quire6");
    EXPECT_FALSE(threadImpersonates());
}

struct ExeDirCase
{
    const char *name;
    std::wstring moduleFileName;
    std::wstring expected;
};

class HostExeDirTest : public StandinTest, public ::testing::WithParamInterface<ExeDirCase>
{
};

TEST_P(HostExeDirTest, IsTheFolderBeforeTheLastBackslash)
{
    setModuleFileName(GetParam().moduleFileName);
    EXPECT_EQ(GetHostExeDir(), GetParam().expected);
}

// The longest case has 3 + 250 + 6 = 259 characters, which with the NUL fills MAX_PATH. The next
// has 309. Cut to fit, its last backslash would be the one after the drive, giving the wrong
// folder C:, so an empty answer is expected instead.
INSTANTIATE_TEST_SUITE_P(
    ModuleNames, HostExeDirTest,
    ::testing::Values(
        ExeDirCase{"Ordinary", L"C:\\Program Files\\Host\\host.exe", L"C:\\Program Files\\Host"},
        ExeDirCase{"AtDriveRoot", L"C:\\host.exe", L"C:"},
        ExeDirCase{"NoBackslashTakenWhole", L"host.exe", L"host.exe"},
        ExeDirCase{"NoModuleName", L"", L""},
        ExeDirCase{"LongestThatFits", L"C:\\" + std::wstring(250, L'd') + L"\\a.exe",
                   L"C:\\" + std::wstring(250, L'd')},
        ExeDirCase{"TruncatedPathIsNoAnswer", L"C:\\" + std::wstring(300, L'd') + L"\\a.exe", L""}),
    CaseName());

TEST_F(StandinTest, NoModuleNameAndNoRegistryGivesEmptyLocation)
{
    // With no executable folder to fall back on, the result is empty, without the \quire6 that a
    // registry value gets.
    setModuleFileName(L"");
    EXPECT_EQ(GetInstallLocation(), L"");
}

} // namespace
