#include "hostimages.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

namespace rezurodizuvezuzozar {

namespace {

// Qt's image readers warn about every damaged file on the standard error: here a damaged file
// is the finding, told in the check's own words.
class QuietReaders
{
public:
    QuietReaders() : m_previous(qInstallMessageHandler(ignore)) {}
    ~QuietReaders() { qInstallMessageHandler(m_previous); }
    QuietReaders(const QuietReaders &) = delete;
    QuietReaders &operator=(const QuietReaders &) = delete;

private:
    static void ignore(QtMsgType, const QMessageLogContext &, const QString &) {}
    QtMessageHandler m_previous;
};

bool isVector(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

// Whether the reader of that format alone takes the bytes for an image: raster images decoded
// whole, vector images parsed.
bool decodesAs(const QByteArray &bytes, const QByteArray &format)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (isVector(format))
        return reader.canRead() && reader.size().isValid();
    return !reader.read().isNull();
}

QByteArray detectedFormat(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).toLower();
}

QString formatList()
{
    QStringList names;
    for (const QByteArray &format : hostQtImageFormats())
        names.append(QString::fromLatin1(format.toUpper()));
    return names.join(QStringLiteral(", "));
}

} // namespace

QList<QByteArray> hostQtImageFormats()
{
    return {"bmp", "cur", "gif", "ico", "pbm", "pgm", "png", "ppm", "svg", "svgz", "xbm", "xpm"};
}

bool hostQtReadsZstdBundles()
{
    return false;
}

QString hostDecodingProblem(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.isEmpty())
        return QStringLiteral("it is empty");
    if (bytes.startsWith("version https://git-lfs.github.com/spec/"))
        return QStringLiteral("it is a Git LFS pointer, not the image: it was checked out without git lfs");
    static const QList<QByteArray> hostFormats = hostQtImageFormats();
    // Qt asks every plugin for its formats each time: once is enough.
    static const QList<QByteArray> readHere = QImageReader::supportedImageFormats();
    const QuietReaders quiet;
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    QByteArray detected;
    QList<QByteArray> tried;
    for (int pass = 0; pass < 2; ++pass) {
        // The content is asked only when the suffix's reader does not take the bytes.
        if (pass == 1)
            detected = detectedFormat(bytes);
        const QByteArray &format = pass == 0 ? suffix : detected;
        if (!hostFormats.contains(format) || tried.contains(format))
            continue;
        if (!readHere.contains(format))
            return QString();
        if (decodesAs(bytes, format))
            return QString();
        tried.append(format);
    }
    if (!detected.isEmpty() && !hostFormats.contains(detected)) {
        return QStringLiteral("its bytes are %1, which the host's Qt does not read (it reads %2)")
            .arg(QString::fromLatin1(detected.toUpper()), formatList());
    }
    if (tried.isEmpty())
        return QStringLiteral("its bytes are in no format the host's Qt reads (%1)").arg(formatList());
    return QStringLiteral("its bytes do not decode as %1: the file is cut short or damaged")
        .arg(QString::fromLatin1(tried.first().toUpper()));
}

} // namespace rezurodizuvezuzozar
