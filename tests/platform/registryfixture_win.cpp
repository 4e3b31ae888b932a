/*
 * Each test gets a registry without the host's keys: the same removal runs before and after it, so
 * values left by an interrupted run cannot leak into the next. Values go through one writer that
 * picks the hive and the view. The marker file is remembered by its path when it is created, and
 * teardown deletes it only if a path was recorded.
 */
#include "registryfixture_win.h"

namespace {

// Results are ignored, since a key that is already gone is the wanted state. The contents go
// first, because RegDeleteKeyExW refuses a key that still has subkeys.
void deleteTree(HKEY hive, REGSAM view, const wchar_t *parent, const wchar_t *child)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, parent, 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS)
        return;
    RegDeleteTreeW(key, child);
    RegDeleteKeyExW(key, child, view, 0);
    RegCloseKey(key);
}

void writeValue(HKEY hive, View view, const wchar_t *path, const wchar_t *name, DWORD type,
                const BYTE *data, DWORD size)
{
    HKEY key = nullptr;
    // A failed assertion returns from this function only, which keeps the null key from being
    // used; the calling test goes on.
    ASSERT_EQ(RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_SET_VALUE | static_cast<REGSAM>(view),
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, data, size), ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace

void RegistryTest::SetUp()
{
    removeHostKeys();
}

void RegistryTest::TearDown()
{
    removeHostKeys();
    if (!m_marker.empty())
        DeleteFileW(m_marker.c_str());
}

void RegistryTest::removeHostKeys()
{
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const REGSAM view : {REGSAM(KEY_WOW64_32KEY), REGSAM(KEY_WOW64_64KEY)}) {
            deleteTree(hive, view, L"Software", L"Morvane");
            deleteTree(hive, view, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                       L"Morvane Quire");
        }
    }
}

void RegistryTest::setString(HKEY hive, View view, const wchar_t *key, const wchar_t *name,
                             const std::wstring &text, DWORD type)
{
    // The size is in bytes and includes the NUL: "ab" is stored as 3 * 2 = 6 bytes.
    writeValue(hive, view, key, name, type, reinterpret_cast<const BYTE *>(text.c_str()),
               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void RegistryTest::setDword(HKEY hive, View view, const wchar_t *key, const wchar_t *name,
                            DWORD value)
{
    writeValue(hive, view, key, name, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
               sizeof(value));
}

std::wstring RegistryTest::executableFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring executable(path, length);
    // The cut falls before the last backslash, so callers add their own separator.
    return executable.substr(0, executable.rfind(L'\\'));
}

void RegistryTest::putMarkerBesideExecutable()
{
    m_marker = executableFolder() + L"\\vudivad.dll";
    const HANDLE file = CreateFileW(m_marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The file was opened without sharing, so an open handle would make the deletion in TearDown
    // fail.
    CloseHandle(file);
}
