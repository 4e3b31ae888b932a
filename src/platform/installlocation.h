// Where the host suite is installed: beside the running executable when the host's marker
// library is there, otherwise as the host's installer recorded it in the registry.
#ifndef REZ_PLATFORM_INSTALLLOCATION_H
#define REZ_PLATFORM_INSTALLLOCATION_H

#include <string>

#include "win32.h"

// The host's program folder without a trailing separator, or an empty string.
std::wstring GetInstallLocation();

// The folder of the running process's executable, or an empty string.
std::wstring GetHostExeDir();

// Reads a REG_SZ or REG_EXPAND_SZ value (unexpanded) from the 32-bit view into buffer, which
// holds capacity characters. A value that does not fit fails.
HRESULT ReadRegString(HKEY root, const wchar_t *subKey, const wchar_t *valueName,
                      wchar_t *buffer, DWORD capacity);

#endif // REZ_PLATFORM_INSTALLLOCATION_H
