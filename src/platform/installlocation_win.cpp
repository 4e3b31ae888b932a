#include "installlocation_win.h"

#include <cwchar>

#ifdef _WIN32
#  include <shlwapi.h>
#endif

#include "scopedhandle.h"
#include "userhive.h"

namespace rezurodizuvezuzozar {

namespace {

constexpr DWORD kPathCapacity = MAX_PATH;

const wchar_t kCommonKey[] = L"Software\\Morvane\\Quire\\6.0\\Common";
const wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane Quire";
const wchar_t kProgramSubfolder[] = L"\\quire6";
const wchar_t kMarkerLibrary[] = L"\\vudivad.dll";

bool readFromUserThenMachine(const wchar_t *subKey, const wchar_t *valueName, wchar_t *buffer)
{
    // Each read starts from a zeroed buffer, so a failed one leaves nothing behind for the next.
    std::wmemset(buffer, L'\0', kPathCapacity);
    if (ReadRegString(GetInteractiveUserHive(), subKey, valueName, buffer, kPathCapacity) == S_OK)
        return true;
    std::wmemset(buffer, L'\0', kPathCapacity);
    return ReadRegString(HKEY_LOCAL_MACHINE, subKey, valueName, buffer, kPathCapacity) == S_OK;
}

// The program folder under a root recorded by the installer, or an empty string.
std::wstring programFolderFromRegistry(const wchar_t *subKey, const wchar_t *valueName)
{
    wchar_t buffer[kPathCapacity];
    if (!readFromUserThenMachine(subKey, valueName, buffer))
        return std::wstring();
    // Stored strings need not be terminated: never read past the buffer.
    // Deliberately used as written: a root ending in a backslash gives "\\quire6".
    return std::wstring(buffer, wcsnlen(buffer, kPathCapacity)) + kProgramSubfolder;
}

} // namespace

std::wstring GetHostExeDir()
{
    wchar_t path[kPathCapacity] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kPathCapacity);
    // A truncated path names some other folder; treat it like no answer.
    if (length == 0 || length >= kPathCapacity)
        return std::wstring();
    const std::wstring executable(path, length);
    const std::wstring::size_type lastBackslash = executable.rfind(L'\\');
    return lastBackslash == std::wstring::npos ? executable : executable.substr(0, lastBackslash);
}

HRESULT ReadRegString(HKEY root, const wchar_t *subKey, const wchar_t *valueName,
                      wchar_t *buffer, DWORD capacity)
{
    if (capacity > MAXDWORD / sizeof(wchar_t))
        return E_FAIL;
    ScopedRegistryKey key;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ | KEY_WOW64_32KEY, key.receive()) != ERROR_SUCCESS)
        return E_FAIL;
    DWORD type = REG_NONE;
    DWORD byteCount = capacity * static_cast<DWORD>(sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(key.get(), valueName, nullptr, &type,
                                            reinterpret_cast<BYTE *>(buffer), &byteCount);
    return status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? S_OK : E_FAIL;
}

std::wstring GetInstallLocation()
{
    const std::wstring exeDir = GetHostExeDir();
    if (PathFileExistsW((exeDir + kMarkerLibrary).c_str()))
        return exeDir;

    std::wstring programFolder = programFolderFromRegistry(kCommonKey, L"InstallRoot");
    if (programFolder.empty())
        programFolder = programFolderFromRegistry(kUninstallKey, L"LocationRoot");
    return programFolder.empty() ? exeDir : programFolder;
}

} // namespace rezurodizuvezuzozar
