// Feeds any bytes to the icon bundle check. Whatever it accepts is registered and then walked
// the way a host's lookups walk it: every folder listed, every file read and expanded. Under
// AddressSanitizer a read outside the bytes is a finding.
#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QResource>

#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly size bytes, so that any read past them is caught.
    const QByteArray bundle(reinterpret_cast<const char *>(data), int(size));
    if (!IconBundle::isSafe(bundle))
        return 0;
    const uchar *bytes = reinterpret_cast<const uchar *>(bundle.constData());
    if (!QResource::registerResource(bytes, QStringLiteral("/fuzz")))
        return 0;
    QFile::exists(QStringLiteral(":/fuzz/unrelated/path.png"));
    QDirIterator it(QStringLiteral(":/fuzz"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }
    QResource::unregisterResource(bytes, QStringLiteral("/fuzz"));
    return 0;
}
