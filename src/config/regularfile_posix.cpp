#include "regularfile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>

namespace rezurodizuvezuzozar {

namespace {

class ScopedDescriptor
{
public:
    explicit ScopedDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~ScopedDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    ScopedDescriptor(const ScopedDescriptor &) = delete;
    ScopedDescriptor &operator=(const ScopedDescriptor &) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Up to size bytes into buffer, as many calls as the system needs; -1 on an error.
qint64 readUpTo(int descriptor, char *buffer, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, buffer + done, size_t(size - done));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += got;
    }
    return done;
}

} // namespace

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
    const ScopedDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return false;
    // The file that was opened is the one that was judged.
    struct stat opened;
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino || opened.st_size > maxSize)
        return false;
    // Straight into a buffer of the file's size, without a buffered layer's copy (the callers'
    // bounds keep it far inside an int). One byte more than the file held tells that it grew
    // past the bound meanwhile.
    const qint64 wanted = qint64(opened.st_size) + 1;
    QByteArray bytes(int(wanted), Qt::Uninitialized);
    const qint64 got = readUpTo(file.get(), bytes.data(), wanted);
    if (got < 0 || got > maxSize)
        return false;
    bytes.resize(int(got));
    *content = bytes;
    return true;
}

} // namespace rezurodizuvezuzozar
