// The check of a bundle's format: what Qt reads of it, and whether all of it lies where Qt looks.
#include "iconbundle.h"

#include <algorithm>
#include <vector>

#include <QtCore/QtEndian>

#include "regularfile.h"

namespace rezurodizuvezuzozar::IconBundle {

namespace {

// The layout Qt 5.15 reads (rcc's binary output, format versions 1 to 3): a header of big-endian
// numbers, then a tree of fixed-size nodes, a table of names and the payloads, each found by an
// offset from the header.
enum NodeFlag : quint16 { Compressed = 0x01, Directory = 0x02, CompressedZstd = 0x04 };

constexpr quint32 kZstdMagic = 0xFD2FB528u;

// Where a folder lies, as far as Qt's own paths are concerned: the root, /qt, /qt/etc (which
// hold the names a bundle must not take from Qt) or anywhere else.
enum class Place { Elsewhere, Root, QtFolder, QtEtcFolder };

struct Pending
{
    qint64 node;
    int depth;
    Place place;
};

class Bundle
{
public:
    explicit Bundle(const QByteArray &bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.constData())), m_size(bytes.size())
    {
    }

    bool check();

private:
    bool within(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    quint16 u16(qint64 at) const { return qFromBigEndian<quint16>(m_data + at); }
    quint32 u32(qint64 at) const { return qFromBigEndian<quint32>(m_data + at); }
    // Offsets that Qt reads as signed numbers: a negative one points before the file.
    qint64 offset32(qint64 at) const { return qFromBigEndian<qint32>(m_data + at); }
    qint64 nodeAt(qint64 node) const { return m_tree + node * m_nodeSize; }

    bool readHeader();
    bool checkNode(const Pending &pending);
    bool checkChildren(const Pending &folder, qint64 firstChild, qint64 childCount);
    bool checkName(qint64 nameOffset) const;
    bool nameIs(qint64 nameOffset, QLatin1String text) const;
    bool checkPayload(qint64 payloadOffset, quint16 flags);
    bool checkZstdFrame(qint64 at, quint32 length, quint64 *contentSize) const;
    bool addExpanded(quint64 size);

    const uchar *m_data;
    qint64 m_size;
    int m_version = 0;
    quint32 m_fileFlags = 0;
    qint64 m_tree = 0;
    qint64 m_names = 0;
    qint64 m_payloads = 0;
    qint64 m_nodeSize = 0;
    quint64 m_expanded = 0;
    std::vector<bool> m_reached;
    std::vector<Pending> m_pending;
    std::vector<quint32> m_hashes;
};

bool Bundle::readHeader()
{
    if (!within(0, 20) || m_data[0] != 'q' || m_data[1] != 'r' || m_data[2] != 'e' || m_data[3] != 's')
        return false;
    m_version = int(u32(4));
    if (m_version < 1 || m_version > 3)
        return false;
    m_tree = offset32(8);
    m_payloads = offset32(12);
    m_names = offset32(16);
    if (m_version >= 3) {
        if (!within(20, 4))
            return false;
        m_fileFlags = u32(20);
    }
    const quint32 readable = Compressed | CompressedZstd;
    if (m_fileFlags & ~readable)
        return false;
    m_nodeSize = m_version >= 2 ? 22 : 14;
    return within(m_tree, m_nodeSize) && within(m_names, 0) && within(m_payloads, 0);
}

bool Bundle::checkName(qint64 nameOffset) const
{
    // A length, a hash, then the name's UTF-16 code units.
    const qint64 at = m_names + nameOffset;
    if (nameOffset < 0 || !within(at, 6))
        return false;
    const int length = u16(at);
    if (length == 0 || !within(at + 6, 2 * qint64(length)))
        return false;
    // Paths are looked up by name: an empty name, "." or ".." or a separator inside one would
    // make a folder its own descendant, and a walk of the resources endless.
    bool dotsOnly = length <= 2;
    for (int i = 0; i < length; ++i) {
        const quint16 unit = u16(at + 6 + 2 * i);
        if (unit == '/' || unit == '\\')
            return false;
        dotsOnly = dotsOnly && unit == '.';
    }
    return !dotsOnly;
}

// For a name that checkName() accepted. Qt compares names exactly, case included.
bool Bundle::nameIs(qint64 nameOffset, QLatin1String text) const
{
    const qint64 at = m_names + nameOffset;
    if (u16(at) != text.size())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        if (u16(at + 6 + 2 * i) != quint16(uchar(text.at(i).toLatin1())))
            return false;
    }
    return true;
}
bool Bundle::checkZstdFrame(qint64 at, quint32 length, quint64 *contentSize) const
{
    // Qt allocates the frame's declared content size before it decompresses.
    if (!(m_fileFlags & CompressedZstd) || length < 5 || qFromLittleEndian<quint32>(m_data + at) != kZstdMagic)
        return false;
    const uchar descriptor = m_data[at + 4];
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = descriptor & 0x20;
    static const int dictionaryIdSizes[] = {0, 1, 2, 4};
    const qint64 sizeField = at + 5 + (singleSegment ? 0 : 1) + dictionaryIdSizes[descriptor & 3];
    static const int contentSizeSizes[] = {0, 2, 4, 8};
    const int sizeBytes = sizeFlag == 0 && singleSegment ? 1 : contentSizeSizes[sizeFlag];
    if (sizeBytes == 0 || sizeField + sizeBytes > at + length)
        return false;
    *contentSize = 0;
    for (int i = sizeBytes - 1; i >= 0; --i)
        *contentSize = (*contentSize << 8) | m_data[sizeField + i];
    // The format saves a two-byte size less 256: the sizes below 256 have the one-byte field.
    if (sizeBytes == 2)
        *contentSize += 256;
    return true;
}

bool Bundle::addExpanded(quint64 size)
{
    if (size > quint64(kMaxExpandedSize) - m_expanded)
        return false;
    m_expanded += size;
    return true;
}

bool Bundle::checkPayload(qint64 payloadOffset, quint16 flags)
{
    // A length, then the bytes; compressed bytes start with what they expand to.
    const qint64 at = m_payloads + payloadOffset;
    if (payloadOffset < 0 || !within(at, 4))
        return false;
    const quint32 length = u32(at);
    if (!within(at + 4, length))
        return false;
    quint64 contentSize = 0;
    switch (flags & (Compressed | CompressedZstd)) {
    case 0:
        return addExpanded(length);
    case Compressed:
        return length >= 4 && addExpanded(u32(at + 4));
    case CompressedZstd:
        return checkZstdFrame(at + 4, length, &contentSize) && addExpanded(contentSize);
    default:
        return false;
    }
}

bool Bundle::checkNode(const Pending &pending)
{
    const qint64 at = nodeAt(pending.node);
    const quint16 flags = u16(at + 4);
    if (flags & ~(Compressed | Directory | CompressedZstd))
        return false;
    if (!(flags & Directory))
        return pending.node != 0 && checkPayload(offset32(at + 10), flags);
    const qint64 childCount = offset32(at + 6);
    const qint64 firstChild = offset32(at + 10);
    if (flags != Directory || childCount < 0 || firstChild < 0)
        return false;
    if (childCount == 0)
        return true;
    const qint64 nodeCount = qint64(m_reached.size());
    if (pending.depth >= kMaxDepth || firstChild > nodeCount || childCount > nodeCount - firstChild)
        return false;
    return checkChildren(pending, firstChild, childCount);
}

// A folder's children are checked together: their names, the hashes they claim, and whether
// one would stand in for a file of Qt's own.
bool Bundle::checkChildren(const Pending &folder, qint64 firstChild, qint64 childCount)
{
    m_hashes.clear();
    for (qint64 child = firstChild; child < firstChild + childCount; ++child) {
        if (m_reached[size_t(child)])
            return false;
        m_reached[size_t(child)] = true;
        const qint64 nameOffset = offset32(nodeAt(child));
        if (!checkName(nameOffset))
            return false;
        m_hashes.push_back(u32(m_names + nameOffset + 2));

        Place place = Place::Elsewhere;
        switch (folder.place) {
        case Place::Root:
            if (nameIs(nameOffset, QLatin1String("qt-project.org")))
                return false;
            if (nameIs(nameOffset, QLatin1String("qt")))
                place = Place::QtFolder;
            break;
        case Place::QtFolder:
            if (nameIs(nameOffset, QLatin1String("etc")))
                place = Place::QtEtcFolder;
            break;
        case Place::QtEtcFolder:
            if (nameIs(nameOffset, QLatin1String("qt.conf")))
                return false;
            break;
        case Place::Elsewhere:
            break;
        }
        m_pending.push_back({child, folder.depth + 1, place});
    }
    std::sort(m_hashes.begin(), m_hashes.end());
    for (size_t i = kMaxSiblingsPerHash; i < m_hashes.size(); ++i) {
        if (m_hashes[i] == m_hashes[i - kMaxSiblingsPerHash])
            return false;
    }
    return true;
}

bool Bundle::check()
{
    if (m_size > kMaxFileSize || !readHeader())
        return false;
    // Every node lies wholly inside the file, so their number is bounded by its size.
    m_reached.assign(size_t((m_size - m_tree) / m_nodeSize), false);
    m_reached[0] = true;
    // The root has no name; Qt never reads one for it.
    m_pending.push_back({0, 0, Place::Root});
    while (!m_pending.empty()) {
        const Pending next = m_pending.back();
        m_pending.pop_back();
        if (!checkNode(next))
            return false;
    }
    return true;
}

} // namespace

bool isSafe(const QByteArray &bundle)
{
    return Bundle(bundle).check();
}

QByteArray readIfSafe(const QString &path)
{
    QByteArray bundle;
    if (!readRegularFile(path, kMaxFileSize, &bundle) || !isSafe(bundle))
        return QByteArray();
    return bundle;
}

} // namespace rezurodizuvezuzozar::IconBundle
