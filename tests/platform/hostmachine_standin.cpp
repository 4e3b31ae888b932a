/*
 * Builds the test machine inside the Win32 simulation: registry values, the marker file and the
 * open handles are all part of its shared state, which SetUp resets for each case. A leak shows as
 * a higher count of open handles than the one noted when counting started.
 */
#include "hostmachine.h"

#include "simulation.h"
#include "standinfixture.h"
#include "userhive.h"

using namespace Win32Simulation;

namespace {

const wchar_t kStandinExecutableFolder[] = L"C:\\Program Files\\Host";

std::vector<BYTE> bytesOf(const RegistryValue &value)
{
    if (value.type == REG_DWORD) {
        const DWORD number = 7;
        const BYTE *bytes = reinterpret_cast<const BYTE *>(&number);
        return std::vector<BYTE>(bytes, bytes + sizeof(number));
    }
    const BYTE *bytes = reinterpret_cast<const BYTE *>(value.text.c_str());
    // c_str() ends in a NUL, so counting one character more stores it: L"ab" gives 3 characters
    // when terminated, 2 when not.
    const std::size_t characters = value.text.size() + (value.terminated ? 1 : 0);
    return std::vector<BYTE>(bytes, bytes + characters * sizeof(wchar_t));
}

} // namespace

void HostMachineTest::SetUp()
{
    // The kept hive belongs to the previous case's world.
    rezurodizuvezuzozar::CloseInteractiveUserHiveForTesting();
    reset();
}

void HostMachineTest::TearDown()
{
    rezurodizuvezuzozar::CloseInteractiveUserHiveForTesting();
}

void HostMachineTest::store(const RegistryValue &value)
{
    setValue(value.hive == Hive::User ? kProcessUser : kMachineHive,
             value.view == View::Bits32 ? RegistryView::Bits32 : RegistryView::Bits64, value.key,
             value.name, value.type, bytesOf(value));
}

void HostMachineTest::putMarkerBesideExecutable()
{
    addFile(std::wstring(kStandinExecutableFolder) + L"\\vudivad.dll");
}

std::wstring HostMachineTest::executableFolder()
{
    return kStandinExecutableFolder;
}

void HostMachineTest::startCountingHandles()
{
    // Opened before the count is taken, or its first use by the code under test would look like a
    // leak.
    rezurodizuvezuzozar::GetInteractiveUserHive();
    m_handleMark = static_cast<std::uintptr_t>(openHandleCount());
}

bool HostMachineTest::handleLeftOpen() const
{
    return static_cast<std::uintptr_t>(openHandleCount()) > m_handleMark;
}
