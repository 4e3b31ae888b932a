#include "fileprobe.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QPair>

namespace rezurodizuvezuzozar {

namespace {

// The kernel follows at most this many links in one lookup.
constexpr int kMaxLinks = 40;
// What one load may keep of the folders and links it met, far above any add-on's (a few
// hundred): only a configuration naming paths through ever new folders reaches it, and then
// the cache starts afresh, which costs time, not memory. Windows keeps a quarter of it
// (fileprobe_win.cpp), for want of address space there.
constexpr int kMaxKeptSteps = 1 << 18;

enum class Kind { Missing, Folder, File, Other };

Kind kindOf(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

} // namespace

// The lookup the kernel makes, made here with what it learns kept for the rest of the load:
// each folder is known by its path once every link to it is followed (the kernel's own path
// to it), and each name met in a folder, when it is a folder or a link, by where it leads. So
// a link is followed once, however many names pass through it and however a path spells the
// folders on the way. Folders are kept by number, so that a step costs no more than its name.
struct FileProbe::Cache
{
    struct Folder
    {
        QByteArray path;  // "" for the root
        int parent;
    };

    struct Step
    {
        Kind kind = Kind::Missing;
        int folder = 0;   // where a folder or a link to one leads
        int links = 0;    // the links followed on the way, this one included
        bool resolving = false;
    };

    struct Found
    {
        Kind kind = Kind::Missing;
        int folder = 0;
        int links = 0;
    };

    Cache() { clear(); }

    void clear()
    {
        folders.assign(1, Folder{QByteArray(), 0});
        folderIds.clear();
        folderIds.insert(QByteArray(), 0);
        steps.clear();
        askedFolders.clear();
        currentFolder = -1;
    }

    int folderFor(int parent, const QByteArray &name)
    {
        const QByteArray path = folders[size_t(parent)].path + '/' + name;
        const auto known = folderIds.constFind(path);
        if (known != folderIds.constEnd())
            return known.value();
        folders.push_back(Folder{path, parent});
        const int id = int(folders.size()) - 1;
        folderIds.insert(path, id);
        return id;
    }

    // The current folder, as the kernel names it (getcwd() follows every link), or -1.
    int current()
    {
        if (currentFolder < 0) {
            char buffer[PATH_MAX];
            if (!::getcwd(buffer, sizeof(buffer)) || buffer[0] != '/')
                return -1;
            int folder = 0;
            for (const QByteArray &name : QByteArray(buffer).split('/')) {
                if (!name.isEmpty())
                    folder = folderFor(folder, name);
            }
            currentFolder = folder;
        }
        return currentFolder;
    }

    Found resolve(int from, const QByteArray &path);
    // Where the names of path from start on lead from found, as resolve() goes on.
    Found walk(Found found, const QByteArray &path, int start);
    // What resolve(from, folder) gives, kept for the names asked in the same folder.
    Found askedFolder(int from, const QByteArray &folder);
    Step step(int folder, const QByteArray &name);

    std::vector<Folder> folders;
    QHash<QByteArray, int> folderIds;
    QHash<QPair<int, QByteArray>, Step> steps;
    // The folder part of each path asked, as written: the names of one folder are asked
    // one after another, and their folder's names need be walked only once.
    QHash<QByteArray, Found> askedFolders;
    int currentFolder = -1;
};

namespace {

// The bytes of a name within a path, without a copy: for looking up only, never to keep.
QByteArray nameWithin(const QByteArray &path, int start, int end)
{
    return QByteArray::fromRawData(path.constData() + start, end - start);
}

QByteArray copyOf(const QByteArray &bytes)
{
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace

// Where path leads from the folder from, following every link, as stat() would.
FileProbe::Cache::Found FileProbe::Cache::resolve(int from, const QByteArray &path)
{
    Found found;
    found.kind = Kind::Folder;
    found.folder = path.startsWith('/') ? 0 : from;
    if (found.folder < 0)
        return Found();
    return walk(found, path, 0);
}

FileProbe::Cache::Found FileProbe::Cache::walk(Found found, const QByteArray &path, int start)
{
    for (int end = start; end <= path.size(); ++end) {
        if (end < path.size() && path.at(end) != '/')
            continue;
        const QByteArray name = nameWithin(path, start, end);
        const bool first = start == 0;
        start = end + 1;
        if (first && name.isEmpty())
            continue;  // the leading "/" of an absolute path
        // Anything after a name that is no folder, even a trailing "/", is not there.
        if (found.kind != Kind::Folder)
            return Found();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            // Folders are known by paths without links: their parent is their path's.
            found.folder = folders[size_t(found.folder)].parent;
            continue;
        }
        const Step next = step(found.folder, name);
        found.links += next.links;
        if (next.kind == Kind::Missing || found.links > kMaxLinks)
            return Found();
        found.kind = next.kind;
        found.folder = next.folder;
    }
    return found;
}

FileProbe::Cache::Found FileProbe::Cache::askedFolder(int from, const QByteArray &folder)
{
    const auto known = askedFolders.constFind(folder);
    if (known != askedFolders.constEnd())
        return known.value();
    const Found found = resolve(from, folder);
    // A relative path is not kept while the current folder is unknown: it is asked again.
    if (askedFolders.size() < kMaxKeptSteps && (folder.startsWith('/') || from >= 0))
        askedFolders.insert(copyOf(folder), found);
    return found;
}

FileProbe::Cache::Step FileProbe::Cache::step(int folder, const QByteArray &name)
{
    // name may lie within a longer path: the keys kept are copies.
    const QPair<int, QByteArray> key(folder, name);
    const auto known = steps.constFind(key);
    if (known != steps.constEnd())
        return known->resolving ? Step() : known.value();  // a link that leads through itself

    Step next;
    const QByteArray path = folders[size_t(folder)].path + '/' + name;
    struct stat status;
    // A path the kernel takes no longer: the rare folder that deep is taken for missing.
    if (path.size() >= PATH_MAX || ::lstat(path.constData(), &status) != 0)
        return next;
    if (!S_ISLNK(status.st_mode)) {
        next.kind = kindOf(status);
        if (next.kind != Kind::Folder)
            return next;  // a file or nothing: the last name of a path, never asked twice
        next.folder = folderFor(folder, name);
    } else {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof(target));
        if (length <= 0 || length >= ssize_t(sizeof(target)))
            return next;
        const QPair<int, QByteArray> kept(folder, copyOf(name));
        steps.insert(kept, Step{Kind::Missing, 0, 0, true});
        const Found found = resolve(folder, QByteArray(target, int(length)));
        steps.remove(kept);
        next.kind = found.kind;
        next.folder = found.folder;
        next.links = found.links + 1;
        if (next.links > kMaxLinks)
            next = Step();
    }
    if (steps.size() < kMaxKeptSteps)
        steps.insert(QPair<int, QByteArray>(folder, copyOf(name)), next);
    return next;
}

FileProbe::FileProbe() : m_cache(new Cache) {}

FileProbe::~FileProbe() = default;

bool FileProbe::exists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // The kernel takes no longer path; asking would only tell so.
    if (name.isEmpty() || name.size() >= PATH_MAX)
        return false;
    if (m_cache->folders.size() >= size_t(kMaxKeptSteps))
        m_cache->clear();
    // The folder part first, as resolve() would walk it, then the last name in it.
    const int slash = name.lastIndexOf('/');
    const int from = m_cache->current();
    Kind kind;
    if (slash <= 0) {
        kind = m_cache->resolve(from, name).kind;
    } else {
        const Cache::Found folder = m_cache->askedFolder(from, nameWithin(name, 0, slash));
        kind = folder.kind == Kind::Folder ? m_cache->walk(folder, name, slash + 1).kind : Kind::Missing;
    }
    return kind == Kind::File || kind == Kind::Folder;
}

} // namespace rezurodizuvezuzozar
