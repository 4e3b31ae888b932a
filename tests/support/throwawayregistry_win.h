// The Windows tests write and delete the host's installer keys. That is only safe in the
// registry of the Wine prefix that the test run creates for itself, which its set-up marks
// with this value; a real machine, where the host may be installed, never has it.
#ifndef REZ_TESTS_THROWAWAYREGISTRY_WIN_H
#define REZ_TESTS_THROWAWAYREGISTRY_WIN_H

#include <windows.h>

inline constexpr wchar_t kThrowawayMarkKey[] = L"Software\\rezurodizuvezuzozar tests";
inline constexpr wchar_t kThrowawayMarkValue[] = L"ThrowawayPrefix";

inline bool registryIsThrowaway()
{
    DWORD mark = 0;
    DWORD size = sizeof(mark);
    return RegGetValueW(HKEY_CURRENT_USER, kThrowawayMarkKey, kThrowawayMarkValue, RRF_RT_REG_DWORD,
                        nullptr, &mark, &size) == ERROR_SUCCESS
        && mark == 1;
}

inline constexpr char kNotThrowawayMessage[] =
    "refusing to change the registry: it is not the throwaway Wine prefix of the test run "
    "(its set-up writes HKCU\\Software\\rezurodizuvezuzozar tests\\ThrowawayPrefix = 1)";

#endif // REZ_TESTS_THROWAWAYREGISTRY_WIN_H
