// Where there is no registry, the install location is the executable's folder.
#include <limits.h>
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "installlocation.h"

namespace {

// Each char becomes one wchar_t with no decoding, which is right for ASCII paths only.
std::wstring widened(const std::string &ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// Symbolic links are resolved and any trailing slash goes, so the folder compares as plain text. A
// path that cannot be resolved gives an empty string, which the test below rejects first.
std::string canonical(const char *path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string();
}

TEST(NativeInstallLocation, IsTheFolderOfThisExecutable)
{
    const std::string expected = canonical(REZ_TEST_EXECUTABLE_DIR);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rezurodizuvezuzozar::GetHostExeDir(), widened(expected));
    EXPECT_EQ(rezurodizuvezuzozar::GetInstallLocation(), widened(expected));
}

TEST(NativeInstallLocation, HasNoTrailingSeparator)
{
    const std::wstring folder = rezurodizuvezuzozar::GetInstallLocation();
    // A bare "/" is ruled out here, since its one character would be both front and back.
    ASSERT_GT(folder.size(), 1u);
    EXPECT_EQ(folder.front(), L'/');
    EXPECT_NE(folder.back(), L'/');
}

} // namespace
