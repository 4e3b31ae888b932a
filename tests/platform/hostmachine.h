// The machine that the install discovery looks at, as a test case sets it up: registry values
// in the user's and the machine's hive, the host's marker beside the executable, and the
// handles the code under test leaves open. One fixture for both backends: the Win32 stand-in
// off Windows, and on Windows the real registry of the tests' throwaway Wine prefix. Every
// case starts with the host's keys gone and the kept user hive closed.
#ifndef REZ_TESTS_HOSTMACHINE_H
#define REZ_TESTS_HOSTMACHINE_H

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "hostregistry.h"
#include "win32.h"

enum class Hive { User, Machine };
enum class View { Bits32, Bits64 };

struct RegistryValue
{
    Hive hive;
    View view;
    const wchar_t *key;
    const wchar_t *name;
    DWORD type;
    std::wstring text;           // REG_DWORD values hold 7 whatever the text
    bool terminated = true;      // stored with its terminating NUL, as most writers do
};

class HostMachineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void store(const RegistryValue &value);
    void putMarkerBesideExecutable();
    static std::wstring executableFolder();

    // Opens the kept user hive, which is no leak, and notes the handles open now.
    void startCountingHandles();
    // Whether more handles are open than when counting started.
    bool handleLeftOpen() const;

private:
    std::wstring m_marker;
    std::uintptr_t m_handleMark = 0;
};

#endif // REZ_TESTS_HOSTMACHINE_H
