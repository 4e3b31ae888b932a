// Whether an icon file named in the configuration exists, as the reader asks it once per
// candidate path. It answers as Qt's existence test would, but only for regular files and
// folders: a FIFO, socket or device would block or never end the host that draws it. And it
// answers in time bounded by the path's own length, however the add-on's folders and links
// are built: the system follows a link for every lookup that passes through it, anew, so one
// folder of links made every lookup walk tens of thousands of path components. Here each
// folder on the way is resolved once per load and kept by the path it has once its links are
// followed, for all the names asked in it, however a path spells it.
//  - On Windows the path is read as Win32 reads it, by its text first: device names are no
//    files, "." and ".." are resolved in one pass, and a path longer than Win32 holds exists
//    nowhere. A shell link is a file like any other, whose target is never consulted. The
//    system follows each folder's links and junctions as it opens that folder, by its own
//    limits.
//  - Elsewhere links are followed here, as the kernel follows them (".." after a link leads to
//    the parent of where the link leads, 40 links at most in one lookup); the rare folder whose
//    path, links followed, is longer than the kernel takes is taken for missing.
#ifndef REZ_CONFIG_FILEPROBE_H
#define REZ_CONFIG_FILEPROBE_H

#include <memory>

#include <QtCore/QString>

namespace rezurodizuvezuzozar {

class FileProbe
{
public:
    FileProbe();
    ~FileProbe();

    FileProbe(const FileProbe &) = delete;
    FileProbe &operator=(const FileProbe &) = delete;

    // True when path names an existing regular file or folder (links followed, on Windows
    // symbolic links and junctions only).
    bool exists(const QString &path);

private:
    // What the platform's probe keeps between the questions of one load.
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_FILEPROBE_H
