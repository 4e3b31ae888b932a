// check --fix's last step. The fixed bytes take the file's place only while it still holds the
// bytes the fixes were made from, and only as the same file: never a file with other hard
// links, which would keep the old bytes; otherwise through a temporary file beside it, given
// the original's owner, group and mode (on Windows its attributes, and ReplaceFileW keeps its
// DACL and creation time), then put in its place in one step.
#ifndef REZ_TOOLS_FIXWRITER_H
#define REZ_TOOLS_FIXWRITER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

struct FixWrite
{
    enum Status {
        Written,
        ChangedMeanwhile,  // the file no longer holds the bytes that were read
        Refused,           // it cannot be replaced as the same file
        Failed             // the system refused a step
    };
    Status status = Failed;
    QString reason;  // why it was not written, in words; empty when it was
};

// Replaces file, or the file its symbolic links lead to, by fixed if it still holds read. The
// file is left as it was unless the result is Written.
FixWrite writeFixedFile(const QString &file, const QByteArray &read, const QByteArray &fixed);

namespace FixWriting {

// What both systems share: the file the fixes go to, whether it still holds what was read,
// and the words for a file that changed.
QString targetOf(const QString &file);
bool holdsStill(const QString &target, const QByteArray &read);
FixWrite changedMeanwhile();

} // namespace FixWriting

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_FIXWRITER_H
