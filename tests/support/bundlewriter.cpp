/*
 * Builds a resource bundle in memory from a list of paths. The paths are first merged into a tree
 * of Nodes, which is then flattened breadth-first so that each folder's children get consecutive
 * positions. One pass over that order fills the tree, payload and name sections together, and the
 * header with their offsets goes in front.
 */
#include "bundlewriter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QtCore/QtEndian>

namespace {

// The hash Qt's resource tree sorts siblings by.
quint32 nameHash(const QString &name)
{
    // Works on UTF-16 units and stays below 2^28: "a" gives 0x61 and "ab" gives 0x610 + 0x62 =
    // 0x672.
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}

struct Node
{
    QString name;
    std::map<QString, std::unique_ptr<Node>> children;  // none: a file
    bool isFile = false;
    int index = 0;
    int firstChild = 0;
};

void append16(QByteArray *bytes, quint16 value)
{
    char buffer[2];
    qToBigEndian(value, buffer);
    bytes->append(buffer, 2);
}

void append32(QByteArray *bytes, quint32 value)
{
    char buffer[4];
    qToBigEndian(value, buffer);
    bytes->append(buffer, 4);
}

std::vector<Node *> sortedChildren(const Node &node)
{
    std::vector<Node *> children;
    for (const auto &child : node.children)
        children.push_back(child.second.get());
    // Lookup searches siblings by hash, so this order is required. Equal hashes keep the map's
    // name order, which makes the output repeatable.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node *a, const Node *b) { return nameHash(a->name) < nameHash(b->name); });
    return children;
}

} // namespace

QByteArray bundleHolding(const QStringList &paths)
{
    Node root;
    for (const QString &path : paths) {
        Node *node = &root;
        for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            // Paths with a common folder share its node, and a repeated path adds nothing.
            std::unique_ptr<Node> &child = node->children[name];
            if (!child) {
                child.reset(new Node);
                child->name = name;
            }
            node = child.get();
        }
        node->isFile = true;
    }
    // Nodes in breadth-first order: each folder's children next to each other, sorted by hash.
    std::vector<Node *> order{&root};
    // The list grows while it is walked, hence the index. For "icons/doc.svg" the root is 0 with
    // its first child at 1, icons is 1 with its first child at 2, and doc.svg is 2.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->index = int(i);
        order[i]->firstChild = int(order.size());
        for (Node *child : sortedChildren(*order[i]))
            order.push_back(child);
    }
    QByteArray names;
    QByteArray payloads;
    QByteArray tree;
    for (Node *node : order) {
        const quint32 nameOffset = quint32(names.size());
        if (node != &root) {
            append16(&names, quint16(node->name.size()));
            append32(&names, nameHash(node->name));
            for (const QChar c : node->name)
                append16(&names, c.unicode());
        }
        append32(&tree, node == &root ? 0 : nameOffset);
        if (node->isFile) {
            append16(&tree, 0);  // flags
            append16(&tree, 0);  // QLocale::AnyCountry
            append16(&tree, 1);  // QLocale::C
            append32(&tree, quint32(payloads.size()));
            // The file's content is simply its own name.
            const QByteArray content = node->name.toUtf8();
            append32(&payloads, quint32(content.size()));
            payloads += content;
        } else {
            append16(&tree, 0x02);  // a folder
            append32(&tree, quint32(node->children.size()));
            append32(&tree, quint32(node->firstChild));
        }
        // Either kind of entry is 22 bytes long, so a reader can find one by its index.
        tree.append(8, '\0');  // no modification time
    }
    QByteArray bundle("qres");
    // Four bytes of magic and four 32-bit numbers. With only "icons/doc.svg", the tree takes 66
    // bytes, payloads start at 86 and names at 97.
    const quint32 header = 20;
    append32(&bundle, 2);
    append32(&bundle, header);
    append32(&bundle, header + quint32(tree.size()));
    append32(&bundle, header + quint32(tree.size() + payloads.size()));
    return bundle + tree + payloads + names;
}
