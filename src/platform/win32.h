// The Win32 API: the real one on Windows, our stand-in with the same names elsewhere.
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
#  include "standin/win32standin.h"
#endif

#endif // REZ_PLATFORM_WIN32_H
