#include "regularfile.h"

#include <QtCore/QDir>

#include "scopedhandle.h"

namespace rezurodizuvezuzozar {

bool readRegularFile(const QString &path, qint64 maxSize, QByteArray *content)
{
    const std::wstring nativePath = QDir::toNativeSeparators(path).toStdWString();
    ScopedKernelHandle file(CreateFileW(nativePath.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isValid() || GetFileType(file.get()) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    LARGE_INTEGER size;
    if (!GetFileInformationByHandle(file.get(), &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || !GetFileSizeEx(file.get(), &size) || size.QuadPart > maxSize)
        return false;

    // The bound keeps the size far inside a DWORD and an int.
    const DWORD wanted = DWORD(size.QuadPart);
    QByteArray bytes(int(wanted), Qt::Uninitialized);
    DWORD done = 0;
    if (!ReadFile(file.get(), bytes.data(), wanted, &done, nullptr) || done != wanted)
        return false;
    *content = bytes;
    return true;
}

} // namespace rezurodizuvezuzozar
