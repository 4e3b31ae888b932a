// What the Windows host's Qt reads of an add-on's icons: the image formats it decodes and the
// bundle compression it registers, and the one decoding of an icon's bytes that check, preview
// and the language server share.
#ifndef REZ_TOOLS_CHECK_HOSTIMAGES_H
#define REZ_TOOLS_CHECK_HOSTIMAGES_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

// Far above any icon; a larger one is not decoded here, and gets no verdict.
constexpr qint64 kMaxDecodedIconSize = 16 * 1024 * 1024;

// The formats QImageReader reads in the Qt the project builds for Windows: its built-in
// readers and the gif, ico and svg plugins a host ships, in lower case.
QList<QByteArray> hostQtImageFormats();

// Whether that Qt registers a bundle compressed with zstd: it is built without zstd.
bool hostQtReadsZstdBundles();

// Why the host's Qt draws nothing from these bytes of the file named fileName (its suffix picks
// the reader first, as a QIcon of the file does, then its content), or nothing when it decodes
// them. Vector images are parsed, not drawn. Only the host's formats count, whatever this
// machine's Qt reads besides; a format the host reads that this machine cannot gives no verdict.
QString hostDecodingProblem(const QByteArray &bytes, const QString &fileName);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_HOSTIMAGES_H
