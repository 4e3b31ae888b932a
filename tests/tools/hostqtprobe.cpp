// Prints what the Qt it is built against gives a host, in the form of the tool's description
// of the host's Qt (tools/onlinefileconfig/check/hostqt.txt): the configure features that decide
// decoding and bundle compression, every text codec in the order Qt looks names up, and the
// image formats Qt's readers and the plugins beside it decode. Built for Windows against the
// project's Qt and run under Wine, its output is what the tool must hold.
#include <cstdio>

#include <QtCore/QCoreApplication>
#include <QtCore/QTextCodec>
#include <QtCore/private/qconfig_p.h>
#include <QtCore/private/qtcore-config_p.h>
#include <QtGui/QImageReader>

namespace {

void print(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
}

QByteArray feature(const char *name, int value)
{
    return "feature\t" + QByteArray(name) + '\t' + QByteArray::number(value);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    print("qt\t" QT_VERSION_STR);
    print(feature("icu", QT_FEATURE_icu));
    print(feature("iconv", QT_FEATURE_iconv));
    print(feature("big_codecs", QT_FEATURE_big_codecs));
    print(feature("zstd", QT_FEATURE_zstd));
    print(feature("system_zlib", QT_FEATURE_system_zlib));
    // One line a codec, in the order of Qt's list, which codecForName walks: the first codec
    // whose name or alias matches wins.
    for (const int mib : QTextCodec::availableMibs()) {
        const QTextCodec *codec = QTextCodec::codecForMib(mib);
        QByteArray line = "codec\t" + QByteArray::number(mib) + '\t' + codec->name();
        for (const QByteArray &alias : codec->aliases())
            line += '\t' + alias;
        print(line);
    }
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        print("image\t" + format);
    return 0;
}
