// The test side of the Win32 stand-in: sets up the simulated world (registry, processes,
// tokens, files, the module name) and reports what the code under test did with it.
#ifndef REZ_PLATFORM_STANDIN_SIMULATION_H
#define REZ_PLATFORM_STANDIN_SIMULATION_H

#include <string>
#include <vector>

#include "win32standin.h"

namespace Win32Simulation {

enum class RegistryView { Bits32, Bits64 };

// The machine hive; user hives are named by their user's SID.
extern const wchar_t kMachineHive[];

// How a token answers a TokenUser query.
enum class TokenUserAnswer { Readable, SizeQueryFails, QueryFails, NullSid, InvalidSid };

struct Process
{
    DWORD processId = 0;
    std::wstring exeName;
    DWORD sessionId = 1;
    std::wstring userSid;
    bool sessionReadable = true;
    bool opens = true;
    bool tokenOpens = true;
    TokenUserAnswer tokenUser = TokenUserAnswer::Readable;
};

struct CallCounts
{
    int snapshots = 0;
    int processOpens = 0;
    int tokenOpens = 0;
    int impersonations = 0;
    int reverts = 0;
    int currentUserOpens = 0;
    int moduleNameQueries = 0;
};

// A fresh world: this process (id 4000, session 1, user S-1-5-21-100) runs
// C:\Program Files\Host\host.exe, nothing else runs, the registry and the file system are
// empty, the thread is not impersonating and every call succeeds.
void reset();

void setValue(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
              const std::wstring &name, DWORD type, const std::vector<BYTE> &data);
// Stores the text with its terminating NUL, as RegSetValueExW callers usually do.
void setString(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
               const std::wstring &name, const std::wstring &text, DWORD type = REG_SZ);
void removeValue(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
                 const std::wstring &name);
void setDword(const std::wstring &hive, RegistryView view, const std::wstring &subKey,
              const std::wstring &name, DWORD value);

void setProcessUser(const std::wstring &sid);
void setProcessSession(DWORD sessionId, bool readable = true);
void setProcessTokenOpens(bool opens);
void setProcessTokenUser(TokenUserAnswer answer);
void addProcess(const Process &process);
void setSnapshotFails(bool fails);

// The calling thread's impersonation, as left by earlier code.
void impersonate(const std::wstring &sid);
void setThreadTokenError(DWORD error);
void setImpersonationFails(bool fails);
// The user whose identity the calling thread carries now.
std::wstring threadUser();
bool threadImpersonates();

void setOpenCurrentUserFails(bool fails);
REGSAM lastOpenCurrentUserAccess();
// Whose hive a handle from RegOpenCurrentUser opens; empty for any other handle.
std::wstring hiveUser(HKEY key);

// An empty path makes GetModuleFileNameW fail.
void setModuleFileName(const std::wstring &path);
void addFile(const std::wstring &path);

CallCounts calls();
int openHandleCount();

} // namespace Win32Simulation

#endif // REZ_PLATFORM_STANDIN_SIMULATION_H
