// The Qt a host runs the library on: the Qt the project builds for Windows, which the README
// tells hosts to ship. Decoding, bundle decompression and image decoding are that Qt's, not the
// Qt the tool runs on: Debian's Qt decodes through ICU, renames codecs and reads zstd bundles,
// while the host's has its own codecs, zlib alone and the image plugins it ships.
//
// Nothing here is typed in by hand: hostqt.txt is what tests/tools/hostqtprobe.cpp prints when built
// against that Qt and run under Wine (its configure features, QTextCodec's codecs in its own
// order, QImageReader's formats), and the Windows suite runs the probe again and compares.
#ifndef REZ_TOOLS_WINDOWSCODECS_H
#define REZ_TOOLS_WINDOWSCODECS_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class QTextCodec;

namespace rezurodizuvezuzozar::HostQt {

struct Codec
{
    int mib = 0;
    QByteArray name;
    QList<QByteArray> aliases;
};

// The host's Qt version, as "5.15.8".
QString version();

// A configure feature of the host's Qt (QT_FEATURE_name): 1 when built in, -1 when not, 0 when
// the description does not name it.
int feature(const char *name);

// Every text codec, in the order the host's QTextCodec::codecForName tries them.
const QVector<Codec> &codecs();

// Every name and alias, as QTextCodec::availableCodecs() lists them there.
QStringList codecNames();

// The codec the host's Qt finds for an encoding name, by its own rule: the first codec whose
// name or an alias has the same ASCII letters and digits, in any case; null for none.
const Codec *codecForName(const QByteArray &name);
const Codec *codecForName(const QString &name);
const Codec *codecForMib(int mib);

// "System": the ANSI code page of the machine the host runs on, which no file can count on.
bool readsByMachine(const Codec &codec);

// The codec that converts as the host's does: that Qt's own when the tool runs on it (Windows),
// else Qt's own codecs built into the tool. "System" off Windows converts as windows-1252.
QTextCodec *textCodec(const Codec &codec);

// Bundle compression: Qt's resource format may hold zlib or zstd data; the host's Qt has no zstd
// (rcc --compress-algo zstd, Qt 6 rcc's default, gives a bundle whose files it cannot read).
bool decompressesZstd();
// The algorithms a bundle built for the host may use: "zlib" (and none, which is always read).
QStringList bundleCompressions();

// The image formats the host's QImageReader decodes, with the plugins the project's Qt ships
// (lower case, as supportedImageFormats() gives them: "bmp", "ico", "png", "svg"...).
const QList<QByteArray> &imageFormats();
bool drawsImageFormat(const QByteArray &format);

} // namespace rezurodizuvezuzozar::HostQt

#endif // REZ_TOOLS_WINDOWSCODECS_H
