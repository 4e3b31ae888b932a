// Icon bundles in rcc's binary format (version 2) made from a list of paths, for shapes rcc
// would never write: names that claim any hash, folders of a million files. Every file holds
// payloadSize bytes of its own (empty files share one payload); every name claims the hash Qt
// computes for it unless a hash function says otherwise.
#ifndef REZ_TESTS_RCCWRITER_H
#define REZ_TESTS_RCCWRITER_H

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include "testicons.h"

namespace RccWriter {

// The hash Qt's resource lookup computes for a name, and which rcc stores beside it.
inline quint32 qtHash(const QString &name)
{
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

using HashFunction = std::function<quint32(const QString &name)>;
// A file's bytes by its name.
using ContentFunction = std::function<QByteArray(const QString &name)>;

namespace detail {

struct Node
{
    bool isFolder = false;
    std::map<QString, std::unique_ptr<Node>> children;
};

inline void put32(QByteArray *out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out->append(bytes, 4);
}

inline void put16(QByteArray *out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out->append(bytes, 2);
}

} // namespace detail

inline QByteArray bundleOf(const QStringList &files, const HashFunction &hash = qtHash, int payloadSize = 0,
                           const ContentFunction &content = ContentFunction())
{
    using detail::Node;
    Node root;
    root.isFolder = true;
    for (const QString &file : files) {
        Node *folder = &root;
        const QStringList names = file.split(QLatin1Char('/'));
        for (int i = 0; i < names.size(); ++i) {
            std::unique_ptr<Node> &child = folder->children[names.at(i)];
            if (!child)
                child.reset(new Node);
            child->isFolder = child->isFolder || i + 1 < names.size();
            folder = child.get();
        }
    }

    // Folders breadth first; each one's children consecutive and ordered by the hash they
    // claim, as Qt's binary search expects.
    struct Placed
    {
        const Node *node;
        QString name;
    };
    std::vector<Placed> order{{&root, QString()}};
    std::vector<quint32> firstChild(1, 0);
    for (size_t at = 0; at < order.size(); ++at) {
        firstChild[at] = quint32(order.size());
        std::vector<Placed> children;
        for (const auto &child : order[at].node->children)
            children.push_back({child.second.get(), child.first});
        std::stable_sort(children.begin(), children.end(), [&hash](const Placed &a, const Placed &b) {
            return hash(a.name) < hash(b.name);
        });
        order.insert(order.end(), children.begin(), children.end());
        firstChild.resize(order.size(), 0);
    }

    QByteArray names;
    std::vector<quint32> nameOffsets(order.size(), 0);
    for (size_t i = 1; i < order.size(); ++i) {
        nameOffsets[i] = quint32(names.size());
        detail::put16(&names, quint16(order[i].name.size()));
        detail::put32(&names, hash(order[i].name));
        for (const QChar c : order[i].name)
            detail::put16(&names, c.unicode());
    }
    QByteArray payloads;
    detail::put32(&payloads, 0);
    QByteArray tree;
    tree.reserve(int(order.size()) * 22);
    for (size_t i = 0; i < order.size(); ++i) {
        const Node &node = *order[i].node;
        detail::put32(&tree, nameOffsets[i]);
        detail::put16(&tree, node.isFolder ? 0x02 : 0x00);
        if (node.isFolder) {
            detail::put32(&tree, quint32(node.children.size()));
            detail::put32(&tree, firstChild[i]);
        } else {
            detail::put16(&tree, 0);  // any country
            detail::put16(&tree, 1);  // QLocale::C
            if (content) {
                const QByteArray bytes = content(order[i].name);
                detail::put32(&tree, quint32(payloads.size()));
                detail::put32(&payloads, quint32(bytes.size()));
                payloads += bytes;
            } else if (payloadSize == 0) {
                detail::put32(&tree, 0);  // the one empty payload
            } else {
                detail::put32(&tree, quint32(payloads.size()));
                detail::put32(&payloads, quint32(payloadSize));
                payloads += QByteArray(payloadSize, char('a' + i % 26));
            }
        }
        detail::put32(&tree, 0);      // last modified
        detail::put32(&tree, 0);
    }
    const quint32 treeAt = 20;
    const quint32 payloadsAt = treeAt + quint32(tree.size());
    const quint32 namesAt = payloadsAt + quint32(payloads.size());
    QByteArray bundle("qres");
    detail::put32(&bundle, 2);
    detail::put32(&bundle, treeAt);
    detail::put32(&bundle, payloadsAt);
    detail::put32(&bundle, namesAt);
    return bundle + tree + payloads + names;
}

// A bundle of icons a host draws: each file a small image of the kind its name says.
inline QByteArray bundleOfIcons(const QStringList &files)
{
    return bundleOf(files, qtHash, 0, TestIcons::forName);
}

// A bundle of one file at the root, its bytes as given or compressed as rcc compresses them
// (qCompress: the expanded size, then zlib).
inline QByteArray bundleWithFile(const QString &name, const QByteArray &content, bool compressed)
{
    QByteArray names;
    detail::put16(&names, quint16(name.size()));
    detail::put32(&names, qtHash(name));
    for (const QChar c : name)
        detail::put16(&names, c.unicode());
    const QByteArray stored = compressed ? qCompress(content, 9) : content;
    QByteArray payloads;
    detail::put32(&payloads, quint32(stored.size()));
    payloads += stored;
    QByteArray tree;
    detail::put32(&tree, 0);  // the root: a folder of one
    detail::put16(&tree, 0x02);
    detail::put32(&tree, 1);
    detail::put32(&tree, 1);
    detail::put32(&tree, 0);
    detail::put32(&tree, 0);
    detail::put32(&tree, 0);  // the file
    detail::put16(&tree, compressed ? 0x01 : 0x00);
    detail::put16(&tree, 0);
    detail::put16(&tree, 1);
    detail::put32(&tree, 0);
    detail::put32(&tree, 0);
    detail::put32(&tree, 0);
    const quint32 treeAt = 20;
    const quint32 payloadsAt = treeAt + quint32(tree.size());
    QByteArray bundle("qres");
    detail::put32(&bundle, 2);
    detail::put32(&bundle, treeAt);
    detail::put32(&bundle, payloadsAt);
    detail::put32(&bundle, payloadsAt + quint32(payloads.size()));
    return bundle + tree + payloads + names;
}

// Names of two letters that all claim one hash, as many as wanted up to 17: Qt's hash of "ab"
// is 16 * 'a' + 'b'. The second letters lie in Latin Extended (U+0100 to U+0200).
inline QStringList collidingNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString(QChar(ushort('a' + i))) + QChar(ushort(0x100 + 16 * (16 - i))));
    return names;
}

} // namespace RccWriter

#endif // REZ_TESTS_RCCWRITER_H
