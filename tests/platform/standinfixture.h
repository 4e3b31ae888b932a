// The users of the simulated world: this process's user (whose hive the host machine's "user
// hive" is), a desktop user and someone else.
#ifndef REZ_TESTS_STANDINFIXTURE_H
#define REZ_TESTS_STANDINFIXTURE_H

#include "hostmachine.h"
#include "simulation.h"

constexpr wchar_t kProcessUser[] = L"S-1-5-21-100";
constexpr wchar_t kDesktopUser[] = L"S-1-5-21-200";
constexpr wchar_t kOtherUser[] = L"S-1-5-21-300";

// The stand-in backend of the host machine, for cases only a simulated world can set up.
using StandinTest = HostMachineTest;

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
