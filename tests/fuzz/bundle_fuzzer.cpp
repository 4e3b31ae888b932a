// Feeds any bytes to the icon bundle check. Whatever it accepts is walked here on its own terms,
// to assert what the check promises of Qt's lookup cost, then registered and walked the way a
// host's lookups walk it: every folder listed, every file read and expanded. Under
// AddressSanitizer a read outside the bytes is a finding.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QtEndian>

#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

namespace {

quint32 be32(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Every folder's children, counted by the hash their names claim: Qt compares the names of all
// the siblings that claim the hash of the name it looks for.
void assertSiblingsPerHashBounded(const QByteArray &bundle)
{
    const quint32 version = be32(bundle, 4);
    const qint64 tree = be32(bundle, 8);
    const qint64 names = be32(bundle, 16);
    const qint64 nodeSize = version >= 2 ? 22 : 14;
    const qint64 nodes = (bundle.size() - tree) / nodeSize;
    std::vector<qint64> folders{0};
    for (qint64 walked = 0; !folders.empty() && walked <= nodes; ++walked) {
        const qint64 node = tree + folders.back() * nodeSize;
        folders.pop_back();
        if (!(qFromBigEndian<quint16>(bundle.constData() + node + 4) & 0x02))
            continue;
        const qint64 count = be32(bundle, node + 6);
        const qint64 first = be32(bundle, node + 10);
        std::map<quint32, int> claims;
        for (qint64 child = first; child < first + count; ++child) {
            const qint64 name = names + be32(bundle, tree + child * nodeSize);
            if (++claims[be32(bundle, name + 2)] > IconBundle::kMaxSiblingsPerHash)
                __builtin_trap();
            folders.push_back(child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly size bytes, so that any read past them is caught.
    const QByteArray bundle(reinterpret_cast<const char *>(data), int(size));
    if (!IconBundle::isSafe(bundle))
        return 0;
    assertSiblingsPerHashBounded(bundle);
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
