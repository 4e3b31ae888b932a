// The add-on's icon bundle, a file in Qt's binary resource format. Qt checks little of a
// bundle before it registers one, and then reads it on every ":/" lookup anywhere in the
// host: offsets that point outside the file crash the host long after registration. So the
// whole structure is checked first, and only a bundle that passes is handed to Qt: the very
// bytes that were checked, from memory, so that nothing done to the file later reaches Qt.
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
// Qt finds a name by a binary search on the hashes its siblings claim, then compares every
// sibling that claims the same hash: this bounds that second step of every ":/" lookup.
constexpr int kMaxSiblingsPerHash = 16;
// The distinct bundles held in memory for Qt at once, however often they are registered.
constexpr qint64 kMaxHeldBytes = 64 * 1024 * 1024;

// Whether Qt can read every node, name and payload of the bundle without leaving it, in
// bounded time, and without the bundle speaking for Qt itself: the header, each tree node
// reachable from the root (reached once only, nested at most kMaxDepth deep), each name and
// each payload lie within the bytes; names are not empty, "." or "..", and hold no separator;
// at most kMaxSiblingsPerHash siblings claim one hash; compression is one this Qt reads, with
// expanded sizes that add up to at most kMaxExpandedSize; and there is no node at
// /qt/etc/qt.conf (where Qt reads its library and plugin paths) nor at or under
// /qt-project.org (Qt's own resources).
bool isSafe(const QByteArray &bundle);

// The bytes of the bundle at path when it is a regular file of at most kMaxFileSize bytes that
// isSafe() accepts; otherwise nothing.
QByteArray readIfSafe(const QString &path);

// Registers the bundle at path with Qt's resource system, at the resource root, from a copy
// in memory of the bytes readIfSafe() accepted; otherwise, or when holding a new copy would
// exceed kMaxHeldBytes, does nothing. As with Qt's registration of a file, registering the
// same path again adds a registration; equal bytes share one copy. Returns whether it did.
bool registerIfSafe(const QString &path);

// Undoes the earliest registration that registerIfSafe() made for exactly this path, as Qt's
// unregistering of a file by its path would, and says whether there was one. A copy that no
// registration refers to any more is freed at once, unless Qt still reads it then (a QResource
// or QFile of the host open on it): Qt never says when it stops, so that copy stays held, and
// counts against kMaxHeldBytes, for the life of the process. Nothing is freed when the library
// is unloaded: Qt goes on reading the bundles that are still registered.
bool unregisterOne(const QString &path);

} // namespace rezurodizuvezuzozar::IconBundle

#endif // REZ_CONFIG_ICONBUNDLE_H
