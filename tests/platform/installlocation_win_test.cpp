// The install-location decisions against a real registry (a Wine prefix made for the tests).
#include <string>
#include <vector>

#include "installlocation.h"
#include "registryfixture_win.h"
#include "userhive.h"

namespace {

struct Value
{
    HKEY hive;
    View view;
    const wchar_t *key;
    const wchar_t *name;
    DWORD type;
    std::wstring text;
};

Value userInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {HKEY_CURRENT_USER, View::Bits32, kCommonKey, L"InstallRoot", type, text};
}
Value machineInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {HKEY_LOCAL_MACHINE, View::Bits32, kCommonKey, L"InstallRoot", type, text};
}

struct LocationCase
{
    const char *name;
    std::vector<Value> values;
    std::wstring expected;  // empty: the executable's folder
};

void PrintTo(const LocationCase &c, std::ostream *out) { *out << c.name; }

class InstallLocationTest : public RegistryTest, public ::testing::WithParamInterface<LocationCase>
{
};

// The slot the next handle gets. Both Windows and Wine hand out the lowest free slot, so a
// handle left open by the code under test moves it; GetProcessHandleCount is a stub in Wine.
HANDLE nextHandleSlot()
{
    const HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(probe);
    return probe;
}

TEST_P(InstallLocationTest, FindsTheProgramFolder)
{
    const LocationCase &c = GetParam();
    for (const Value &value : c.values) {
        if (value.type == REG_DWORD)
            setDword(value.hive, value.view, value.key, value.name, 7);
        else
            setString(value.hive, value.view, value.key, value.name, value.text, value.type);
    }
    GetInteractiveUserHive(); // opened once and kept; not a leak
    const HANDLE slotBefore = nextHandleSlot();

    EXPECT_EQ(GetInstallLocation(), c.expected.empty() ? executableFolder() : c.expected);
    EXPECT_EQ(nextHandleSlot(), slotBefore) << "a handle was left open";
}

INSTANTIATE_TEST_SUITE_P(
    Registry, InstallLocationTest,
    ::testing::Values(
        LocationCase{"NothingRecordedGivesExecutableFolder", {}, {}},
        LocationCase{"MachineHiveOnly", {machineInstallRoot(L"E:\\Apps")}, L"E:\\Apps\\quire6"},
        LocationCase{"UserHiveBeatsMachineHive",
                     {userInstallRoot(L"D:\\Mine"), machineInstallRoot(L"E:\\Apps")}, L"D:\\Mine\\quire6"},
        LocationCase{"MachineSixtyFourBitViewIsNotRead",
                     {{HKEY_LOCAL_MACHINE, View::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"E:\\64"}},
                     {}},
        LocationCase{"UserHiveIsOneForBothViews",
                     {{HKEY_CURRENT_USER, View::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"D:\\64"}},
                     L"D:\\64\\quire6"},
        LocationCase{"DwordInUserHiveFallsBackToMachine",
                     {userInstallRoot(L"", REG_DWORD), machineInstallRoot(L"E:\\Apps")}, L"E:\\Apps\\quire6"},
        LocationCase{"ExpandSzIsNotExpanded", {userInstallRoot(L"%ProgramFiles%\\Q", REG_EXPAND_SZ)},
                     L"%ProgramFiles%\\Q\\quire6"},
        LocationCase{"EmptyValueGivesSubfolderAlone", {userInstallRoot(L"")}, L"\\quire6"},
        LocationCase{"TrailingBackslashIsDoubled", {machineInstallRoot(L"D:\\Quire\\")}, L"D:\\Quire\\\\quire6"},
        LocationCase{"LocationRootWhenNoInstallRoot",
                     {{HKEY_CURRENT_USER, View::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, L"F:\\Suite"}},
                     L"F:\\Suite\\quire6"},
        LocationCase{"LocationRootFromMachineHive",
                     {{HKEY_LOCAL_MACHINE, View::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, L"F:\\Suite"}},
                     L"F:\\Suite\\quire6"},
        LocationCase{"ValueTooLongForTheBufferIsSkipped",
                     {userInstallRoot(L"D:\\" + std::wstring(300, L'q')), machineInstallRoot(L"E:\\Apps")},
                     L"E:\\Apps\\quire6"}),
    [](const ::testing::TestParamInfo<LocationCase> &info) { return std::string(info.param.name); });

TEST_F(RegistryTest, MarkerBesideExecutableWinsOverTheRegistry)
{
    setString(HKEY_CURRENT_USER, View::Bits32, kCommonKey, L"InstallRoot", L"D:\\Mine");
    putMarkerBesideExecutable();
    EXPECT_EQ(GetInstallLocation(), executableFolder());
}

TEST_F(RegistryTest, ExecutableFolderHasNoTrailingBackslash)
{
    const std::wstring folder = GetHostExeDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    EXPECT_NE(folder.find(L'\\'), std::wstring::npos);
}

TEST_F(RegistryTest, ReadRegStringRejectsWrongTypesAndMissingValues)
{
    setDword(HKEY_LOCAL_MACHINE, View::Bits32, kCommonKey, L"Number", 1);
    setString(HKEY_LOCAL_MACHINE, View::Bits32, kCommonKey, L"List", L"a", REG_MULTI_SZ);
    wchar_t buffer[MAX_PATH] = {};
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Number", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"List", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Absent", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, L"Software\\Morvane\\Nowhere", L"x", buffer, MAX_PATH),
              E_FAIL);
}

TEST_F(RegistryTest, ReadRegStringStopsOneCharacterShort)
{
    setString(HKEY_LOCAL_MACHINE, View::Bits32, kCommonKey, L"Fits", L"abc");
    setString(HKEY_LOCAL_MACHINE, View::Bits32, kCommonKey, L"TooLong", L"abcd");
    wchar_t buffer[5];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Fits", buffer, 4), S_OK);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"TooLong", buffer, 4), E_FAIL);
    EXPECT_EQ(buffer[4], L'#');
}

} // namespace
