// The add-on's icon bundle, a file in Qt's binary resource format. Qt checks little of a
// bundle before it registers one, and then reads it on every ":/" lookup anywhere in the
// host: offsets that point outside the file crash the host long after registration. So the
// whole structure is checked first, and only a bundle that passes is handed to Qt.
#ifndef REZ_CONFIG_ICONBUNDLE_H
#define REZ_CONFIG_ICONBUNDLE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar::IconBundle {

// Far above any icon bundle, small enough to map in a crowded 32-bit address space.
constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
// What all its files together may expand to: Qt allocates a compressed file's declared size
// before it decompresses it, whatever the compressed bytes hold.
constexpr qint64 kMaxExpandedSize = 64 * 1024 * 1024;
// Nodes lie a few levels below the root in real bundles.
constexpr int kMaxDepth = 64;

// Whether Qt can read every node, name and payload of the bundle without leaving it: the
// header, each tree node reachable from the root (reached once only, nested at most kMaxDepth
// deep), each name and each payload lie within the bytes, and compression is one this Qt
// reads, with expanded sizes that add up to at most kMaxExpandedSize.
bool isSafe(const QByteArray &bundle);

// The bytes of the bundle at path when it is a regular file of at most kMaxFileSize bytes that
// isSafe() accepts; otherwise nothing.
QByteArray readIfSafe(const QString &path);

// Registers the bundle at path with Qt's resource system, at the resource root, when it is a
// regular file that isSafe() accepts; otherwise does nothing. The path is registered exactly
// as given, so that unregistering the same string undoes it.
void registerIfSafe(const QString &path);

} // namespace rezurodizuvezuzozar::IconBundle

#endif // REZ_CONFIG_ICONBUNDLE_H
