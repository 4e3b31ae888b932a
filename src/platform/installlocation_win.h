// The registry reading behind the install location, for code that speaks Win32.
#ifndef REZ_PLATFORM_INSTALLLOCATION_WIN_H
#define REZ_PLATFORM_INSTALLLOCATION_WIN_H

#include "installlocation.h"
#include "win32.h"

namespace rezurodizuvezuzozar {

// Reads a REG_SZ or REG_EXPAND_SZ value (unexpanded) from the 32-bit view into buffer, which
// holds capacity characters. A value that does not fit fails.
HRESULT ReadRegString(HKEY root, const wchar_t *subKey, const wchar_t *valueName,
                      wchar_t *buffer, DWORD capacity);

} // namespace rezurodizuvezuzozar

#endif // REZ_PLATFORM_INSTALLLOCATION_WIN_H
