#include "userhive.h"

#include <memory>
#include <new>
#include <vector>

#ifdef _WIN32
#  include <tlhelp32.h>
#endif

#include "scopedhandle.h"

namespace rezurodizuvezuzozar {

namespace {

// Lives until the process ends: the handle is handed out to every caller and never closed.
HKEY userHive = nullptr;

// The TokenUser information of a token; null when it cannot be read.
std::unique_ptr<BYTE[]> queryTokenUser(HANDLE token)
{
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, nullptr, 0, &size)
        && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return nullptr;
    }
    if (size < sizeof(TOKEN_USER))
        return nullptr;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (!buffer || !GetTokenInformation(token, TokenUser, buffer.get(), size, &size))
        return nullptr;
    return buffer;
}

// The user SID inside TokenUser information, when there is a valid one.
PSID validUserSid(const std::unique_ptr<BYTE[]> &tokenUser)
{
    if (!tokenUser)
        return nullptr;
    const PSID sid = reinterpret_cast<const TOKEN_USER *>(tokenUser.get())->User.Sid;
    return sid && IsValidSid(sid) ? sid : nullptr;
}

// Anything that cannot be read counts as different users, so the desktop user is impersonated.
bool haveSameUser(HANDLE desktopToken, HANDLE processToken)
{
    if (!desktopToken || !processToken)
        return false;
    const std::unique_ptr<BYTE[]> desktopUser = queryTokenUser(desktopToken);
    const PSID desktopSid = validUserSid(desktopUser);
    if (!desktopSid)
        return false;
    const std::unique_ptr<BYTE[]> processUser = queryTokenUser(processToken);
    const PSID processSid = validUserSid(processUser);
    return processSid && EqualSid(desktopSid, processSid) == TRUE;
}

enum class ThreadIdentity { Own, Impersonating, Unknown };

ThreadIdentity callingThreadIdentity()
{
    ScopedKernelHandle threadToken;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, FALSE, threadToken.receive()))
        return ThreadIdentity::Impersonating;
    return GetLastError() == ERROR_NO_TOKEN ? ThreadIdentity::Own : ThreadIdentity::Unknown;
}

// Process ids of every explorer.exe, in snapshot order.
std::vector<DWORD> explorerProcessIds()
{
    std::vector<DWORD> ids;
    ScopedKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.isValid())
        return ids;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (CompareStringOrdinal(entry.szExeFile, -1, L"explorer.exe", -1, TRUE) == CSTR_EQUAL)
            ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

HANDLE openDesktopToken(DWORD processId)
{
    ScopedKernelHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, processId));
    if (!process.isValid())
        return INVALID_HANDLE_VALUE;
    ScopedKernelHandle token;
    if (!OpenProcessToken(process.get(),
                          TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE | TOKEN_QUERY,
                          token.receive())) {
        return INVALID_HANDLE_VALUE;
    }
    return token.release();
}

} // namespace

HANDLE FindDesktopUserToken()
{
    DWORD ownSession = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &ownSession) || ownSession == 0xFFFFFFFF)
        return INVALID_HANDLE_VALUE;

    for (const DWORD processId : explorerProcessIds()) {
        DWORD session = 0;
        if (!ProcessIdToSessionId(processId, &session) || session != ownSession)
            continue;
        const HANDLE token = openDesktopToken(processId);
        if (token != INVALID_HANDLE_VALUE)
            return token;
    }
    return INVALID_HANDLE_VALUE;
}

InteractiveUserImpersonation::InteractiveUserImpersonation()
{
    // A thread that already carries someone's identity keeps it; so does one whose state
    // cannot be told.
    if (callingThreadIdentity() != ThreadIdentity::Own)
        return;

    ScopedKernelHandle desktopToken(FindDesktopUserToken());
    if (!desktopToken.isValid())
        return;
    ScopedKernelHandle processToken;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_READ, processToken.receive()))
        return;

    if (!haveSameUser(desktopToken.get(), processToken.get())) {
        ImpersonateLoggedOnUser(desktopToken.get());
        impersonated = true;
    }
}

InteractiveUserImpersonation::~InteractiveUserImpersonation()
{
    if (impersonated)
        RevertToSelf();
}

HKEY GetInteractiveUserHive()
{
    if (userHive)
        return userHive;
    {
        const InteractiveUserImpersonation impersonation;
        // Read access is all the install lookup needs, and restricted tokens still grant it.
        if (RegOpenCurrentUser(KEY_READ, &userHive) != ERROR_SUCCESS)
            userHive = nullptr;
    }
    return userHive;
}

#ifdef REZ_PLATFORM_TESTING
void CloseInteractiveUserHiveForTesting()
{
    if (userHive)
        RegCloseKey(userHive);
    userHive = nullptr;
}
#endif

} // namespace rezurodizuvezuzozar
