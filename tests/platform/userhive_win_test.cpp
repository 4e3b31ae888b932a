// The desktop user's hive on a real system: a Wine prefix is one user, whose explorer.exe runs
// in this process's session, so the hive is this user's and nothing is impersonated.
#include "hostmachine.h"
#include "installlocation_win.h"
#include "userhive.h"

using namespace rezurodizuvezuzozar;

namespace {

bool threadHasToken()
{
    HANDLE token = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, FALSE, &token))
        return false;
    CloseHandle(token);
    return true;
}

TEST_F(HostMachineTest, ReadsAValueWrittenToTheCurrentUsersHive)
{
    store({Hive::User, View::Bits32, kCommonKey, L"InstallRoot", REG_SZ, L"D:\\FromUser"});
    wchar_t buffer[MAX_PATH] = {};
    ASSERT_EQ(ReadRegString(GetInteractiveUserHive(), kCommonKey, L"InstallRoot", buffer, MAX_PATH), S_OK);
    EXPECT_EQ(std::wstring(buffer), L"D:\\FromUser");
}

TEST_F(HostMachineTest, HiveIsOpenedOnceAndKept)
{
    const HKEY first = GetInteractiveUserHive();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetInteractiveUserHive(), first);
}

TEST_F(HostMachineTest, DesktopTokenIsFoundAndIsTheCallersToClose)
{
    const HANDLE token = FindDesktopUserToken();
    ASSERT_NE(token, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(token));
}

TEST_F(HostMachineTest, SameUserIsNotImpersonated)
{
    {
        const InteractiveUserImpersonation guard;
        EXPECT_FALSE(threadHasToken());
    }
    EXPECT_FALSE(threadHasToken());
}

TEST_F(HostMachineTest, ThreadAlreadyImpersonatingStaysSo)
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
