/*
 * Replaces a file on Windows by writing the fixed bytes to a temporary file beside it and swapping
 * that in with ReplaceFileW. The target is identified at the start and again, with its bytes, just
 * before the swap, so a file changed or exchanged in between is left alone. Temporary owns the new
 * file throughout: each return deletes it unless keep was called, which happens after a successful
 * swap or when it holds the only copy of the fixed bytes.
 */
#include "fixwriter.h"

#include <algorithm>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "fixwriterhook.h"
#include "scopedhandle.h"

namespace rezurodizuvezuzozar {

namespace {

// What a replacement keeps of the original's attributes besides what ReplaceFileW keeps itself.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kChunk = 1 << 20;

std::wstring nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The step's words are a literal: nothing between the failed call and this one sets the error.
FixWrite failed(const QString &step)
{
    const int error = int(GetLastError());
    return {FixWrite::Failed, QStringLiteral("%1: %2; nothing was written").arg(step, qt_error_string(error))};
}

// False for a path that cannot be opened, is not on a disk or is a directory; info counts only
// when the result is true. The handle asks for attributes alone and shares everything, so it gets
// in the way of other users of the file as little as possible, and it is closed on return.
bool identify(const std::wstring &path, BY_HANDLE_FILE_INFORMATION *info)
{
    const ScopedKernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.isValid() && GetFileType(file.get()) == FILE_TYPE_DISK && GetFileInformationByHandle(file.get(), info)
        && !(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool sameFile(const BY_HANDLE_FILE_INFORMATION &a, const BY_HANDLE_FILE_INFORMATION &b)
{
    // The file index is a 64-bit number given in two halves and is unique only within its volume,
    // hence the serial number too.
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
        && a.nFileIndexLow == b.nFileIndexLow;
}

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    qint64 at = 0;
    while (at < bytes.size()) {
        // Writes go in pieces of at most 1 MiB, which fit WriteFile's DWORD count: 2,500,000 bytes
        // are written as 1,048,576, 1,048,576 and 402,848. A short write counts as a failure.
        const DWORD wanted = DWORD(std::min<qint64>(kChunk, bytes.size() - at));
        DWORD done = 0;
        if (!WriteFile(file, bytes.constData() + at, wanted, &done, nullptr) || done != wanted)
            return false;
        at += done;
    }
    // The bytes are forced to disk before the file may take the target's place; for empty content
    // this is the only step.
    return FlushFileBuffers(file) != 0;
}

// The temporary file beside the target, deleted unless it took the target's place.
class Temporary
{
public:
    explicit Temporary(const QString &target)
    {
        const QFileInfo info(target);
        // For C:/cfg/a.xml and process 42, the first name tried is C:/cfg/.a.xml.42-0.tmp.
        const QString stem = info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
            + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
        // CREATE_NEW fails on an existing name instead of overwriting it, so the next number is
        // tried, from 0 up to 99. Any other error would only repeat and ends the loop.
        for (int attempt = 0; attempt < 100 && !m_file.isValid(); ++attempt) {
            m_name = nativeName(stem + QString::number(attempt) + QLatin1String(".tmp"));
            m_file.reset(CreateFileW(m_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
            if (!m_file.isValid() && GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        if (!m_file.isValid())
            m_name.clear();
    }
    ~Temporary()
    {
        // The handle was opened without sharing, so it has to be closed before the file can be
        // deleted.
        m_file.reset();
        if (!m_name.empty())
            DeleteFileW(m_name.c_str());
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    bool isValid() const { return !m_name.empty(); }
    HANDLE handle() const { return m_file.get(); }
    const std::wstring &name() const { return m_name; }
    // ReplaceFileW opens the replacement itself.
    void close() { m_file.reset(); }
    // An empty name tells the destructor to delete nothing. It also empties name() and makes
    // isValid false, so a caller that still needs the name copies it first.
    void keep() { m_name.clear(); }

private:
    ScopedKernelHandle m_file;
    std::wstring m_name;
};

} // namespace

FixWrite writeFixedFile(const QString &file, const QByteArray &read, const QByteArray &fixed)
{
    const QString target = FixWriting::targetOf(file);
    const std::wstring name = nativeName(target);
    BY_HANDLE_FILE_INFORMATION original;
    if (!identify(name, &original))
        return FixWriting::changedMeanwhile();
    if (original.nNumberOfLinks > 1) {
        return {FixWrite::Refused,
                QStringLiteral("it has other hard links (%1 names in all), which would keep the old bytes while this "
                               "name got the fixed ones; nothing was written")
                    .arg(original.nNumberOfLinks)};
    }

    Temporary temporary(target);
    if (!temporary.isValid())
        return failed(QStringLiteral("cannot create a file beside it"));
    if (!writeAll(temporary.handle(), fixed))
        return failed(QStringLiteral("cannot write a file beside it"));
    temporary.close();
    const DWORD attributes = original.dwFileAttributes & kKeptAttributes;
    if (attributes && !SetFileAttributesW(temporary.name().c_str(), attributes))
        return failed(QStringLiteral("cannot give the new file its attributes"));

    FixWriterHook::beforeComparing(file);
    BY_HANDLE_FILE_INFORMATION now;
    // Equal bytes are not enough: another file at this path could have other attributes or hard
    // links than those looked at above.
    if (!identify(name, &now) || !sameFile(now, original) || !FixWriting::holdsStill(target, read))
        return FixWriting::changedMeanwhile();
    // Keeps the original's DACL, creation time, short name, encryption and compression.
    if (!ReplaceFileW(name.c_str(), temporary.name().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr)) {
        if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
            return failed(QStringLiteral("cannot put the fixed file in its place"));
        // The original is gone and the fixed bytes are still under the temporary name.
        if (!MoveFileExW(temporary.name().c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
            // The error is saved first, since the calls that follow may overwrite it.
            const int error = int(GetLastError());
            const QString left = QString::fromStdWString(temporary.name());
            // The temporary file is now the only one with the fixed bytes, so it must outlive this
            // function; its name was copied to left before being cleared.
            temporary.keep();
            return {FixWrite::Failed,
                    QStringLiteral("cannot put the fixed file in its place: %1; the fixed bytes are in %2")
                        .arg(qt_error_string(error), left)};
        }
    }
    // The file now stands under the target's name, so the destructor has nothing left to delete.
    temporary.keep();
    return {FixWrite::Written, QString()};
}

} // namespace rezurodizuvezuzozar
