// Real registry states for the Windows tests: values written under the current user's hive
// and the machine hive, in either view, and removed again after each case.
#ifndef REZ_TESTS_REGISTRYFIXTURE_WIN_H
#define REZ_TESTS_REGISTRYFIXTURE_WIN_H

#include <string>

#include <windows.h>

#include <gtest/gtest.h>

#include "hostregistry.h"


enum class View : REGSAM { Bits32 = KEY_WOW64_32KEY, Bits64 = KEY_WOW64_64KEY };

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void setString(HKEY hive, View view, const wchar_t *key, const wchar_t *name,
                          const std::wstring &text, DWORD type = REG_SZ);
    static void setDword(HKEY hive, View view, const wchar_t *key, const wchar_t *name, DWORD value);
    void putMarkerBesideExecutable();
    static std::wstring executableFolder();

private:
    static void removeHostKeys();
    std::wstring m_marker;
};

#endif // REZ_TESTS_REGISTRYFIXTURE_WIN_H
