// Every case starts from a fresh simulated world. The library keeps the user hive it opened
// for the life of the process, so a case must also start in a process of its own, as ctest
// runs them.
#ifndef REZ_TESTS_STANDINFIXTURE_H
#define REZ_TESTS_STANDINFIXTURE_H

#include <gtest/gtest.h>

#include "standin/simulation.h"

constexpr wchar_t kProcessUser[] = L"S-1-5-21-100";
constexpr wchar_t kDesktopUser[] = L"S-1-5-21-200";
constexpr wchar_t kOtherUser[] = L"S-1-5-21-300";

class StandinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Win32Simulation::currentUserOpenedInThisProcess())
            << "the user hive is already open in this process: run one case per process "
               "(ctest does, or use --gtest_filter)";
        Win32Simulation::reset();
    }
};

inline Win32Simulation::Process explorer(DWORD processId, const wchar_t *user, DWORD session = 1)
{
    Win32Simulation::Process process;
    process.processId = processId;
    process.exeName = L"explorer.exe";
    process.sessionId = session;
    process.userSid = user;
    return process;
}

#endif // REZ_TESTS_STANDINFIXTURE_H
