// The DLL entry point: nothing is set up before InitOnlineFileConfig and nothing is torn
// down when the library is unloaded. The C runtime calls it by its unmangled name.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
