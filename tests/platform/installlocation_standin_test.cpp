// The install-location decisions, against the simulated registry and file system.
#include <string>
#include <vector>

#include "hostregistry.h"
#include "installlocation.h"
#include "standinfixture.h"

using namespace Win32Simulation;

namespace {

const wchar_t kExeDir[] = L"C:\\Program Files\\Host";

struct Value
{
    const wchar_t *hive;
    RegistryView view;
    const wchar_t *key;
    const wchar_t *name;
    DWORD type;
    std::wstring text;
};

Value userInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {kProcessUser, RegistryView::Bits32, kCommonKey, L"InstallRoot", type, text};
}
Value machineInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot", type, text};
}
Value userLocationRoot(const std::wstring &text)
{
    return {kProcessUser, RegistryView::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, text};
}
Value machineLocationRoot(const std::wstring &text)
{
    return {kMachineHive, RegistryView::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, text};
}

struct LocationCase
{
    const char *name;
    std::vector<Value> values;
    bool marker;
    std::wstring expected;
};

void PrintTo(const LocationCase &c, std::ostream *out) { *out << c.name; }

void store(const Value &value)
{
    if (value.type == REG_DWORD)
        setDword(value.hive, value.view, value.key, value.name, 7);
    else
        setString(value.hive, value.view, value.key, value.name, value.text, value.type);
}

class InstallLocationTest : public StandinTest, public ::testing::WithParamInterface<LocationCase>
{
};

TEST_P(InstallLocationTest, FindsTheProgramFolder)
{
    const LocationCase &c = GetParam();
    for (const Value &value : c.values)
        store(value);
    if (c.marker)
        addFile(std::wstring(kExeDir) + L"\\vudivad.dll");

    EXPECT_EQ(GetInstallLocation(), c.expected);
    // Only the kept user hive may stay open.
    EXPECT_EQ(openHandleCount(), currentUserOpenedInThisProcess() ? 1 : 0);
}

const std::wstring longRoot(std::size_t length)
{
    return L"D:\\" + std::wstring(length - 3, L'q');
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, InstallLocationTest,
    ::testing::Values(
        LocationCase{"MarkerBesideExecutableWins", {userInstallRoot(L"D:\\Quire")}, true, kExeDir},
        LocationCase{"InstallRootOnlyInMachineHive", {machineInstallRoot(L"E:\\Apps")}, false,
                     L"E:\\Apps\\quire6"},
        LocationCase{"UserHiveBeatsMachineHive",
                     {userInstallRoot(L"D:\\Mine"), machineInstallRoot(L"E:\\Apps")}, false,
                     L"D:\\Mine\\quire6"},
        LocationCase{"UserHiveIsOneForBothViews",
                     {{kProcessUser, RegistryView::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"D:\\64"}},
                     false, L"D:\\64\\quire6"},
        LocationCase{"MachineSixtyFourBitViewIsNotRead",
                     {{kMachineHive, RegistryView::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"E:\\64"}},
                     false, kExeDir},
        LocationCase{"DwordInUserHiveFallsBackToMachine",
                     {userInstallRoot(L"", REG_DWORD), machineInstallRoot(L"E:\\Apps")}, false,
                     L"E:\\Apps\\quire6"},
        LocationCase{"BinaryValueCountsAsAbsent", {machineInstallRoot(L"E:\\Apps", REG_BINARY)},
                     false, kExeDir},
        LocationCase{"ExpandSzIsNotExpanded", {machineInstallRoot(L"%ProgramFiles%\\Q", REG_EXPAND_SZ)},
                     false, L"%ProgramFiles%\\Q\\quire6"},
        LocationCase{"TrailingBackslashIsDoubled", {userInstallRoot(L"D:\\Quire\\")}, false,
                     L"D:\\Quire\\\\quire6"},
        LocationCase{"EmptyValueGivesSubfolderAlone", {userInstallRoot(L"")}, false, L"\\quire6"},
        LocationCase{"MissingFolderIsReturnedAllTheSame", {userInstallRoot(L"Z:\\Gone")}, false,
                     L"Z:\\Gone\\quire6"},
        LocationCase{"LocationRootWhenNoInstallRoot", {userLocationRoot(L"F:\\Suite")}, false,
                     L"F:\\Suite\\quire6"},
        LocationCase{"LocationRootFromMachineHive", {machineLocationRoot(L"F:\\Suite")}, false,
                     L"F:\\Suite\\quire6"},
        LocationCase{"InstallRootBeatsLocationRoot",
                     {userLocationRoot(L"F:\\Suite"), machineInstallRoot(L"E:\\Apps")}, false,
                     L"E:\\Apps\\quire6"},
        LocationCase{"NoValueGivesExecutableFolder", {}, false, kExeDir},
        LocationCase{"ValueOf259CharactersFits", {userInstallRoot(longRoot(259))}, false,
                     longRoot(259) + L"\\quire6"},
        LocationCase{"ValueOf260CharactersDoesNotFit",
                     {userInstallRoot(longRoot(260)), machineInstallRoot(L"E:\\Apps")}, false,
                     L"E:\\Apps\\quire6"}),
    [](const ::testing::TestParamInfo<LocationCase> &info) { return std::string(info.param.name); });

TEST_F(StandinTest, MarkerFoundReadsNoRegistry)
{
    addFile(std::wstring(kExeDir) + L"\\VUDIVAD.DLL");
    EXPECT_EQ(GetInstallLocation(), kExeDir);
    EXPECT_EQ(calls().currentUserOpens, 0);
}

TEST_F(StandinTest, UnterminatedValueIsReadToItsStoredLength)
{
    const std::wstring text = L"D:\\Raw";
    const BYTE *bytes = reinterpret_cast<const BYTE *>(text.data());
    setValue(kMachineHive, RegistryView::Bits32, kCommonKey, L"InstallRoot", REG_SZ,
             std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t)));
    EXPECT_EQ(GetInstallLocation(), L"D:\\Raw\\quire6");
}

TEST_F(StandinTest, UnavailableUserHiveFallsBackToMachineHive)
{
    setOpenCurrentUserFails(true);
    store(userInstallRoot(L"D:\\Mine"));
    store(machineInstallRoot(L"E:\\Apps"));
    EXPECT_EQ(GetInstallLocation(), L"E:\\Apps\\quire6");
    EXPECT_EQ(openHandleCount(), 0);
}

TEST_F(StandinTest, ReadsTheDesktopUsersHiveWhenRunningAsAnotherUser)
{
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

void PrintTo(const ExeDirCase &c, std::ostream *out) { *out << c.name; }

class HostExeDirTest : public StandinTest, public ::testing::WithParamInterface<ExeDirCase>
{
};

TEST_P(HostExeDirTest, IsTheFolderBeforeTheLastBackslash)
{
    setModuleFileName(GetParam().moduleFileName);
    EXPECT_EQ(GetHostExeDir(), GetParam().expected);
}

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
    [](const ::testing::TestParamInfo<ExeDirCase> &info) { return std::string(info.param.name); });

TEST_F(StandinTest, NoModuleNameAndNoRegistryGivesEmptyLocation)
{
    setModuleFileName(L"");
    EXPECT_EQ(GetInstallLocation(), L"");
}

TEST_F(StandinTest, ReadRegStringRejectsAValueOneCharacterTooLong)
{
    setString(kMachineHive, RegistryView::Bits32, kCommonKey, L"Fits", L"abc");
    setString(kMachineHive, RegistryView::Bits32, kCommonKey, L"TooLong", L"abcd");
    wchar_t buffer[5];
    std::fill(std::begin(buffer), std::end(buffer), L'#');

    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Fits", buffer, 4), S_OK);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"TooLong", buffer, 4), E_FAIL);
    EXPECT_EQ(buffer[4], L'#');
    EXPECT_EQ(openHandleCount(), 0);
}

TEST_F(StandinTest, ReadRegStringFailsForMissingKeyValueAndRoot)
{
    wchar_t buffer[MAX_PATH] = {};
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"InstallRoot", buffer, MAX_PATH), E_FAIL);
    setString(kMachineHive, RegistryView::Bits32, kCommonKey, L"Other", L"x");
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"InstallRoot", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(nullptr, kCommonKey, L"Other", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(openHandleCount(), 0);
}

} // namespace
