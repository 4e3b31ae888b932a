// Whether an icon file named in the configuration exists, as the reader asks it once per
// candidate path. It answers as Qt's existence test would, but only for regular files and
// folders: a FIFO, socket or device would block or never end the host that draws it. And it
// answers in time bounded by the path's own length, however the add-on's folder is built:
//  - on Windows the path is read as Win32 reads it, by its text (device names are no files,
//    "." and ".." are resolved in one pass, a path longer than Win32 holds exists nowhere),
//    and a shell link is a file like any other, whose target is never consulted;
//  - elsewhere a folder reached through links is resolved once per load for all the names in
//    it, instead of once per name.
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
