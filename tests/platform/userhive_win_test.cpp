// The desktop user's hive on a real system: a Wine prefix is one user, whose explorer.exe runs
// in this process's session, so the hive is this user's and nothing is impersonated.
#include "installlocation.h"
#include "registryfixture_win.h"
#include "userhive.h"

namespace {

bool threadHasToken()
{
    HANDLE token = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, FALSE, &token))
        return false;
    CloseHandle(token);
    return true;
}

TEST_F(RegistryTest, ReadsAValueWrittenToTheCurrentUsersHive)
{
    setString(HKEY_CURRENT_USER, View::Bits32, kCommonKey, L"InstallRoot", L"D:\\FromUser");
    wchar_t buffer[MAX_PATH] = {};
    ASSERT_EQ(ReadRegString(GetInteractiveUserHive(), kCommonKey, L"InstallRoot", buffer, MAX_PATH), S_OK);
    EXPECT_EQ(std::wstring(buffer), L"D:\\FromUser");
}

TEST_F(RegistryTest, HiveIsOpenedOnceAndKept)
{
    const HKEY first = GetInteractiveUserHive();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetInteractiveUserHive(), first);
}

TEST_F(RegistryTest, DesktopTokenIsFoundAndIsTheCallersToClose)
{
    const HANDLE token = FindDesktopUserToken();
    ASSERT_NE(token, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(token));
}

TEST_F(RegistryTest, SameUserIsNotImpersonated)
{
    {
        const InteractiveUserImpersonation guard;
        EXPECT_FALSE(threadHasToken());
    }
    EXPECT_FALSE(threadHasToken());
}

TEST_F(RegistryTest, ThreadAlreadyImpersonatingStaysSo)
{
    ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
    {
        const InteractiveUserImpersonation guard;
        EXPECT_TRUE(threadHasToken());
    }
    EXPECT_TRUE(threadHasToken());
    RevertToSelf();
    EXPECT_FALSE(threadHasToken());
}

} // namespace
