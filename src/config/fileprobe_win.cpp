#include "fileprobe.h"

#include <string>
#include <vector>

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include "scopedhandle.h"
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

// As Qt asks, so that paths beyond the classic 260 characters are found as well.
std::wstring unparsed(std::wstring full)
{
    if (full.compare(0, 2, L"\\\\") == 0)
        full.replace(0, 2, L"\\\\?\\UNC\\");
    else
        full.insert(0, L"\\\\?\\");
    return full;
}

// The path a folder has once every link and junction on the way to it is followed, in the
// unparsed form; empty when it is no folder.
std::wstring followedPath(const std::wstring &folder)
{
    // No access asked for: opening it reads and changes nothing.
    const ScopedKernelHandle handle(CreateFileW(folder.c_str(), 0,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The attributes alone: GetFileInformationByHandle would ask the volume for its serial
    // number as well.
    FILE_BASIC_INFO information;
    if (!handle.isValid()
        || !GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &information, DWORD(sizeof(information)))
        || !(information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::wstring();
    // Where the file system cannot say, the folder as it was asked.
    std::wstring followed = folder;
    const DWORD needed = GetFinalPathNameByHandleW(handle.get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed != 0) {
        std::wstring named(needed, L'\0');
        const DWORD written = GetFinalPathNameByHandleW(handle.get(), &named[0], needed, FILE_NAME_NORMALIZED);
        if (written != 0 && written < needed)
            followed = named.substr(0, written);
    }
    // A root comes with its separator; the names asked in it bring their own.
    if (followed.back() == L'\\')
        followed.pop_back();
    return followed;
}

bool isFileOrFolder(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
        return false;
    return (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || !(attributes.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
}

bool isAbsolute(const QString &collapsed)
{
    return collapsed.startsWith(QLatin1String("\\\\"))
        || (collapsed.size() >= 3 && collapsed.at(1) == QLatin1Char(':') && collapsed.at(2) == QLatin1Char('\\'));
}

} // namespace

// What a load learns of the folders on the way to the names it asks about: the folders that a
// relative path is relative to, read once (Win32 reads them at each call, but a load does not
// move them), and each folder by the path it has once its links and junctions are followed.
// Each name met in a folder on the way is opened once and kept by where it leads, so that a
// link is followed once, however many names pass through it and however a path spells the
// folders before it. Folders are kept by number, so that a step costs no more than its name.
struct FileProbe::Cache
{
    QString currentFolder;
    bool currentFolderKnown = false;

    std::vector<std::wstring> folders;
    QHash<QString, int> folderIds;
    QHash<QPair<int, QString>, int> steps;  // -1: not a folder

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

    int folderNamed(const std::wstring &path)
    {
        const QString key = QString::fromStdWString(path);
        const auto known = folderIds.constFind(key);
        if (known != folderIds.constEnd())
            return known.value();
        folders.push_back(path);
        folderIds.insert(key, int(folders.size()) - 1);
        return int(folders.size()) - 1;
    }

    // The folder that name in folder leads to, or -1. Only a link or junction is opened to learn
    // where it leads; any other folder is where its path says.
    int step(int folder, const QString &name)
    {
        const QPair<int, QString> key(folder, name);
        const auto known = steps.constFind(key);
        if (known != steps.constEnd())
            return known.value();
        const std::wstring path = folders[size_t(folder)] + L'\\' + name.toStdWString();
        int next = -1;
        WIN32_FILE_ATTRIBUTE_DATA attributes;
        if (path.size() <= size_t(WindowsPath::kMaxLength)
            && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)
            && (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const std::wstring followed =
                attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? followedPath(path) : path;
            if (!followed.empty())
                next = folderNamed(followed);
        }
        if (steps.size() < kMaxKeptSteps)
            steps.insert(key, next);
        return next;
    }

    // What one load may keep, far above any add-on's: a quarter of what the POSIX probe keeps,
    // as each folder here is kept by its whole final path in UTF-16, inside a 32-bit host's
    // crowded address space. Beyond it the cache starts afresh, which costs time only.
    static constexpr int kMaxKeptSteps = 1 << 16;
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
    const std::wstring resolved = fullPath(absolute);
    if (resolved.empty())
        return false;
    const QString full = QString::fromStdWString(unparsed(resolved));
    if (full.size() > WindowsPath::kMaxLength)
        return false;
    if (m_cache->folders.size() >= size_t(Cache::kMaxKeptSteps)) {
        m_cache->folders.clear();
        m_cache->folderIds.clear();
        m_cache->steps.clear();
    }

    // The root ("\\?\C:" or "\\?\UNC\server\share") as Win32 names it, then folder by folder
    // to the last name, which is asked in the folder it lies in once that is followed.
    const QStringList names = full.mid(4).split(QLatin1Char('\\'));
    const int rootNames = full.startsWith(QLatin1String("\\\\?\\UNC\\")) ? 3 : 1;
    if (names.size() <= rootNames || names.last().isEmpty())
        return isFileOrFolder(full.toStdWString());
    int folder = m_cache->folderNamed(L"\\\\?\\" + QStringList(names.mid(0, rootNames)).join(QLatin1Char('\\')).toStdWString());
    for (int i = rootNames; i + 1 < names.size() && folder >= 0; ++i)
        folder = m_cache->step(folder, names.at(i));
    if (folder < 0)
        return false;
    const std::wstring asked = m_cache->folders[size_t(folder)] + L'\\' + names.last().toStdWString();
    return asked.size() <= size_t(WindowsPath::kMaxLength) && isFileOrFolder(asked);
}

} // namespace rezurodizuvezuzozar
