// A Windows host reads the version of rezurodizuvezuzozar.dll from its VERSIONINFO, through the
// installed header's inline functions, before it binds the exports.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "casename.h"
#include "rezurodizuvezuzozar_dllversion.h"

using rezurodizuvezuzozar::DllVersion;

namespace {

// The DLLs of the build lie beside the test program.
std::wstring besideThisProgram(const wchar_t *name)
{
    // Room for the longest path Windows gives, 32767 characters and the terminating null, so that
    // a deep build folder is not cut short.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    std::wstring folder(path.data(), length);
    // Keeps the last separator, so the name can be appended as it is. Without a separator npos + 1
    // wraps to 0, the whole text is erased and the bare name is returned.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

TEST(DllVersion, OfTheLibraryIsTheProjectsAndCompatible)
{
    const std::wstring library = besideThisProgram(L"rezurodizuvezuzozar.dll");
    const DllVersion version = rezurodizuvezuzozar::dllFileVersion(library.c_str());
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.major, unsigned(REZURODIZUVEZUZOZAR_VERSION_MAJOR));
    EXPECT_EQ(version.minor, unsigned(REZURODIZUVEZUZOZAR_VERSION_MINOR));
    EXPECT_EQ(version.patch, unsigned(REZURODIZUVEZUZOZAR_VERSION_PATCH));
    EXPECT_TRUE(rezurodizuvezuzozar::isBinaryCompatible(version));
    // This has to stand before LoadLibraryW below: a null handle here shows that reading the
    // file's version did not leave the DLL loaded in the process.
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr) << "read without loading it to run";

    const HMODULE loaded = LoadLibraryW(library.c_str());
    ASSERT_NE(loaded, nullptr);
    const DllVersion ofLoaded = rezurodizuvezuzozar::dllVersion(loaded);
    EXPECT_TRUE(ofLoaded.found);
    EXPECT_EQ(ofLoaded.major, version.major);
    EXPECT_EQ(ofLoaded.minor, version.minor);
    EXPECT_EQ(ofLoaded.patch, version.patch);
    EXPECT_TRUE(rezurodizuvezuzozar::dllFileVersion(library.c_str()).found) << "its file is read while it is loaded";
    FreeLibrary(loaded);
}

// The fixture is a DLL whose major version is one above the project's. Its version must still be
// found, so that the refusal comes from the number and not from a failed read.
TEST(DllVersion, OfAnotherMajorVersionIsNotCompatible)
{
    const std::wstring other = besideThisProgram(L"rez_other_major_fixture.dll");
    const DllVersion version = rezurodizuvezuzozar::dllFileVersion(other.c_str());
    ASSERT_TRUE(version.found);
    EXPECT_EQ(version.major, unsigned(REZURODIZUVEZUZOZAR_VERSION_MAJOR) + 1);
    EXPECT_FALSE(rezurodizuvezuzozar::isBinaryCompatible(version));
}

TEST(DllVersion, IsNotFoundWithoutAModuleOrAVersionResource)
{
    EXPECT_FALSE(rezurodizuvezuzozar::dllVersion(GetModuleHandleW(nullptr)).found)
        << "the test program carries no VERSIONINFO";
    EXPECT_FALSE(rezurodizuvezuzozar::dllVersion(nullptr).found);
    const std::wstring missing = besideThisProgram(L"no-such-library.dll");
    EXPECT_FALSE(rezurodizuvezuzozar::dllFileVersion(missing.c_str()).found);
    EXPECT_FALSE(rezurodizuvezuzozar::dllFileVersion(nullptr).found);
    // A version that was not found is refused even though its numbers are filled in: the found
    // flag decides before them.
    EXPECT_FALSE(rezurodizuvezuzozar::isBinaryCompatible(DllVersion{false, 1, 0, 0}));
}

// VS_VERSIONINFO of version 1.2.3 as a resource compiler writes it, then one field spoiled.
std::vector<unsigned char> versionResource()
{
    // The key takes 16 wide characters with its null, 32 bytes on Windows. After the 6 bytes of
    // the three header words it ends at 38, and two zero bytes pad it to 40, where the fixed part
    // begins on a 4-byte boundary.
    static const wchar_t key[] = L"VS_VERSION_INFO";
    VS_FIXEDFILEINFO fixed;
    std::memset(&fixed, 0, sizeof fixed);
    fixed.dwSignature = 0xFEEF04BDu;
    fixed.dwStrucVersion = 0x00010000u;
    // Each 32-bit half packs two numbers, the higher one in the upper word: 1 and 2 give
    // 0x00010002 here, and the 3 below becomes 0x00030000, with a fourth number of 0.
    fixed.dwFileVersionMS = (1u << 16) | 2u;
    fixed.dwFileVersionLS = 3u << 16;
    // In order: the length of the whole resource, 40 + 52 = 92 bytes, the length of the fixed
    // part, 52, and the type, 0 for binary data. The rows below spoil the first two through bytes
    // 1 and 2.
    const WORD header[3] = {WORD(40 + sizeof fixed), WORD(sizeof fixed), 0};
    std::vector<unsigned char> bytes(40 + sizeof fixed, 0);
    std::memcpy(bytes.data(), header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, key, sizeof key);
    std::memcpy(bytes.data() + 40, &fixed, sizeof fixed);
    return bytes;
}

struct ResourceCase
{
    const char *name;
    std::size_t at;        // the byte to change, or none
    unsigned char value;
    std::size_t size;      // how many bytes the resource has, or all of them
    bool found;
};

// Stands for "no byte changed" in one field and "full size" in the other. Zero could not serve for
// the size, since the empty row passes 0 as a real one.
constexpr std::size_t kNone = std::size_t(-1);

class VersionResource : public ::testing::TestWithParam<ResourceCase>
{
};

TEST_P(VersionResource, IsReadOnlyWhenWhole)
{
    const ResourceCase &row = GetParam();
    std::vector<unsigned char> bytes = versionResource();
    if (row.at != kNone)
        bytes[row.at] = row.value;
    // A shorter size does not shrink the vector, so the function can learn of the cut only from
    // the size it is given.
    const std::size_t size = row.size == kNone ? bytes.size() : row.size;
    const DllVersion version = rezurodizuvezuzozar::detail::versionFromResource(bytes.data(), size);
    EXPECT_EQ(version.found, row.found);
    if (row.found) {
        EXPECT_EQ(version.major, 1u);
        EXPECT_EQ(version.minor, 2u);
        EXPECT_EQ(version.patch, 3u);
    }
}

// With 92 bytes in all, 40 + 51 = 91 is one byte short. Setting byte 1 to 0x10 turns the length
// 0x005C into 0x105C, or 4188, far more than there is. Setting byte 2 to 8 leaves a value length
// of 8 where 52 are needed. Bytes 6 and 40 are the first of the key and the lowest of the
// signature.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionResource,
    ::testing::Values(ResourceCase{"whole", kNone, 0, kNone, true},
                      ResourceCase{"cut_before_the_fixed_part", kNone, 0, 40, false},
                      ResourceCase{"cut_within_the_fixed_part", kNone, 0, 40 + 51, false},
                      ResourceCase{"empty", kNone, 0, 0, false},
                      ResourceCase{"length_beyond_the_resource", 1, 0x10, kNone, false},
                      ResourceCase{"value_shorter_than_the_fixed_part", 2, 8, kNone, false},
                      ResourceCase{"another_key", 6, 'W', kNone, false},
                      ResourceCase{"another_signature", 40, 0xBC, kNone, false}),
    CaseName());

// A 32-bit DLL made here byte by byte, as a linker lays one out: the headers, then one .rsrc
// section whose directory leads from type 16 (RT_VERSION) to name 1 to one language, and a data
// entry for versionResource(). The file and its image are two pages long, the section's data
// the second page of both: a read past the end of either leaves the pages mapped for it.
class CraftedDll
{
public:
    // File offsets of the fields the cases spoil.
    static constexpr std::size_t kNtHeaders = 0x40;
    // The offsets come to 0x58 for the optional header and 0x138 for the section header, which
    // ends at 0x160, well within the 0x200 bytes of headers.
    static constexpr std::size_t kOptionalHeader = kNtHeaders + 4 + sizeof(IMAGE_FILE_HEADER);
    static constexpr std::size_t kDirectoryCount = kOptionalHeader + offsetof(IMAGE_OPTIONAL_HEADER32, NumberOfRvaAndSizes);
    static constexpr std::size_t kResourceDirectory = kOptionalHeader + offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory)
        + IMAGE_DIRECTORY_ENTRY_RESOURCE * sizeof(IMAGE_DATA_DIRECTORY);
    static constexpr std::size_t kSection = kOptionalHeader + sizeof(IMAGE_OPTIONAL_HEADER32);
    static constexpr DWORD kHeadersSize = 0x200, kFileSize = 0x2000, kImageSize = 0x2000;
    // File offset and RVA are the same number throughout the section, so one spoiled offset means
    // the same place in the file and in the loaded image, and both suites below can share a craft
    // function.
    static constexpr DWORD kRawData = 0x1000, kSectionRva = 0x1000;
    // Offsets from the section's start.
    static constexpr DWORD kTypes = 0x00, kNames = 0x18, kLanguages = 0x30, kDataEntry = 0x48, kResource = 0x58;

    // Fields that are not set stay zero. Among them is the entry point, so loading the DLL runs no
    // code of its own.
    CraftedDll() : m_bytes(kFileSize, 0)
    {
        m_bytes[0] = 'M';
        m_bytes[1] = 'Z';
        // The field at 0x3C of the DOS header holds the file offset of the PE signature; a reader
        // gets to the other headers through it.
        set32(0x3C, kNtHeaders);
        set32(kNtHeaders, IMAGE_NT_SIGNATURE);
        IMAGE_FILE_HEADER file = {};
        file.Machine = IMAGE_FILE_MACHINE_I386;
        file.NumberOfSections = 1;
        // The section table is found by adding this size to the optional header's start, so it
        // must agree with kSection.
        file.SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER32);
        file.Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_32BIT_MACHINE | IMAGE_FILE_DLL;
        put(kNtHeaders + 4, file);
        IMAGE_OPTIONAL_HEADER32 optional = {};
        optional.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
        optional.ImageBase = 0x10000000;
        optional.SectionAlignment = 0x1000;
        optional.FileAlignment = 0x200;
        optional.MajorOperatingSystemVersion = 4;
        optional.MajorSubsystemVersion = 4;
        optional.SizeOfImage = kImageSize;
        optional.SizeOfHeaders = kHeadersSize;
        optional.Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI;
        optional.SizeOfStackReserve = 0x100000;
        optional.SizeOfStackCommit = 0x1000;
        optional.SizeOfHeapReserve = 0x100000;
        optional.SizeOfHeapCommit = 0x1000;
        optional.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
        const std::vector<unsigned char> resource = versionResource();
        optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress = kSectionRva;
        optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].Size = DWORD(kResource + resource.size());
        put(kOptionalHeader, optional);
        IMAGE_SECTION_HEADER section = {};
        std::memcpy(section.Name, ".rsrc", 5);
        section.Misc.VirtualSize = kImageSize - kSectionRva;
        section.VirtualAddress = kSectionRva;
        section.SizeOfRawData = kFileSize - kRawData;
        section.PointerToRawData = kRawData;
        section.Characteristics = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ;
        put(kSection, section);

        // With the high bit set, an entry's target is the offset of another directory; without it,
        // that of a data entry. These offsets count from the start of the resource directory,
        // which here is the section's start. Each directory takes 16 bytes and its one entry 8,
        // hence the step of 0x18 between them.
        const DWORD subdirectory = 0x80000000u;
        directory(kTypes, 16, subdirectory | kNames);
        directory(kNames, 1, subdirectory | kLanguages);
        directory(kLanguages, 0x409, kDataEntry);
        IMAGE_RESOURCE_DATA_ENTRY data = {};
        // Unlike the directory offsets this is an RVA, 0x1000 + 0x58 = 0x1058, so a reader has to
        // turn it into a file offset through the section table when it reads the file.
        data.OffsetToData = kSectionRva + kResource;
        data.Size = DWORD(resource.size());
        put(kRawData + kDataEntry, data);
        std::memcpy(m_bytes.data() + kRawData + kResource, resource.data(), resource.size());
    }

    // The setters do not check bounds: the value must fit within the bytes as they are now, so a
    // craft that also truncates must set its fields first or stay below the cut.
    void set16(std::size_t at, WORD value) { put(at, value); }
    void set32(std::size_t at, DWORD value) { put(at, value); }
    // Only the bytes go; the headers still claim the old sizes, and that mismatch is what the
    // truncated rows rely on.
    void truncate(std::size_t size) { m_bytes.resize(size); }
    void copy(std::size_t from, std::size_t to, std::size_t length)
    {
        std::memmove(m_bytes.data() + to, m_bytes.data() + from, length);
    }
    // The version resource's first bytes, its lengths and the start of its key, also at the offset.
    void copyResourceStartTo(std::size_t at, std::size_t length)
    {
        std::memmove(m_bytes.data() + at, m_bytes.data() + kRawData + kResource, length);
    }
    const std::vector<unsigned char> &bytes() const { return m_bytes; }

private:
    template <typename T>
    void put(std::size_t at, const T &value)
    {
        std::memcpy(m_bytes.data() + at, &value, sizeof value);
    }
    // A directory with one entry for a numeric id, at offset in the section.
    void directory(DWORD offset, DWORD id, DWORD target)
    {
        // The entry follows the 16-byte header: its id at +16 and its target at +20. The rows that
        // spoil a directory reach them by the same 16 and 16 + 4. The id's high bit is clear,
        // which marks a number and not a name.
        IMAGE_RESOURCE_DIRECTORY header = {};
        header.NumberOfIdEntries = 1;
        put(kRawData + offset, header);
        set32(kRawData + offset + sizeof header, id);
        set32(kRawData + offset + sizeof header + 4, target);
    }

    std::vector<unsigned char> m_bytes;
};

// A folder of its own in the system's temporary folder, removed with what was written into it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::vector<wchar_t> temp(MAX_PATH + 1);
        const DWORD length = GetTempPathW(DWORD(temp.size()), temp.data());
        // GetTempPathW ends its path with a backslash, so the name follows directly. The process
        // id keeps test programs that run at the same time apart, but two of these objects alive
        // in one process would share a path; the tests hold one at a time.
        m_path = std::wstring(temp.data(), length) + L"rez-dllversion-" + std::to_wstring(GetCurrentProcessId());
        m_created = CreateDirectoryW(m_path.c_str(), nullptr) != 0;
    }
    ~ScratchFolder()
    {
        // RemoveDirectoryW removes only an empty folder, so the files go first. For a file the
        // test has already deleted the call just fails, and its result is ignored.
        for (const std::wstring &file : m_files)
            DeleteFileW(file.c_str());
        if (m_created)
            RemoveDirectoryW(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // The full path of a new file that holds the bytes, or an empty one.
    std::wstring write(const std::wstring &name, const std::vector<unsigned char> &bytes)
    {
        const std::wstring path = m_path + L"\\" + name;
        // Share mode 0 keeps everyone else from opening the file while this handle is open, so it
        // must be closed before the path is put to use.
        const rezurodizuvezuzozar::detail::OwnedHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.isValid())
            return std::wstring();
        // Noted before the write, so that a file only partly written is removed too.
        m_files.push_back(path);
        DWORD written = 0;
        // An empty vector counts as written whole, since 0 bytes written equal its size: the
        // "empty" row gets the path of a file of zero length.
        const bool whole = WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
        return whole ? path : std::wstring();
    }

private:
    std::wstring m_path;
    // False when the folder could not be made, for example because it was already there; the
    // destructor then leaves the folder alone and deletes only the files.
    bool m_created = false;
    std::vector<std::wstring> m_files;
};

std::wstring wide(const char *name)
{
    // Widens char by char, which is right for the plain ASCII names of the rows but not for
    // multibyte text.
    return std::wstring(name, name + std::strlen(name));
}

// The control for the rows further down: Windows itself finds the resource at its full 92 bytes in
// the unspoiled DLL, so a refusal there comes from the spoiled field and not from a mistake in the
// layout.
TEST(CraftedDll, IsReadByWindowsAsByTheHeader)
{
    ScratchFolder folder;
    const std::wstring path = folder.write(L"whole.dll", CraftedDll().bytes());
    ASSERT_FALSE(path.empty());
    const HMODULE data = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    // The name comes before the type in this call: VS_VERSION_INFO is the name, 1, and 16 the
    // type.
    const HRSRC resource = FindResourceW(data, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    ASSERT_NE(resource, nullptr) << "Windows finds the version resource of the DLL made here";
    EXPECT_EQ(SizeofResource(data, resource), versionResource().size());
    EXPECT_FALSE(rezurodizuvezuzozar::dllVersion(data).found) << "a module mapped as data is not read";
    FreeLibrary(data);

    const DllVersion version = rezurodizuvezuzozar::dllFileVersion(path.c_str());
    EXPECT_TRUE(version.found);
    EXPECT_EQ(version.major, 1u);
    EXPECT_EQ(version.minor, 2u);
    EXPECT_EQ(version.patch, 3u);
}

struct CraftCase
{
    const char *name;
    // A plain function pointer, so a row may give a named function or a lambda without captures.
    void (*craft)(CraftedDll &dll);
    bool found;
};

using Dll = CraftedDll;
// The size field follows 4 bytes later, at kDataAt + 4.
const DWORD kDataAt = Dll::kRawData + Dll::kDataEntry;   // the data entry's RVA field
const DWORD kResourceAt = Dll::kRawData + Dll::kResource; // the version resource in the file

// The data entry points 8 bytes before the end of the file, which is also the end of the image,
// where the resource's first 8 bytes lie.
void resourceAtTheEnd(Dll &dll)
{
    // Both the RVA and the file offset come to 0x1FF8. The two lengths and the first character of
    // the key can be read there and look right, but the 92 bytes claimed would run to 0x2054, past
    // the end at 0x2000.
    dll.set32(kDataAt, Dll::kSectionRva + Dll::kFileSize - Dll::kRawData - 8);
    dll.copyResourceStartTo(Dll::kFileSize - 8, 8);
}

// The optional header made too short to hold the resource directory's entry, the section table
// moved up to follow it, and the section named so that its name reads as that entry would.
void resourceDirectoryPastTheOptionalHeader(Dll &dll)
{
    // This is 96 + 2 * 8 = 112 bytes in place of 224, so the section table now begins at 0x58 +
    // 0x70 = 0xC8, exactly where the resource directory's entry used to lie.
    const std::size_t shortened = offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory)
        + IMAGE_DIRECTORY_ENTRY_RESOURCE * sizeof(IMAGE_DATA_DIRECTORY);
    dll.set16(Dll::kNtHeaders + 4 + offsetof(IMAGE_FILE_HEADER, SizeOfOptionalHeader), WORD(shortened));
    const std::size_t section = Dll::kOptionalHeader + shortened;
    dll.copy(Dll::kSection, section, sizeof(IMAGE_SECTION_HEADER));
    // After the copy, because the copy brings the old name along. The two halves of the 8-byte
    // name now read as RVA 0x1000 and size 0x1000, so a reader that ignored the optional header's
    // size would follow them to a complete version resource.
    dll.set32(section, Dll::kSectionRva);
    dll.set32(section + 4, Dll::kFileSize - Dll::kRawData);
}

class CraftedDllFile : public ::testing::TestWithParam<CraftCase>
{
};

// The row's DLL, written to a file in the folder; an empty path when it could not be.
std::wstring writeCrafted(const CraftCase &row, ScratchFolder *folder)
{
    CraftedDll dll;
    row.craft(dll);
    return folder->write(wide(row.name) + L".dll", dll.bytes());
}

void expectVersionOfRow(const DllVersion &version, const CraftCase &row)
{
    EXPECT_EQ(version.found, row.found);
    if (row.found) {
        // One number for all three parts: 1 * 100 + 2 * 10 + 3.
        EXPECT_EQ(version.major * 100 + version.minor * 10 + version.patch, 123u);
    }
}

TEST_P(CraftedDllFile, IsReadWithinTheFile)
{
    ScratchFolder folder;
    const std::wstring path = writeCrafted(GetParam(), &folder);
    ASSERT_FALSE(path.empty());
    expectVersionOfRow(rezurodizuvezuzozar::dllFileVersion(path.c_str()), GetParam());
    // Nothing of the read is left open or mapped: the file can be deleted at once.
    EXPECT_TRUE(DeleteFileW(path.c_str())) << "error " << GetLastError();
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Each row spoils one step on the way from the headers to the version. A directory count of 2
// covers only indexes 0 and 1, so the resource entry at index 2 does not count though its bytes
// are there. 0x80000000 as the header offset is negative when read as signed. A resource size of
// 0x2000 from 0x1058 ends at 0x3058, past the file's 0x2000. The cut within VS_FIXEDFILEINFO
// leaves 20 of its 52 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, CraftedDllFile,
    ::testing::Values(
        CraftCase{"whole", [](Dll &) {}, true},
        CraftCase{"resource_8_bytes_before_the_end_of_the_file", resourceAtTheEnd, false},
        CraftCase{"resource_size_past_the_end_of_the_file", [](Dll &d) { d.set32(kDataAt + 4, Dll::kFileSize); }, false},
        CraftCase{"resource_rva_past_the_end_of_the_file", [](Dll &d) { d.set32(kDataAt, 0x7FFFFFF0u); }, false},
        CraftCase{"length_field_past_the_end_of_the_file", [](Dll &d) { d.set16(kResourceAt, 0xFFFF); }, false},
        CraftCase{"truncated_within_VS_FIXEDFILEINFO", [](Dll &d) { d.truncate(kResourceAt + 40 + 20); }, false},
        CraftCase{"truncated_within_the_resource_directory", [](Dll &d) { d.truncate(Dll::kRawData + Dll::kNames + 4); }, false},
        CraftCase{"truncated_within_the_headers", [](Dll &d) { d.truncate(Dll::kOptionalHeader + 8); }, false},
        CraftCase{"empty", [](Dll &d) { d.truncate(0); }, false},
        CraftCase{"headers_past_the_end_of_the_file", [](Dll &d) { d.set32(0x3C, 0x7FFFFFF0u); }, false},
        CraftCase{"headers_before_the_file", [](Dll &d) { d.set32(0x3C, 0x80000000u); }, false},
        CraftCase{"not_a_pe_file", [](Dll &d) { d.set32(Dll::kNtHeaders, 0x4C45); }, false},
        CraftCase{"too_few_data_directories", [](Dll &d) { d.set32(Dll::kDirectoryCount, IMAGE_DIRECTORY_ENTRY_RESOURCE); }, false},
        CraftCase{"resource_directory_in_no_section", [](Dll &d) { d.set32(Dll::kResourceDirectory, 0x5000); }, false},
        CraftCase{"resource_past_the_end_of_its_section",
                  [](Dll &d) {
                      // The section then ends after 0x58 + 92 - 1 = 179 bytes, one short of the
                      // resource's end. The missing byte is still in the file, so only a check
                      // against the section can notice it.
                      d.set32(Dll::kSection + offsetof(IMAGE_SECTION_HEADER, SizeOfRawData),
                              DWORD(Dll::kResource + versionResource().size() - 1));
                  },
                  false},
        CraftCase{"resource_directory_past_the_optional_header", resourceDirectoryPastTheOptionalHeader, false},
        CraftCase{"section_data_past_the_end_of_the_file",
                  [](Dll &d) { d.set32(Dll::kSection + offsetof(IMAGE_SECTION_HEADER, PointerToRawData), 0x7FFFFE00u); }, false},
        CraftCase{"subdirectory_past_the_end_of_the_file",
                  [](Dll &d) { d.set32(Dll::kRawData + Dll::kTypes + 16 + 4, 0xFFFFFFF0u); }, false},
        CraftCase{"entry_count_past_the_end_of_the_file",
                  [](Dll &d) {
                      // 65535 entries of 8 bytes would take 524280 bytes, in a file of 8192. The
                      // search must stop at the end of the file and not at the count.
                      d.set16(Dll::kRawData + Dll::kTypes + offsetof(IMAGE_RESOURCE_DIRECTORY, NumberOfIdEntries), 0xFFFF);
                      d.set32(Dll::kRawData + Dll::kTypes + 16, 15); // not RT_VERSION: the search goes on
                  },
                  false},
        CraftCase{"type_entry_is_no_directory", [](Dll &d) { d.set32(Dll::kRawData + Dll::kTypes + 16 + 4, Dll::kNames); },
                  false},
        CraftCase{"language_entry_is_a_directory",
                  [](Dll &d) { d.set32(Dll::kRawData + Dll::kLanguages + 16 + 4, 0x80000000u | Dll::kDataEntry); }, false},
        CraftCase{"another_resource_type", [](Dll &d) { d.set32(Dll::kRawData + Dll::kTypes + 16, 17); }, false},
        CraftCase{"another_resource_name", [](Dll &d) { d.set32(Dll::kRawData + Dll::kNames + 16, 2); }, false}),
    CaseName());

// Loaded to run (the DLL has no entry point), its resource read within the image.
class CraftedDllImage : public ::testing::TestWithParam<CraftCase>
{
};

TEST_P(CraftedDllImage, IsReadWithinTheImage)
{
    // A 64-bit process cannot load a 32-bit DLL to run, so these rows need a 32-bit build; the
    // file rows above run in both.
    if (sizeof(void *) != 4)
        GTEST_SKIP() << "the DLL made here is a 32-bit one";
    ScratchFolder folder;
    const std::wstring path = writeCrafted(GetParam(), &folder);
    ASSERT_FALSE(path.empty());
    // Windows has to accept the DLL before the header's code sees it, so the rows here leave the
    // PE headers whole and spoil only the resource data.
    const HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    const DllVersion version = rezurodizuvezuzozar::dllVersion(module);
    // The version is taken first, since the resource lies in the image that this unmaps. It also
    // has to come before the folder's destructor, because Windows does not delete a file that is
    // mapped as a running image.
    FreeLibrary(module);
    expectVersionOfRow(version, GetParam());
}

// The subdirectory's offset counts from the section's start, so 0x2000 leads to RVA 0x3000, beyond
// the image's end at 0x2000. Reading there would leave the pages mapped for the DLL.
INSTANTIATE_TEST_SUITE_P(
    Rows, CraftedDllImage,
    ::testing::Values(
        CraftCase{"whole", [](Dll &) {}, true},
        CraftCase{"resource_8_bytes_before_the_end_of_the_image", resourceAtTheEnd, false},
        CraftCase{"resource_size_past_the_end_of_the_image", [](Dll &d) { d.set32(kDataAt + 4, Dll::kImageSize); }, false},
        CraftCase{"resource_rva_past_the_end_of_the_image", [](Dll &d) { d.set32(kDataAt, 0x7FFFFFF0u); }, false},
        CraftCase{"subdirectory_past_the_end_of_the_image",
                  [](Dll &d) { d.set32(Dll::kRawData + Dll::kTypes + 16 + 4, 0x80000000u | Dll::kImageSize); }, false}),
    CaseName());

} // namespace
