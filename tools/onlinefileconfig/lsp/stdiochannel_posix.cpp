/*
 * Moves raw bytes through the POSIX read and write calls, repeating a call that a signal
 * interrupted before it moved anything.
 */
#include "stdiochannel.h"

#include <cerrno>

#include <unistd.h>

namespace rezurodizuvezuzozar::Lsp::StdioChannel {

QByteArray read(int maxSize)
{
    QByteArray bytes(maxSize, Qt::Uninitialized);
    ssize_t done = 0;
    do {
        done = ::read(STDIN_FILENO, bytes.data(), size_t(maxSize));
    } while (done < 0 && errno == EINTR);
    bytes.resize(done > 0 ? int(done) : 0);
    return bytes;
}

bool write(const QByteArray &bytes)
{
    const char *at = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        // A pipe may take only part: of 10 bytes with 4 taken, the loop goes on with 6.
        const ssize_t done = ::write(STDOUT_FILENO, at, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        at += done;
        left -= size_t(done);
    }
    return true;
}

} // namespace rezurodizuvezuzozar::Lsp::StdioChannel
