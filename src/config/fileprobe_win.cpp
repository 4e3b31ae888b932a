#include "fileprobe.h"

#include <string>

#include "win32.h"
#include "windowspath.h"

namespace rezurodizuvezuzozar {

namespace {

// What Win32 makes of a path, by its own rules, once no "." or ".." is left in it to take
// time; empty when it makes nothing.
std::wstring fullPath(const QString &path)
{
    const std::wstring wide = path.toStdWString();
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::wstring();
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
    if (written == 0 || written >= needed)
        return std::wstring();
    full.resize(written);
    return full;
}

bool isAbsolute(const QString &collapsed)
{
    return collapsed.startsWith(QLatin1String("\\\\"))
        || (collapsed.size() >= 3 && collapsed.at(1) == QLatin1Char(':') && collapsed.at(2) == QLatin1Char('\\'));
}

} // namespace

// The folders that a relative path is relative to, read once per load: Win32 reads them at
// each call, but a load does not move them.
struct FileProbe::Cache
{
    QString currentFolder;
    bool currentFolderKnown = false;

    QString current()
    {
        if (!currentFolderKnown) {
            currentFolder = QString::fromStdWString(fullPath(QStringLiteral(".")));
            currentFolderKnown = true;
        }
        return currentFolder;
    }

    // The path made absolute, with every "." and ".." resolved by text.
    QString absolute(const QString &path)
    {
        const QString collapsed = WindowsPath::collapsed(path);
        if (isAbsolute(collapsed))
            return collapsed;
        if (collapsed.startsWith(QLatin1Char('\\')))
            return WindowsPath::collapsed(current().left(rootLength(current())) + collapsed);
        if (collapsed.size() >= 2 && collapsed.at(1) == QLatin1Char(':')) {
            // Relative to the current folder of that drive, which Win32 keeps apart.
            const QString driveFolder = QString::fromStdWString(fullPath(collapsed.left(2)));
            return WindowsPath::collapsed(driveFolder + QLatin1Char('\\') + collapsed.mid(2));
        }
        return WindowsPath::collapsed(current() + QLatin1Char('\\') + collapsed);
    }

    // "C:" of "C:\a", "\\server\share" of "\\server\share\a".
    static int rootLength(const QString &folder)
    {
        if (!folder.startsWith(QLatin1String("\\\\")))
            return qMin(2, folder.size());
        const int share = folder.indexOf(QLatin1Char('\\'), 2);
        const int end = share < 0 ? -1 : folder.indexOf(QLatin1Char('\\'), share + 1);
        return end < 0 ? folder.size() : end;
    }
};

FileProbe::FileProbe() : m_cache(new Cache) {}

FileProbe::~FileProbe() = default;

bool FileProbe::exists(const QString &path)
{
    if (path.isEmpty() || path.size() > WindowsPath::kMaxLength || WindowsPath::namesDevice(path))
        return false;
    const QString absolute = m_cache->absolute(path);
    if (absolute.size() > WindowsPath::kMaxLength || WindowsPath::namesDevice(absolute))
        return false;
    std::wstring full = fullPath(absolute);
    if (full.empty())
        return false;
    // As Qt asks, so that paths beyond the classic 260 characters are found as well.
    if (full.compare(0, 2, L"\\\\") == 0)
        full.replace(0, 2, L"\\\\?\\UNC\\");
    else
        full.insert(0, L"\\\\?\\");
    if (full.size() > size_t(WindowsPath::kMaxLength))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(full.c_str(), GetFileExInfoStandard, &attributes))
        return false;
    return (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || !(attributes.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
}

} // namespace rezurodizuvezuzozar
