#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>

namespace rezurodizuvezuzozar {

bool readRegularFile(const QString &path, qint64 maxSize, QByteArray *content)
{
    const QByteArray name = QFile::encodeName(path);
    // Judged by its name before it is opened: opening a device may act at once (a pseudo
    // terminal is created, a tape rewinds).
    struct stat named;
    if (::stat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size > maxSize)
        return false;
    // Non-blocking, so that a FIFO put in its place meanwhile returns at once instead of waiting
    // for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // The file that was opened is the one that was judged.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino || opened.st_size > maxSize)
        return false;
    // One byte more than the file held tells that it grew past the bound meanwhile.
    const QByteArray bytes = file.read(qint64(opened.st_size) + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError)
        return false;
    *content = bytes;
    return true;
}

} // namespace rezurodizuvezuzozar
