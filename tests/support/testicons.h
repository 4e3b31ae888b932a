// The smallest icons the host's Qt decodes, one per kind an add-on ships, for fixtures that
// stand for a well-made add-on.
#ifndef REZ_TESTS_TESTICONS_H
#define REZ_TESTS_TESTICONS_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace TestIcons {

// A picture of one pixel.
inline QByteArray png()
{
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
        "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x50\x70\x68\xf8\x0f\x00\x03\x44"
        "\x01\xe0\x32\xaa\xbf\x84\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return QByteArray(bytes, sizeof bytes - 1);
}

// One icon of one pixel, 32 bits, with its mask.
inline QByteArray ico()
{
    static const char bytes[] =
        "\x00\x00\x01\x00\x01\x00\x01\x01\x00\x00\x01\x00\x20\x00\x30\x00\x00\x00\x16\x00\x00\x00\x28\x00\x00\x00"
        "\x01\x00\x00\x00\x02\x00\x00\x00\x01\x00\x20\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x40\x20\xff\x00\x00\x00\x00";
    return QByteArray(bytes, sizeof bytes - 1);
}

inline QByteArray svg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"8\"/></svg>\n";
}

// The icon of the kind a file name's suffix says; an empty file for any other name.
inline QByteArray forName(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return png();
    if (lower.endsWith(QLatin1String(".ico")))
        return ico();
    if (lower.endsWith(QLatin1String(".svg")))
        return svg();
    return QByteArray();
}

} // namespace TestIcons

#endif // REZ_TESTS_TESTICONS_H
