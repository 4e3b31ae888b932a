/*
 * Builds the test machine in the real registry and file system. SetUp fails unless the registry is
 * a throwaway one; gtest then skips the test body but still runs TearDown, which therefore asks
 * again before it deletes anything. Host keys are removed before and after each case, and the
 * marker file after a case that created it.
 */
#include "hostmachine.h"

#include "throwawayregistry_win.h"
#include "userhive.h"

namespace {

HKEY rootOf(Hive hive)
{
    return hive == Hive::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

REGSAM accessOf(View view)
{
    return view == View::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

// A missing parent means there is nothing to delete, and the results of both deletions are ignored
// because the child may well be absent. The view goes into the open and the deletion, so the
// 32-bit and 64-bit branches are each cleaned.
void deleteTree(HKEY hive, REGSAM view, const wchar_t *parent, const wchar_t *child)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, parent, 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS)
        return;
    RegDeleteTreeW(key, child);
    RegDeleteKeyExW(key, child, view, 0);
    RegCloseKey(key);
}

// Covers the four pairs of hive and view that store() can write to.
void removeHostKeys()
{
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const REGSAM view : {REGSAM(KEY_WOW64_32KEY), REGSAM(KEY_WOW64_64KEY)}) {
            deleteTree(hive, view, L"Software", L"Morvane");
            deleteTree(hive, view, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                       L"Morvane Quire");
        }
    }
}

// The slot the next handle gets. Both Windows and Wine hand out the lowest free slot, so a
// handle left open by the code under test moves it; GetProcessHandleCount is a stub in Wine.
std::uintptr_t nextHandleSlot()
{
    const HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(probe);
    return reinterpret_cast<std::uintptr_t>(probe);
}

} // namespace

void HostMachineTest::SetUp()
{
    if (!registryIsThrowaway())
        GTEST_FAIL() << kNotThrowawayMessage;
    rezurodizuvezuzozar::CloseInteractiveUserHiveForTesting();
    removeHostKeys();
}

void HostMachineTest::TearDown()
{
    if (!registryIsThrowaway())
        return;
    removeHostKeys();
    rezurodizuvezuzozar::CloseInteractiveUserHiveForTesting();
    if (!m_marker.empty())
        DeleteFileW(m_marker.c_str());
}

void HostMachineTest::store(const RegistryValue &value)
{
    HKEY key = nullptr;
    // Opens the key if it exists already, so a case can store several values under one key.
    ASSERT_EQ(RegCreateKeyExW(rootOf(value.hive), value.key, 0, nullptr, 0,
                              KEY_SET_VALUE | accessOf(value.view), nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 7;
    const BYTE *data = reinterpret_cast<const BYTE *>(&number);
    DWORD size = sizeof(number);
    if (value.type != REG_DWORD) {
        data = reinterpret_cast<const BYTE *>(value.text.c_str());
        // The size is in bytes and includes the NUL if it is stored: L"ab" takes 6 bytes with it,
        // 4 without.
        size = static_cast<DWORD>((value.text.size() + (value.terminated ? 1 : 0)) * sizeof(wchar_t));
    }
    EXPECT_EQ(RegSetValueExW(key, value.name, 0, value.type, data, size), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::wstring HostMachineTest::executableFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring executable(path, length);
    // The last backslash is cut off too, so callers add their own.
    return executable.substr(0, executable.rfind(L'\\'));
}

void HostMachineTest::putMarkerBesideExecutable()
{
    // Noted before the file is created, so TearDown knows what to delete however the creation
    // ends.
    m_marker = executableFolder() + L"\\vudivad.dll";
    const HANDLE file = CreateFileW(m_marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

void HostMachineTest::startCountingHandles()
{
    rezurodizuvezuzozar::GetInteractiveUserHive();
    m_handleMark = nextHandleSlot();
}

bool HostMachineTest::handleLeftOpen() const
{
    // Compares for any difference: a leaked handle takes the noted slot, say 0x40, and the probe
    // then lands on another free one, such as 0x44.
    return nextHandleSlot() != m_handleMark;
}
