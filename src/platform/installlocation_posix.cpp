#include "installlocation.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>

namespace rezurodizuvezuzozar {

namespace {

std::string executablePath()
{
#ifdef __linux__
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    // A full buffer may hold a truncated path: treat it like no answer.
    if (length > 0 && static_cast<size_t>(length) < sizeof(path))
        return std::string(path, static_cast<size_t>(length));
#endif
    return std::string();
}

// File names are bytes in the locale's encoding; a name that does not convert gives nothing.
std::wstring toWide(const std::string &bytes)
{
    const size_t length = std::mbstowcs(nullptr, bytes.c_str(), 0);
    if (length == static_cast<size_t>(-1))
        return std::wstring();
    std::wstring wide(length, L'\0');
    std::mbstowcs(&wide[0], bytes.c_str(), length);
    return wide;
}

} // namespace

std::wstring GetHostExeDir()
{
    const std::string executable = executablePath();
    const std::string::size_type lastSlash = executable.rfind('/');
    if (lastSlash == std::string::npos)
        return std::wstring();
    // The root folder keeps its slash; any other folder is given without one.
    return toWide(executable.substr(0, lastSlash == 0 ? 1 : lastSlash));
}

std::wstring GetInstallLocation()
{
    return GetHostExeDir();
}

} // namespace rezurodizuvezuzozar
