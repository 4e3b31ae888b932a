#include "fileprobe.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QFile>

namespace rezurodizuvezuzozar {

namespace {

#ifdef O_PATH
constexpr int kFolderOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Real configurations keep their icons in a few folders.
constexpr size_t kRecentFolders = 8;

bool isFileOrFolder(const struct stat &status)
{
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

} // namespace

// The folders most recently asked about, each resolved once by the kernel, however many links
// lead to it: most recent first. A path that names no folder is kept too, with no descriptor.
struct FileProbe::Cache
{
    struct Folder
    {
        QByteArray path;
        int fd;
    };

    ~Cache()
    {
        for (const Folder &folder : recent) {
            if (folder.fd >= 0)
                ::close(folder.fd);
        }
    }

    int folder(const QByteArray &path)
    {
        for (size_t i = 0; i < recent.size(); ++i) {
            if (recent[i].path == path) {
                std::rotate(recent.begin(), recent.begin() + std::ptrdiff_t(i), recent.begin() + std::ptrdiff_t(i) + 1);
                return recent.front().fd;
            }
        }
        recent.reserve(kRecentFolders);
        if (recent.size() == kRecentFolders) {
            if (recent.back().fd >= 0)
                ::close(recent.back().fd);
            recent.pop_back();
        }
        const int fd = ::open(path.constData(), kFolderOpenFlags);
        recent.insert(recent.begin(), Folder{path, fd});
        return fd;
    }

    std::vector<Folder> recent;
};

FileProbe::FileProbe() : m_cache(new Cache) {}

FileProbe::~FileProbe() = default;

bool FileProbe::exists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // The kernel takes no longer path; asking would only tell so.
    if (name.isEmpty() || name.size() >= PATH_MAX)
        return false;
    struct stat status;
    const int slash = name.lastIndexOf('/');
    const QByteArray leaf = name.mid(slash + 1);
    if (slash < 0 || leaf.isEmpty() || leaf == "." || leaf == "..")
        return ::stat(name.constData(), &status) == 0 && isFileOrFolder(status);
    const int folder = m_cache->folder(slash == 0 ? QByteArray("/") : name.left(slash));
    return folder >= 0 && ::fstatat(folder, leaf.constData(), &status, 0) == 0 && isFileOrFolder(status);
}

} // namespace rezurodizuvezuzozar
