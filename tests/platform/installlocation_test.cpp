// The install-location decisions, one table run on both backends: the stand-in and the real
// registry under Wine.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "casename.h"
#include "hostmachine.h"
#include "installlocation_win.h"

using rezurodizuvezuzozar::GetInstallLocation;
using rezurodizuvezuzozar::ReadRegString;

namespace {

// Stands for the running executable's folder, which only the backend knows.
const std::wstring kExecutableFolder = L"<executable folder>";

RegistryValue userInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {Hive::User, View::Bits32, kCommonKey, L"InstallRoot", type, text};
}
RegistryValue machineInstallRoot(const std::wstring &text, DWORD type = REG_SZ)
{
    return {Hive::Machine, View::Bits32, kCommonKey, L"InstallRoot", type, text};
}
RegistryValue userLocationRoot(const std::wstring &text)
{
    return {Hive::User, View::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, text};
}
RegistryValue machineLocationRoot(const std::wstring &text)
{
    return {Hive::Machine, View::Bits32, kUninstallKey, L"LocationRoot", REG_SZ, text};
}

// The 3 is the length of D:\, so longRoot(259) is that prefix and 256 letters. A length below 3
// would wrap around, as the subtraction is unsigned.
std::wstring longRoot(std::size_t length)
{
    return L"D:\\" + std::wstring(length - 3, L'q');
}

// The values are stored before the call, and marker tells whether the marker file is put beside
// the executable. The expected text is compared whole, except that kExecutableFolder is first
// swapped for the backend's real folder.
struct LocationCase
{
    const char *name;
    std::vector<RegistryValue> values;
    bool marker;
    std::wstring expected;
};

// The rows fix the order of the search. The marker comes first, then InstallRoot in the user's
// hive, then InstallRoot in the machine hive, then LocationRoot, and last the executable's folder.
// The value name weighs more than the hive: an InstallRoot of the machine beats a LocationRoot of
// the user. A value of the wrong type or too long counts as absent, and the search goes on to the
// next place.
std::vector<LocationCase> locationCases()
{
    // Stored without its NUL, this value gives D:\Raw\quire6 only if the reader ends the text by
    // the stored size and does not look for a terminator.
    RegistryValue unterminated = machineInstallRoot(L"D:\\Raw");
    unterminated.terminated = false;
    return {
        {"MarkerBesideExecutableWins", {userInstallRoot(L"D:\\Quire")}, true, kExecutableFolder},
        {"NothingRecordedGivesExecutableFolder", {}, false, kExecutableFolder},
        {"InstallRootOnlyInMachineHive", {machineInstallRoot(L"E:\\Apps")}, false,
         L"E:\\Apps\\quire6"},
        {"UserHiveBeatsMachineHive", {userInstallRoot(L"D:\\Mine"), machineInstallRoot(L"E:\\Apps")},
         false, L"D:\\Mine\\quire6"},
        {"UserHiveIsOneForBothViews",
         {{Hive::User, View::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"D:\\64"}}, false,
         L"D:\\64\\quire6"},
        {"MachineSixtyFourBitViewIsNotRead",
         {{Hive::Machine, View::Bits64, kCommonKey, L"InstallRoot", REG_SZ, L"E:\\64"}}, false,
         kExecutableFolder},
        {"DwordInUserHiveFallsBackToMachine",
         {userInstallRoot(L"", REG_DWORD), machineInstallRoot(L"E:\\Apps")}, false,
         L"E:\\Apps\\quire6"},
        {"BinaryValueCountsAsAbsent", {machineInstallRoot(L"E:\\Apps", REG_BINARY)}, false,
         kExecutableFolder},
        {"ExpandSzIsNotExpanded", {userInstallRoot(L"%ProgramFiles%\\Q", REG_EXPAND_SZ)}, false,
         L"%ProgramFiles%\\Q\\quire6"},
        {"TrailingBackslashIsDoubled", {userInstallRoot(L"D:\\Quire\\")}, false,
         L"D:\\Quire\\\\quire6"},
        {"EmptyValueGivesSubfolderAlone", {userInstallRoot(L"")}, false, L"\\quire6"},
        {"MissingFolderIsReturnedAllTheSame", {userInstallRoot(L"Z:\\Gone")}, false,
         L"Z:\\Gone\\quire6"},
        {"UnterminatedValueIsReadToItsStoredLength", {unterminated}, false, L"D:\\Raw\\quire6"},
        {"LocationRootWhenNoInstallRoot", {userLocationRoot(L"F:\\Suite")}, false,
         L"F:\\Suite\\quire6"},
        {"LocationRootFromMachineHive", {machineLocationRoot(L"F:\\Suite")}, false,
         L"F:\\Suite\\quire6"},
        {"InstallRootBeatsLocationRoot",
         {userLocationRoot(L"F:\\Suite"), machineInstallRoot(L"E:\\Apps")}, false,
         L"E:\\Apps\\quire6"},
        {"ValueOf259CharactersFits", {userInstallRoot(longRoot(259))}, false,
         longRoot(259) + L"\\quire6"},
        {"ValueOf260CharactersDoesNotFit",
         {userInstallRoot(longRoot(260)), machineInstallRoot(L"E:\\Apps")}, false,
         L"E:\\Apps\\quire6"},
        {"ValueFarTooLongIsSkipped",
         {userInstallRoot(longRoot(300)), machineLocationRoot(L"F:\\Suite")}, false,
         L"F:\\Suite\\quire6"},
    };
}

class InstallLocationTest : public HostMachineTest,
                            public ::testing::WithParamInterface<LocationCase>
{
};

TEST_P(InstallLocationTest, FindsTheProgramFolder)
{
    const LocationCase &c = GetParam();
    for (const RegistryValue &value : c.values)
        store(value);
    if (c.marker)
        putMarkerBesideExecutable();
    // Counting starts after the setup, so that handles used to store the values do not enter the
    // check.
    startCountingHandles();

    // The table cannot hold the real folder, so the placeholder is replaced only here, where the
    // fixture can be asked.
    EXPECT_EQ(GetInstallLocation(), c.expected == kExecutableFolder ? executableFolder() : c.expected);
    EXPECT_FALSE(handleLeftOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Registry, InstallLocationTest, ::testing::ValuesIn(locationCases()),
    CaseName());

TEST_F(HostMachineTest, ReadRegStringStopsOneCharacterShort)
{
    store({Hive::Machine, View::Bits32, kCommonKey, L"Fits", REG_SZ, L"abc"});
    store({Hive::Machine, View::Bits32, kCommonKey, L"TooLong", REG_SZ, L"abcd"});
    // One element more than the capacity of 4 passed below, so that a write past the end lands in
    // memory the test owns and can inspect.
    wchar_t buffer[5];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    startCountingHandles();

    // Three characters and the NUL fill the capacity of 4 exactly. The four characters of the next
    // value would need 5, and the call fails instead of returning a shortened text.
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Fits", buffer, 4), S_OK);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"TooLong", buffer, 4), E_FAIL);
    // Checked after both calls, so it covers the one that fits as well as the one that fails.
    EXPECT_EQ(buffer[4], L'#') << "wrote past the capacity";
    EXPECT_FALSE(handleLeftOpen());
}

TEST_F(HostMachineTest, ReadRegStringFailsForWrongTypesAndMissingKeysValuesAndRoots)
{
    store({Hive::Machine, View::Bits32, kCommonKey, L"Number", REG_DWORD, L""});
    // The text is short enough for the buffer, so the failure below comes from the type. Of the
    // string types, REG_SZ and REG_EXPAND_SZ are read, but a list is not.
    store({Hive::Machine, View::Bits32, kCommonKey, L"List", REG_MULTI_SZ, L"a"});
    wchar_t buffer[MAX_PATH] = {};
    startCountingHandles();

    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Number", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"List", buffer, MAX_PATH), E_FAIL);
    // The key exists through the values stored above, so only the value is missing here; the next
    // call has no key at all.
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kCommonKey, L"Absent", buffer, MAX_PATH), E_FAIL);
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, L"Software\\Morvane\\Nowhere", L"x", buffer, MAX_PATH),
              E_FAIL);
    // A null root is what GetInteractiveUserHive returns when the user's hive cannot be opened. It
    // has to be an ordinary failure for the search to reach the machine hive.
    EXPECT_EQ(ReadRegString(nullptr, kCommonKey, L"Number", buffer, MAX_PATH), E_FAIL);
    EXPECT_FALSE(handleLeftOpen());
}

} // namespace
