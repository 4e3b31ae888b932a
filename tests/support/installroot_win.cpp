/*
 * Writes and deletes the InstallRoot value in the real registry, but only where
 * registryIsThrowaway() agrees; otherwise construction records a test failure and changes nothing.
 */
#include "installroot.h"

#include <gtest/gtest.h>

#include "hostregistry.h"
#include "throwawayregistry_win.h"

ScopedInstallRoot::ScopedInstallRoot(const QString &value)
{
    if (!registryIsThrowaway()) {
        ADD_FAILURE() << kNotThrowawayMessage;
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCommonKey, 0, nullptr, 0,
                        KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring text = value.toStdWString();
    // The length is in bytes and counts the terminating null: "ab" is 6 bytes with Windows' 2-byte
    // wchar_t.
    RegSetValueExW(key, L"InstallRoot", 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

ScopedInstallRoot::~ScopedInstallRoot()
{
    if (!registryIsThrowaway())
        return;
    HKEY key = nullptr;
    // Needs the same view flag as the constructor to reach the same key.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCommonKey, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, &key)
        != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, L"InstallRoot");
    RegCloseKey(key);
}
