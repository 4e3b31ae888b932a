// The Win32 API. Off Windows only the tests compile the Win32 code, against the stand-in
// with the same names that they put on the include path.
#ifndef REZ_PLATFORM_WIN32_H
#define REZ_PLATFORM_WIN32_H

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#else
#  include "win32standin.h"
#endif

#endif // REZ_PLATFORM_WIN32_H
