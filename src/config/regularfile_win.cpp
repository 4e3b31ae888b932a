#include "regularfile.h"

#include <QtCore/QDir>

#include "scopedhandle.h"
#include "windowspath.h"

namespace rezurodizuvezuzozar {

namespace {

bool sameTime(const FILETIME &named, const LARGE_INTEGER &opened)
{
    return ((quint64(named.dwHighDateTime) << 32) | named.dwLowDateTime) == quint64(opened.QuadPart);
}

qint64 sizeOf(DWORD high, DWORD low)
{
    return qint64((quint64(high) << 32) | low);
}

// The opened file's times, attributes and size, without the volume's serial number that
// GetFileInformationByHandle asks for too (under Wine, most of the time a small file's
// reading takes).
struct OpenedFile
{
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
};

bool describe(HANDLE file, OpenedFile *opened)
{
    return GetFileInformationByHandleEx(file, FileBasicInfo, &opened->basic, DWORD(sizeof(opened->basic)))
        && GetFileInformationByHandleEx(file, FileStandardInfo, &opened->standard,
                                        DWORD(sizeof(opened->standard)));
}

} // namespace

bool readRegularFile(const QString &path, qint64 maxSize, QByteArray *content)
{
    // Judged by its name before it is opened: opening a device may act at once.
    const QString nativePath = QDir::toNativeSeparators(path);
    if (nativePath.size() > WindowsPath::kMaxLength || WindowsPath::namesDevice(nativePath))
        return false;
    const std::wstring widePath = nativePath.toStdWString();
    WIN32_FILE_ATTRIBUTE_DATA named;
    if (!GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &named)
        || (named.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        || sizeOf(named.nFileSizeHigh, named.nFileSizeLow) > maxSize)
        return false;

    ScopedKernelHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isValid() || GetFileType(file.get()) != FILE_TYPE_DISK)
        return false;
    // The file that was opened is the one that was judged: Win32 names no file by an identity
    // before it is opened, so its size and times stand for it.
    OpenedFile opened;
    if (!describe(file.get(), &opened) || (opened.basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || opened.standard.Directory || !sameTime(named.ftCreationTime, opened.basic.CreationTime)
        || !sameTime(named.ftLastWriteTime, opened.basic.LastWriteTime)
        || opened.standard.EndOfFile.QuadPart != sizeOf(named.nFileSizeHigh, named.nFileSizeLow))
        return false;

    // The bound keeps the size far inside a DWORD and an int.
    const DWORD wanted = named.nFileSizeLow;
    QByteArray bytes(int(wanted), Qt::Uninitialized);
    DWORD done = 0;
    if (!ReadFile(file.get(), bytes.data(), wanted, &done, nullptr) || done != wanted)
        return false;
    *content = bytes;
    return true;
}

} // namespace rezurodizuvezuzozar
