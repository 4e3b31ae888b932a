// Reading an add-on's files: only regular files, and no more than a bound. A FIFO, a device or
// a folder under a file's name would block the host or never end; a file larger than its bound
// is refused before it is read.
#ifndef REZ_CONFIG_REGULARFILE_H
#define REZ_CONFIG_REGULARFILE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

// True, with the file's bytes in *content, when path names a regular file (links followed) of
// at most maxSize bytes that could be read whole. The buffer is as large as the file, not as
// the bound.
bool readRegularFile(const QString &path, qint64 maxSize, QByteArray *content);

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_REGULARFILE_H
