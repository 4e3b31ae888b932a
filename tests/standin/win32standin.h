// A small stand-in for the Win32 calls that the install-location code makes, for systems
// without Win32. It simulates a registry, processes, tokens, files and handles in memory;
// tests set that world up through simulation.h. Only what the discovery code uses is here.
#ifndef REZ_PLATFORM_STANDIN_WIN32STANDIN_H
#define REZ_PLATFORM_STANDIN_WIN32STANDIN_H

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using LSTATUS = LONG;
using HRESULT = LONG;
using REGSAM = DWORD;
using ULONG_PTR = std::uintptr_t;
using WCHAR = wchar_t;

using HANDLE = void *;
using PSID = void *;
// Declared but not defined: as distinct pointer types, HKEY and HMODULE cannot be mixed up with
// each other, and turning a HANDLE into one takes a cast.
struct HKEY__;
using HKEY = HKEY__ *;
struct HINSTANCE__;
using HMODULE = HINSTANCE__ *;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define MAXDWORD 0xffffffffu

// The same value as GetCurrentProcess(). CreateToolhelp32Snapshot reports failure with it, whereas
// OpenProcess returns null, so the two results need different checks.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))
// Predefined roots that need no opening. They are recognised by value, and RegCloseKey accepts
// them without effect.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

#define S_OK (static_cast<HRESULT>(0))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_BAD_LENGTH 24L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_NO_TOKEN 1008L

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// Bit masks, so a request may combine them: KEY_READ contains the KEY_QUERY_VALUE bit but not
// KEY_SET_VALUE.
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_READ 0x20019u
#define KEY_ALL_ACCESS 0xF003Fu
// These pick a registry view rather than grant a right, and are combined with the access bits in
// the desired argument of RegOpenKeyExW.
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u

#define TOKEN_ASSIGN_PRIMARY 0x0001u
#define TOKEN_DUPLICATE 0x0002u
#define TOKEN_IMPERSONATE 0x0004u
#define TOKEN_QUERY 0x0008u
#define TOKEN_READ 0x20008u

#define PROCESS_QUERY_INFORMATION 0x0400u
#define SYNCHRONIZE 0x00100000u

#define TH32CS_SNAPPROCESS 0x00000002u

// Results of CompareStringOrdinal. Equality is 2, not 0, so the result must be compared with
// CSTR_EQUAL rather than tested for zero.
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

enum TOKEN_INFORMATION_CLASS { TokenUser = 1 };

struct SID_AND_ATTRIBUTES
{
    // Points into the buffer that was given to GetTokenInformation; it is not freed separately.
    PSID Sid;
    DWORD Attributes;
};

struct TOKEN_USER
{
    SID_AND_ATTRIBUTES User;
};

struct PROCESSENTRY32W
{
    // The caller must set this to sizeof(PROCESSENTRY32W) before the first call, or the walk fails
    // with ERROR_BAD_LENGTH.
    DWORD dwSize;
    // Apart from dwSize, the simulation fills only th32ProcessID and szExeFile; the remaining
    // members read as zero.
    DWORD cntUsage;
    DWORD th32ProcessID;
    ULONG_PTR th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    WCHAR szExeFile[MAX_PATH];
};

// Meaningful only right after a failed call, since successful calls do not clear it. The Reg
// functions return their error code instead.
DWORD GetLastError();
void SetLastError(DWORD error);

HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
DWORD GetCurrentProcessId();
BOOL ProcessIdToSessionId(DWORD processId, DWORD *sessionId);
HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
BOOL CloseHandle(HANDLE object);

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// Returns FALSE with ERROR_NO_MORE_FILES at the end of the list, which is how a loop tells the
// normal end from a failure.
BOOL Process32FirstW(HANDLE snapshot, PROCESSENTRY32W *entry);
BOOL Process32NextW(HANDLE snapshot, PROCESSENTRY32W *entry);

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, HANDLE *token);
BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL openAsSelf, HANDLE *token);
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, void *information,
                         DWORD length, DWORD *returnLength);
BOOL IsValidSid(PSID sid);
BOOL EqualSid(PSID first, PSID second);
BOOL ImpersonateLoggedOnUser(HANDLE token);
BOOL RevertToSelf();

// Opens the hive of the user the calling thread acts as, so impersonation must come before it. The
// key is closed with RegCloseKey.
LSTATUS RegOpenCurrentUser(REGSAM desired, HKEY *result);
LSTATUS RegOpenKeyExW(HKEY key, const wchar_t *subKey, DWORD options, REGSAM desired,
                      HKEY *result);
// The size is in bytes, and is both the buffer's capacity on entry and the value's size on return.
LSTATUS RegQueryValueExW(HKEY key, const wchar_t *valueName, DWORD *reserved, DWORD *type,
                         BYTE *data, DWORD *dataSize);
LSTATUS RegCloseKey(HKEY key);

DWORD GetModuleFileNameW(HMODULE module, wchar_t *fileName, DWORD size);
BOOL PathFileExistsW(const wchar_t *path);
int CompareStringOrdinal(const wchar_t *first, int firstLength, const wchar_t *second,
                         int secondLength, BOOL ignoreCase);

#endif // REZ_PLATFORM_STANDIN_WIN32STANDIN_H
