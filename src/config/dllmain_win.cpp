// The DLL entry point: nothing is set up before InitOnlineFileConfig and nothing is torn
// down when the library is unloaded.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
