// A Windows host reads the version of rezurodizuvezuzozar.dll from its VERSIONINFO, through the
// installed header's inline functions, before it binds the exports.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "casename.h"
#include "rezurodizuvezuzozar_dllversion.h"

using rezurodizuvezuzozar::DllVersion;

namespace {

// The DLLs of the build lie beside the test program.
std::wstring besideThisProgram(const wchar_t *name)
{
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    std::wstring folder(path.data(), length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

TEST(DllVersion, OfTheLibraryIsTheProjectsAndCompatible)
{
    const std::wstring library = besideThisProgram(L"rezurodizuvezuzozar.dll");
    const DllVersion version = rezurodizuvezuzozar::dllFileVersion(library.c_str());
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.major, unsigned(REZURODIZUVEZUZOZAR_VERSION_MAJOR));
    EXPECT_EQ(version.minor, unsigned(REZURODIZUVEZUZOZAR_VERSION_MINOR));
    EXPECT_EQ(version.patch, unsigned(REZURODIZUVEZUZOZAR_VERSION_PATCH));
    EXPECT_TRUE(rezurodizuvezuzozar::isBinaryCompatible(version));
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr) << "read without loading it to run";

    const HMODULE loaded = LoadLibraryW(library.c_str());
    ASSERT_NE(loaded, nullptr);
    const DllVersion ofLoaded = rezurodizuvezuzozar::dllVersion(loaded);
    EXPECT_TRUE(ofLoaded.found);
    EXPECT_EQ(ofLoaded.major, version.major);
    EXPECT_EQ(ofLoaded.minor, version.minor);
    EXPECT_EQ(ofLoaded.patch, version.patch);
    FreeLibrary(loaded);
}

TEST(DllVersion, OfAnotherMajorVersionIsNotCompatible)
{
    const std::wstring other = besideThisProgram(L"rez_other_major_fixture.dll");
    const DllVersion version = rezurodizuvezuzozar::dllFileVersion(other.c_str());
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.major, unsigned(REZURODIZUVEZUZOZAR_VERSION_MAJOR) + 1);
    EXPECT_FALSE(rezurodizuvezuzozar::isBinaryCompatible(version));
}

TEST(DllVersion, IsNotFoundWithoutAModuleOrAVersionResource)
{
    EXPECT_FALSE(rezurodizuvezuzozar::dllVersion(GetModuleHandleW(nullptr)).found)
        << "the test program carries no VERSIONINFO";
    EXPECT_FALSE(rezurodizuvezuzozar::dllVersion(nullptr).found);
    const std::wstring missing = besideThisProgram(L"no-such-library.dll");
    EXPECT_FALSE(rezurodizuvezuzozar::dllFileVersion(missing.c_str()).found);
    EXPECT_FALSE(rezurodizuvezuzozar::dllFileVersion(nullptr).found);
    EXPECT_FALSE(rezurodizuvezuzozar::isBinaryCompatible(DllVersion{false, 1, 0, 0}));
}

// VS_VERSIONINFO of version 1.2.3 as a resource compiler writes it, then one field spoiled.
std::vector<unsigned char> versionResource()
{
    static const wchar_t key[] = L"VS_VERSION_INFO";
    VS_FIXEDFILEINFO fixed;
    std::memset(&fixed, 0, sizeof fixed);
    fixed.dwSignature = 0xFEEF04BDu;
    fixed.dwStrucVersion = 0x00010000u;
    fixed.dwFileVersionMS = (1u << 16) | 2u;
    fixed.dwFileVersionLS = 3u << 16;
    const WORD header[3] = {WORD(40 + sizeof fixed), WORD(sizeof fixed), 0};
    std::vector<unsigned char> bytes(40 + sizeof fixed, 0);
    std::memcpy(bytes.data(), header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, key, sizeof key);
    std::memcpy(bytes.data() + 40, &fixed, sizeof fixed);
    return bytes;
}

struct ResourceCase
{
    const char *name;
    std::size_t at;        // the byte to change, or none
    unsigned char value;
    std::size_t size;      // how many bytes the resource has, or all of them
    bool found;
};

constexpr std::size_t kNone = std::size_t(-1);

class VersionResource : public ::testing::TestWithParam<ResourceCase>
{
};

TEST_P(VersionResource, IsReadOnlyWhenWhole)
{
    const ResourceCase &row = GetParam();
    std::vector<unsigned char> bytes = versionResource();
    if (row.at != kNone)
        bytes[row.at] = row.value;
    const std::size_t size = row.size == kNone ? bytes.size() : row.size;
    const DllVersion version = rezurodizuvezuzozar::detail::versionFromResource(bytes.data(), size);
    EXPECT_EQ(version.found, row.found);
    if (row.found) {
        EXPECT_EQ(version.major, 1u);
        EXPECT_EQ(version.minor, 2u);
        EXPECT_EQ(version.patch, 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VersionResource,
    ::testing::Values(ResourceCase{"whole", kNone, 0, kNone, true},
                      ResourceCase{"cut_before_the_fixed_part", kNone, 0, 40, false},
                      ResourceCase{"cut_within_the_fixed_part", kNone, 0, 40 + 51, false},
                      ResourceCase{"empty", kNone, 0, 0, false},
                      ResourceCase{"length_beyond_the_resource", 1, 0x10, kNone, false},
                      ResourceCase{"value_shorter_than_the_fixed_part", 2, 8, kNone, false},
                      ResourceCase{"another_key", 6, 'W', kNone, false},
                      ResourceCase{"another_signature", 40, 0xBC, kNone, false}),
    CaseName());

} // namespace
