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
#include <cstdint>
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

// A module's bytes, as the loader maps them to run (an image: an address relative to the
// module is an offset into the bytes) or as they lie in its file (found through the section
// table). Every read is checked against the size: a file or an image whose headers or resource
// directory point past its end reads as one without a version, however it was made.
class PeBytes
{
public:
    enum Layout { Image, File };

    PeBytes(const unsigned char *data, std::size_t size, Layout layout)
        : m_data(data), m_size(size), m_layout(layout)
    {
    }

    bool has(unsigned long long offset, unsigned long long length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }
    template <typename T>
    bool read(unsigned long long offset, T *value) const
    {
        if (!has(offset, sizeof(T)))
            return false;
        std::memcpy(value, m_data + offset, sizeof(T));
        return true;
    }
    const unsigned char *at(unsigned long long offset) const { return m_data + offset; }

    // Where length bytes at a relative virtual address lie in these bytes.
    bool offsetOf(unsigned long long rva, unsigned long long length, unsigned long long *offset) const
    {
        if (m_layout == Image) {
            *offset = rva;
            return has(rva, length);
        }
        const unsigned long long table = m_ntHeaders + 4 + sizeof(IMAGE_FILE_HEADER) + m_fileHeader.SizeOfOptionalHeader;
        for (unsigned long long i = 0; i < m_fileHeader.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER section;
            if (!read(table + i * sizeof section, &section))
                return false;
            if (rva < section.VirtualAddress || rva - section.VirtualAddress >= section.SizeOfRawData)
                continue;
            const unsigned long long within = rva - section.VirtualAddress;
            *offset = section.PointerToRawData + within;
            return length <= section.SizeOfRawData - within && has(*offset, length);
        }
        return false;
    }

    // The headers, and from them where the resource directory lies.
    bool readHeaders(unsigned long long *resourceRva)
    {
        WORD dosMagic = 0;
        LONG ntOffset = 0;
        DWORD signature = 0;
        if (!read(0, &dosMagic) || dosMagic != IMAGE_DOS_SIGNATURE || !read(0x3C, &ntOffset) || ntOffset < 0)
            return false;
        m_ntHeaders = static_cast<unsigned long long>(ntOffset);
        if (!read(m_ntHeaders, &signature) || signature != IMAGE_NT_SIGNATURE || !read(m_ntHeaders + 4, &m_fileHeader))
            return false;
        const unsigned long long optional = m_ntHeaders + 4 + sizeof(IMAGE_FILE_HEADER);
        WORD magic = 0;
        if (!read(optional, &magic))
            return false;
        // PE32 and PE32+ place the data directories differently.
        const bool pe32 = magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC;
        if (!pe32 && magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
            return false;
        const unsigned long long countAt = pe32 ? offsetof(IMAGE_OPTIONAL_HEADER32, NumberOfRvaAndSizes)
                                                : offsetof(IMAGE_OPTIONAL_HEADER64, NumberOfRvaAndSizes);
        const unsigned long long directoryAt = (pe32 ? offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory)
                                                     : offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory))
            + IMAGE_DIRECTORY_ENTRY_RESOURCE * sizeof(IMAGE_DATA_DIRECTORY);
        DWORD directoryCount = 0;
        IMAGE_DATA_DIRECTORY resources;
        if (!read(optional + countAt, &directoryCount) || directoryCount <= IMAGE_DIRECTORY_ENTRY_RESOURCE
            || directoryAt + sizeof resources > m_fileHeader.SizeOfOptionalHeader
            || !read(optional + directoryAt, &resources) || resources.VirtualAddress == 0) {
            return false;
        }
        *resourceRva = resources.VirtualAddress;
        return true;
    }

private:
    const unsigned char *m_data;
    std::size_t m_size;
    Layout m_layout;
    unsigned long long m_ntHeaders = 0;
    IMAGE_FILE_HEADER m_fileHeader = {};
};

// In the resource directory that starts at root, the entry of the directory at offset that
// has the numeric id, or the first one when id is 0; the target is an offset from root.
inline bool resourceEntry(const PeBytes &module, unsigned long long root, unsigned long long directoryOffset,
                          WORD id, DWORD *target)
{
    IMAGE_RESOURCE_DIRECTORY directory;
    unsigned long long at = 0;
    if (!module.offsetOf(root + directoryOffset, sizeof directory, &at) || !module.read(at, &directory))
        return false;
    const unsigned long long count = static_cast<unsigned long long>(directory.NumberOfNamedEntries)
        + directory.NumberOfIdEntries;
    for (unsigned long long i = 0; i < count; ++i) {
        DWORD entry[2]; // the name or id, then the target
        const unsigned long long entryRva = root + directoryOffset + sizeof directory + i * sizeof entry;
        if (!module.offsetOf(entryRva, sizeof entry, &at) || !module.read(at, &entry))
            return false;
        if (id == 0 || entry[0] == id) {
            *target = entry[1];
            return true;
        }
    }
    return false;
}

// The VS_VERSIONINFO resource of the module (its first language), read within the module's
// bytes.
inline DllVersion versionInModule(PeBytes module)
{
    const DllVersion none = {false, 0, 0, 0};
    const DWORD subdirectory = 0x80000000u;
    unsigned long long root = 0;
    DWORD names = 0;
    DWORD languages = 0;
    DWORD dataEntryOffset = 0;
    if (!module.readHeaders(&root) || !resourceEntry(module, root, 0, 16 /* RT_VERSION */, &names)
        || !(names & subdirectory) || !resourceEntry(module, root, names & ~subdirectory, VS_VERSION_INFO, &languages)
        || !(languages & subdirectory) || !resourceEntry(module, root, languages & ~subdirectory, 0, &dataEntryOffset)
        || (dataEntryOffset & subdirectory)) {
        return none;
    }
    IMAGE_RESOURCE_DATA_ENTRY dataEntry;
    unsigned long long at = 0;
    if (!module.offsetOf(root + dataEntryOffset, sizeof dataEntry, &at) || !module.read(at, &dataEntry)
        || !module.offsetOf(dataEntry.OffsetToData, dataEntry.Size, &at)) {
        return none;
    }
    return versionFromResource(module.at(at), dataEntry.Size);
}

// Owns a handle that CloseHandle closes; null and INVALID_HANDLE_VALUE stand for none.
class OwnedHandle
{
public:
    explicit OwnedHandle(HANDLE handle) : m_handle(handle) {}
    ~OwnedHandle()
    {
        if (isValid())
            CloseHandle(m_handle);
    }
    OwnedHandle(const OwnedHandle &) = delete;
    OwnedHandle &operator=(const OwnedHandle &) = delete;

    bool isValid() const { return m_handle && m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Owns a view that MapViewOfFile made.
class MappedView
{
public:
    explicit MappedView(const void *view) : m_view(view) {}
    ~MappedView()
    {
        if (m_view)
            UnmapViewOfFile(m_view);
    }
    MappedView(const MappedView &) = delete;
    MappedView &operator=(const MappedView &) = delete;

    const unsigned char *get() const { return static_cast<const unsigned char *>(m_view); }

private:
    const void *m_view;
};

// The size of the image a module handle stands for, from headers that the loader checked
// when it mapped them, each read within the committed pages that hold them.
inline bool loadedImageSize(const unsigned char *base, std::size_t *size)
{
    MEMORY_BASIC_INFORMATION pages;
    if (VirtualQuery(base, &pages, sizeof pages) != sizeof pages || pages.State != MEM_COMMIT
        || pages.BaseAddress != base) {
        return false;
    }
    const PeBytes headers(base, pages.RegionSize, PeBytes::Image);
    LONG ntOffset = 0;
    DWORD imageSize = 0;
    if (!headers.read(0x3C, &ntOffset) || ntOffset < 0
        || !headers.read(static_cast<unsigned long long>(ntOffset) + 4 + sizeof(IMAGE_FILE_HEADER)
                             + offsetof(IMAGE_OPTIONAL_HEADER32, SizeOfImage), // the same in PE32+
                         &imageSize)) {
        return false;
    }
    *size = imageSize;
    return true;
}

} // namespace detail

// The file version of a module loaded to run: the HMODULE that LoadLibraryW or GetModuleHandleW
// gave for rezurodizuvezuzozar.dll. Every read lies within the image's size. A module mapped as
// data (LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE or LOAD_LIBRARY_AS_IMAGE_RESOURCE, marked
// in the handle's low bits) is not read: ask dllFileVersion for its file.
inline DllVersion dllVersion(HMODULE module)
{
    const DllVersion none = {false, 0, 0, 0};
    const unsigned char *base = reinterpret_cast<const unsigned char *>(module);
    std::size_t imageSize = 0;
    if (!module || (reinterpret_cast<std::uintptr_t>(module) & 3) != 0 || !detail::loadedImageSize(base, &imageSize))
        return none;
    return detail::versionInModule(detail::PeBytes(base, imageSize, detail::PeBytes::Image));
}

// The file version of the DLL at path, read from the file without loading it to run. Every
// read lies within the file's size, which nobody can change while it is read: the file is
// opened for reading, shared only with readers.
inline DllVersion dllFileVersion(const wchar_t *path)
{
    const DllVersion none = {false, 0, 0, 0};
    if (!path)
        return none;
    const detail::OwnedHandle file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    // A view of a larger file may not fit in a 32-bit host's address space; no DLL is that big.
    const LONGLONG largest = 256 * 1024 * 1024;
    if (!file.isValid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > largest)
        return none;
    const detail::OwnedHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    const detail::MappedView view(mapping.isValid() ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
    if (!view.get())
        return none;
    return detail::versionInModule(
        detail::PeBytes(view.get(), static_cast<std::size_t>(size.QuadPart), detail::PeBytes::File));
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
