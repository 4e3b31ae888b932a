// Where the host suite is installed: beside the running executable when the host's marker
// library is there, otherwise as the host's installer recorded it in the registry.
//
// Systems without Win32 have neither the marker's installer nor a registry: there the install
// location is the executable's folder.
#ifndef REZ_PLATFORM_INSTALLLOCATION_H
#define REZ_PLATFORM_INSTALLLOCATION_H

#include <string>

namespace rezurodizuvezuzozar {

// The host's program folder without a trailing separator, or an empty string.
std::wstring GetInstallLocation();

// The folder of the running process's executable, or an empty string.
std::wstring GetHostExeDir();

} // namespace rezurodizuvezuzozar

#endif // REZ_PLATFORM_INSTALLLOCATION_H
