// For Windows hosts: the version of a rezurodizuvezuzozar.dll, read from its VERSIONINFO
// resource, and whether it has the binary interface this host was built against, which is the
// major version's. All of it is inline, so the DLL exports nothing for it, and a host can ask
// before it binds a single function:
//
//   const rezurodizuvezuzozar::DllVersion version = rezurodizuvezuzozar::dllFileVersion(path);
//   if (!rezurodizuvezuzozar::isBinaryCompatible(version))
//       return; // another major version: its record is not this header's
//
// Elsewhere the loader does the same, by the library's file name (librezurodizuvezuzozar.so.1
// for major version 1), and this header declares nothing.
#ifndef REZURODIZUVEZUZOZAR_DLLVERSION_H
#define REZURODIZUVEZUZOZAR_DLLVERSION_H

#include "rezurodizuvezuzozar_version.h"

#ifdef _WIN32

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace rezurodizuvezuzozar {

struct DllVersion
{
    bool found;     // false when there is no module or no readable VERSIONINFO in it
    unsigned major;
    unsigned minor;
    unsigned patch;
};

namespace detail {

// VS_VERSIONINFO as resource compilers write it: three 16-bit fields, the key
// L"VS_VERSION_INFO" with its terminator, padding to 32 bits, then VS_FIXEDFILEINFO.
inline DllVersion versionFromResource(const void *data, std::size_t size)
{
    const DllVersion none = {false, 0, 0, 0};
    static const wchar_t key[] = L"VS_VERSION_INFO";
    const std::size_t keyOffset = 3 * sizeof(WORD);
    const std::size_t fixedOffset = (keyOffset + sizeof(key) + 3) & ~std::size_t(3);
    if (!data || size < fixedOffset + sizeof(VS_FIXEDFILEINFO))
        return none;
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    WORD length = 0;
    WORD valueLength = 0;
    std::memcpy(&length, bytes, sizeof length);
    std::memcpy(&valueLength, bytes + sizeof(WORD), sizeof valueLength);
    if (std::size_t(length) > size || std::size_t(length) < fixedOffset + sizeof(VS_FIXEDFILEINFO)
        || std::size_t(valueLength) < sizeof(VS_FIXEDFILEINFO)
        || std::memcmp(bytes + keyOffset, key, sizeof(key)) != 0) {
        return none;
    }
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, bytes + fixedOffset, sizeof fixed);
    if (fixed.dwSignature != 0xFEEF04BDu)
        return none;
    const DllVersion version = {true, unsigned(fixed.dwFileVersionMS >> 16),
                                unsigned(fixed.dwFileVersionMS & 0xFFFFu),
                                unsigned(fixed.dwFileVersionLS >> 16)};
    return version;
}

// A module mapped as data, only for its resources: none of its code runs.
class DataFileModule
{
public:
    explicit DataFileModule(const wchar_t *path)
        : m_module(path ? LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr)
    {
    }
    ~DataFileModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    DataFileModule(const DataFileModule &) = delete;
    DataFileModule &operator=(const DataFileModule &) = delete;

    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

} // namespace detail

// The file version of a loaded module: the HMODULE that LoadLibraryW or GetModuleHandleW gave
// for rezurodizuvezuzozar.dll.
inline DllVersion dllVersion(HMODULE module)
{
    const DllVersion none = {false, 0, 0, 0};
    if (!module)
        return none;
    // The resource's memory belongs to the module: nothing here is freed.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO),
                                         MAKEINTRESOURCEW(16) /* RT_VERSION */);
    if (!resource)
        return none;
    const DWORD size = SizeofResource(module, resource);
    const HGLOBAL loaded = LoadResource(module, resource);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    return detail::versionFromResource(data, size);
}

// The file version of the DLL at path, read without loading it to run.
inline DllVersion dllFileVersion(const wchar_t *path)
{
    const detail::DataFileModule module(path);
    return dllVersion(module.get());
}

// Whether a DLL of this version has the binary interface of the headers this host was built
// with: the record and the exports change only with the major version.
inline bool isBinaryCompatible(const DllVersion &version)
{
    return version.found && version.major == unsigned(REZURODIZUVEZUZOZAR_VERSION_MAJOR);
}

} // namespace rezurodizuvezuzozar

#endif // _WIN32

#endif // REZURODIZUVEZUZOZAR_DLLVERSION_H
