// The registry hive of the user who owns the desktop of this process's session.
#ifndef REZ_PLATFORM_USERHIVE_H
#define REZ_PLATFORM_USERHIVE_H

#include "win32.h"

namespace rezurodizuvezuzozar {

// Opened once, under the desktop user's identity when the process runs as someone else, and
// kept open for the life of the process. Null when it could not be opened; the next call then
// tries again.
HKEY GetInteractiveUserHive();

#ifdef REZ_PLATFORM_TESTING
// Closes the kept hive, so that a test can start as a fresh process would. Tests only.
void CloseInteractiveUserHiveForTesting();
#endif

// A token of an explorer.exe running in this process's session, or INVALID_HANDLE_VALUE.
// The caller closes it.
HANDLE FindDesktopUserToken();

// Makes the calling thread impersonate the desktop user for the guard's lifetime, when the
// thread is not impersonating already and the desktop user is not the process's own user.
class InteractiveUserImpersonation
{
public:
    InteractiveUserImpersonation();
    ~InteractiveUserImpersonation();

    InteractiveUserImpersonation(const InteractiveUserImpersonation &) = delete;
    InteractiveUserImpersonation &operator=(const InteractiveUserImpersonation &) = delete;

private:
    bool impersonated = false;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_PLATFORM_USERHIVE_H
