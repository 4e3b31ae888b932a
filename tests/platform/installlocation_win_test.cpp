// The install location on a real system: what only a real executable and registry show.
#include <string>

#include "hostmachine.h"
#include "installlocation.h"

namespace {

TEST_F(HostMachineTest, ExecutableFolderHasNoTrailingBackslash)
{
    const std::wstring folder = rezurodizuvezuzozar::GetHostExeDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    EXPECT_NE(folder.find(L'\\'), std::wstring::npos);
    EXPECT_EQ(folder, executableFolder());
}

} // namespace
