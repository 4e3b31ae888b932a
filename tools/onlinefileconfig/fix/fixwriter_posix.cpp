/*
 * Replaces a file by writing the fixed bytes to a temporary file in the same directory and
 * renaming it over the target. The order matters: the bytes are flushed to disk and the owner and
 * mode set before the target is compared once more, and the rename follows that comparison
 * directly. On an early return the target has not been touched, and QTemporaryFile removes its
 * file when it goes out of scope.
 */
#include "fixwriter.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include "fixwriterhook.h"

namespace rezurodizuvezuzozar {

namespace {

constexpr mode_t kModeBits = 07777;  // permissions with the setuid, setgid and sticky bits

FixWrite failed(const QString &step)
{
    // Reads errno, so it has to be called straight after the failed step.
    return {FixWrite::Failed, QStringLiteral("%1: %2; nothing was written").arg(step, qt_error_string(errno))};
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // Inode numbers are unique only within one device, so both have to match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary file gets what makes the file the author's: the owner and group first, since
// a change of owner clears the setuid and setgid bits, then the mode. Empty when it has them.
QString takeOver(int fd, const struct stat &original)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return qt_error_string(errno);
    if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid)
        && ::fchown(fd, original.st_uid, original.st_gid) != 0) {
        return QStringLiteral("cannot give the new file its owner and group (%1:%2): %3")
            .arg(original.st_uid)
            .arg(original.st_gid)
            .arg(qt_error_string(errno));
    }
    // The second fstat reads back the mode the file really got, for the comparison below.
    if (::fchmod(fd, original.st_mode & kModeBits) != 0 || ::fstat(fd, &made) != 0)
        return QStringLiteral("cannot give the new file its mode: %1").arg(qt_error_string(errno));
    // The system may drop the setgid bit silently for a group the user is not in.
    if ((made.st_mode & kModeBits) != (original.st_mode & kModeBits))
        return QStringLiteral("cannot give the new file its mode %1").arg(original.st_mode & kModeBits, 4, 8, QLatin1Char('0'));
    return QString();
}

} // namespace

FixWrite writeFixedFile(const QString &file, const QByteArray &read, const QByteArray &fixed)
{
    const QString target = FixWriting::targetOf(file);
    const QByteArray name = QFile::encodeName(target);
    struct stat original;
    if (::stat(name.constData(), &original) != 0 || !S_ISREG(original.st_mode))
        return FixWriting::changedMeanwhile();
    if (original.st_nlink > 1) {
        return {FixWrite::Refused,
                QStringLiteral("it has other hard links (%1 names in all), which would keep the old bytes while this "
                               "name got the fixed ones; nothing was written")
                    .arg(quint64(original.st_nlink))};
    }

    const QFileInfo info(target);
    // It lies in the target's directory because rename does not work across file systems. For
    // /etc/a.conf the template is /etc/.a.conf.XXXXXX.
    QTemporaryFile temporary(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return {FixWrite::Failed, QStringLiteral("cannot create a file beside it: %1").arg(temporary.errorString())};
    if (temporary.write(fixed) != fixed.size() || !temporary.flush())
        return {FixWrite::Failed, QStringLiteral("cannot write a file beside it: %1").arg(temporary.errorString())};
    // flush has only handed the bytes to the system; fsync waits for the disk, so that after a
    // crash the name does not lead to contents that were never stored.
    if (::fsync(temporary.handle()) != 0)
        return failed(QStringLiteral("cannot write a file beside it"));
    const QString kept = takeOver(temporary.handle(), original);
    if (!kept.isEmpty())
        return {FixWrite::Refused, kept + QStringLiteral("; nothing was written")};

    FixWriterHook::beforeComparing(file);
    struct stat now;
    // The identity is compared as well as the bytes: a file put there meanwhile with equal bytes
    // may have another owner or mode than the ones copied above.
    if (::stat(name.constData(), &now) != 0 || !sameFile(now, original) || !FixWriting::holdsStill(target, read))
        return FixWriting::changedMeanwhile();
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), name.constData()) != 0)
        return failed(QStringLiteral("cannot put the fixed file in its place"));
    // The temporary name is gone after the rename, so nothing may be removed under it any more.
    temporary.setAutoRemove(false);
    return {FixWrite::Written, QString()};
}

} // namespace rezurodizuvezuzozar
