#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>

namespace rezurodizuvezuzozar {

bool readRegularFile(const QString &path, qint64 maxSize, QByteArray *content)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxSize)
        return false;
    // One byte more than the file held tells that it grew past the bound meanwhile.
    const QByteArray bytes = file.read(qint64(status.st_size) + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError)
        return false;
    *content = bytes;
    return true;
}

} // namespace rezurodizuvezuzozar
