// Only a bundle whose every offset stays inside the file reaches Qt's resource system: damaged
// copies of real rcc output are refused, silently, and the host's ":/" lookups stay safe.
#include <functional>

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include "casename.h"
#include "addonpaths.h"
#include "iconbundle.h"
#include "qtprinters.h"
#include "rccwriter.h"
#include "readfile.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

#ifndef _WIN32
#  include <sys/stat.h>
#  include <unistd.h>
#endif

using namespace rezurodizuvezuzozar;

namespace {

// The bounds as the README states them, so that a bound changed in the code fails here instead of
// moving the test with it.
constexpr int kMaxBundleDepth = 64;
// The bound itself is still accepted: SizeIsBounded expects a file of 33554432 bytes to be
// registered and one of 33554433 to be refused.
constexpr qint64 kMaxBundleFileSize = 32 * 1024 * 1024;

QByteArray realBundle(const char *name)
{
    // The directory macro is a string literal and joins the rest at compile time, so "one" gives
    // bundle_one.rcc in that directory. Callers check the bytes for emptiness before they rely on
    // them.
    return readFile(QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_%1.rcc").arg(QLatin1String(name)));
}

// Where the fields of an rcc file lie, read from its header (format versions 2 and 3).
class Layout
{
public:
    // Keeps a pointer and copies no field, so each offset is computed from the bytes as they are
    // at that moment. Once a damage has moved the tree offset, node() follows the new one.
    explicit Layout(QByteArray *bytes) : m_bytes(bytes) {}

    // No bounds are checked here: the position must leave four bytes before the end, which holds
    // for the intact bundle the damages start from.
    quint32 get(int at) const { return qFromBigEndian<quint32>(m_bytes->constData() + at); }
    // data() detaches the array first, so other QByteArrays that share the bytes keep the
    // undamaged ones.
    void set(int at, quint32 value) { qToBigEndian(value, m_bytes->data() + at); }
    // The width written follows from the parameter's type: a '.' passed in becomes a quint16 and
    // is stored as the two bytes 00 2E, one UTF-16 unit.
    void set16(int at, quint16 value) { qToBigEndian(value, m_bytes->data() + at); }

    // Positions count from the start of the file, after the four bytes "qres". A version 2 header
    // ends at byte 20, where nestedBundle puts its tree; the file flags at 20 are there only from
    // version 3 on.
    static constexpr int kVersion = 4, kTree = 8, kPayloads = 12, kNames = 16, kFileFlags = 20;
    // A node takes 22 bytes, so with the tree at 20 node 2 starts at 64. Bytes 10 to 13 of a node
    // hold the first child's index for a folder and the payload offset for a file, which is why
    // two constants below share the value 10.
    int node(int index) const { return int(get(kTree)) + 22 * index; }
    // Node fields, from the node's start.
    static constexpr int kName = 0, kFlags = 4, kChildCount = 6, kFirstChild = 10, kPayload = 10;
    // The offset in the node counts from the start of the payloads, not of the file. What lies
    // there first is the payload's length in four bytes, the field PayloadLengthPastTheEnd
    // overwrites.
    int payloadOf(int index) const { return int(get(kPayloads) + get(node(index) + kPayload)); }
    // A name entry is a length of two bytes, a hash of four and then the UTF-16 units. The first
    // unit therefore lies at nameOf() + 6 and the second at + 8, the places the dot and slash
    // cases write to.
    int nameOf(int index) const { return int(get(kNames) + get(node(index) + kName)); }

private:
    QByteArray *m_bytes;
};

// bundle_one.rcc holds the root (node 0), the folder rez-test-one (node 1) and the file
// one.txt in it (node 2).
struct DamageCase
{
    const char *name;
    // Edits the bytes in place and may change their size. The layout already points at the same
    // array, so both arguments describe one bundle.
    std::function<void(QByteArray &bytes, Layout &layout)> damage;
};

// Each entry starts from an intact bundle. NameUnitsPastTheEnd takes the bytes left after the
// name's header, halves them and adds one: with 40 bytes left it claims 21 units, which need 42.
// NodeReachedTwice raises the root's child count from 1 to 2, which makes node 2 a child of the
// root as well as of node 1.
const DamageCase kDamages[] = {
    {"TruncatedHeader", [](QByteArray &b, Layout &) { b.truncate(12); }},
    {"TruncatedByOneByte", [](QByteArray &b, Layout &) { b.chop(1); }},
    {"TreeOffsetAtTheEnd", [](QByteArray &b, Layout &l) { l.set(Layout::kTree, quint32(b.size())); }},
    {"TreeOffsetNegative", [](QByteArray &, Layout &l) { l.set(Layout::kTree, 0x80000000u); }},
    {"TreeLeavesNoRoomForTheRoot", [](QByteArray &b, Layout &l) { l.set(Layout::kTree, quint32(b.size() - 10)); }},
    {"NamesOffsetPastTheEnd", [](QByteArray &b, Layout &l) { l.set(Layout::kNames, quint32(b.size() + 100)); }},
    {"PayloadsOffsetPastTheEnd", [](QByteArray &b, Layout &l) { l.set(Layout::kPayloads, quint32(b.size() + 100)); }},
    {"UnknownVersion", [](QByteArray &, Layout &l) { l.set(Layout::kVersion, 4); }},
    {"UnknownFileFlags", [](QByteArray &, Layout &l) { l.set(Layout::kFileFlags, 0x100); }},
    {"NodeNameOffsetPastTheEnd", [](QByteArray &, Layout &l) { l.set(l.node(2) + Layout::kName, 0x7fff0000u); }},
    {"NameLengthPastTheEnd", [](QByteArray &, Layout &l) { l.set16(l.nameOf(2), 0xffff); }},
    // A name's length counts UTF-16 units, two bytes each: this one would end within the file
    // were they bytes.
    {"NameUnitsPastTheEnd",
     [](QByteArray &b, Layout &l) { l.set16(l.nameOf(2), quint16((b.size() - l.nameOf(2) - 6) / 2 + 1)); }},
    // Names a path lookup cannot tell from its folder: a walk of the resources would not end.
    {"EmptyName", [](QByteArray &, Layout &l) { l.set16(l.nameOf(2), 0); }},
    {"NameIsADot", [](QByteArray &, Layout &l) { l.set16(l.nameOf(2), 1); l.set16(l.nameOf(2) + 6, '.'); }},
    {"NameIsTwoDots",
     [](QByteArray &, Layout &l) { l.set16(l.nameOf(2), 2); l.set16(l.nameOf(2) + 6, '.'); l.set16(l.nameOf(2) + 8, '.'); }},
    {"NameWithASlash", [](QByteArray &, Layout &l) { l.set16(l.nameOf(2) + 8, '/'); }},
    {"PayloadOffsetPastTheEnd", [](QByteArray &b, Layout &l) { l.set(l.node(2) + Layout::kPayload, quint32(b.size())); }},
    {"PayloadOffsetNegative", [](QByteArray &, Layout &l) { l.set(l.node(2) + Layout::kPayload, 0xfffffff0u); }},
    {"PayloadLengthPastTheEnd", [](QByteArray &, Layout &l) { l.set(l.payloadOf(2), 0x7fffffffu); }},
    {"HugeChildCount", [](QByteArray &, Layout &l) { l.set(l.node(0) + Layout::kChildCount, 0x7fffffffu); }},
    {"NegativeChildCount", [](QByteArray &, Layout &l) { l.set(l.node(0) + Layout::kChildCount, 0xffffffffu); }},
    {"FirstChildPastTheTree", [](QByteArray &, Layout &l) { l.set(l.node(0) + Layout::kFirstChild, 1000); }},
    {"CycleBackToTheRoot", [](QByteArray &, Layout &l) { l.set(l.node(1) + Layout::kFirstChild, 0); }},
    {"FolderIsItsOwnChild", [](QByteArray &, Layout &l) { l.set(l.node(1) + Layout::kFirstChild, 1); }},
    {"NodeReachedTwice",
     [](QByteArray &, Layout &l) { l.set(l.node(0) + Layout::kChildCount, 2); }},
    {"UnknownNodeFlags", [](QByteArray &, Layout &l) { l.set16(l.node(2) + Layout::kFlags, 0x10); }},
    {"CompressedFolder", [](QByteArray &, Layout &l) { l.set16(l.node(1) + Layout::kFlags, 0x03); }},
    {"RootIsAFile", [](QByteArray &, Layout &l) { l.set16(l.node(0) + Layout::kFlags, 0x00); }},
    // The payload "first bundle\n" read as zlib data declares 0x66697273 bytes ("firs").
    {"ZlibDeclaresAHugeSize", [](QByteArray &, Layout &l) { l.set16(l.node(2) + Layout::kFlags, 0x01); }},
    {"ZstdWithoutTheFilesFlag", [](QByteArray &, Layout &l) { l.set16(l.node(2) + Layout::kFlags, 0x04); }},
};

class DamagedBundle : public ::testing::TestWithParam<DamageCase>
{
protected:
    // Runs after a failed ASSERT too, so the process-wide configuration object and its
    // registration do not leak into the next case.
    void TearDown() override { UninitOnlineFileConfig(); }
};

// Checks the refusal twice: by the checker alone, then through the exports, where a bundle that
// was registered in spite of it would show.
TEST_P(DamagedBundle, IsNeverRegistered)
{
    QByteArray bytes = realBundle("one");
    ASSERT_FALSE(bytes.isEmpty());
    // Without this a checker that refuses everything would pass all the damage cases.
    ASSERT_TRUE(IconBundle::isSafe(bytes)) << "the intact bundle is the baseline";
    // Must be built on the very array that is damaged next, since it reads and writes through the
    // pointer.
    Layout layout(&bytes);
    GetParam().damage(bytes, layout);
    EXPECT_FALSE(IconBundle::isSafe(bytes));

    const TestAddon addon;
    QFile file(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // Lookups anywhere in the resource system walk every registered bundle.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/rez-test-one/one.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/unrelated/path.png")));
    // Stronger than the failed lookups: a damaged bundle could be registered and still not resolve
    // these paths. False means that no registration stands under this path.
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(addon.folder())));
}

INSTANTIATE_TEST_SUITE_P(Rcc, DamagedBundle, ::testing::ValuesIn(kDamages),
                         CaseName());

TEST(IconBundle, RealBundlesAreSafe)
{
    // The last two guard against a checker that is too strict: one bundle holds a compressed
    // payload, the other siblings whose names share a hash.
    for (const char *name : {"one", "two", "zlib", "colliding"}) {
        const QByteArray bytes = realBundle(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_TRUE(IconBundle::isSafe(bytes)) << name;
    }
}

TEST(IconBundle, CompressedBundleIsRegisteredAndReadable)
{
    const TestAddon addon;
    ASSERT_TRUE(QFile::copy(QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_zlib.rcc"),
                            addon.resFolder() + QLatin1String("/icon.rcc")));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    QResource resource(QStringLiteral(":/rez-test-zlib/compressible.txt"));
    // Makes sure that rcc did compress this payload; stored plainly, it would leave the zlib path
    // untested.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::ZlibCompression);
    QFile file(resource.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("compressible line of text"));
    UninitOnlineFileConfig();
    // The resource and the open file still exist at this point, yet the path must no longer be
    // found.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/rez-test-zlib/compressible.txt")));
}

// A bundle whose one empty file lies depth levels below the root, in folders named "d".
QByteArray nestedBundle(int depth)
{
    // Four bytes of magic and four words of four bytes each make a header of 20 bytes, so the tree
    // follows it directly.
    const quint32 tree = 20;
    // There are depth folders, the root among them, and one file. For a depth of 64 that is 65
    // nodes or 1430 bytes, which puts the names at 1450 and the payloads at 1458.
    const quint32 names = tree + 22 * quint32(depth + 1);
    // The one name entry takes 8 bytes: 2 for its length, 4 for its hash and 2 for the single
    // unit.
    const quint32 payloads = names + 8;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);  // big-endian, as rcc writes
    // Written raw because the stream's operator for a char pointer would put a length before the
    // text.
    out.writeRawData("qres", 4);
    // The payloads offset comes before the names offset, although the names lie first in the file.
    out << quint32(2) << tree << payloads << names;
    // Folder number n has one child, node n + 1, and each node points at the same name entry,
    // offset 0. The chain ends at the file, which is node number depth.
    for (int node = 0; node < depth; ++node)
        out << quint32(0) << quint16(0x02) << quint32(1) << quint32(node + 1) << quint64(0);
    // The third field stands for the two 16-bit locale fields of a file node, so this node has 22
    // bytes like the folders.
    out << quint32(0) << quint16(0) << quint32(0) << quint32(0) << quint64(0);
    out << quint16(1) << quint32(0) << quint16('d');
    out << quint32(0);
    return bytes;
}

TEST(IconBundle, NestingIsBounded)
{
    // Both sides of the bound are tried, so a comparison that is off by one in either direction
    // fails.
    EXPECT_TRUE(IconBundle::isSafe(nestedBundle(kMaxBundleDepth)));
    EXPECT_FALSE(IconBundle::isSafe(nestedBundle(kMaxBundleDepth + 1)));
}

// Bundles that Qt would read safely but slowly, or that would speak for Qt itself.
struct ShapeCase
{
    const char *name;
    // Resource paths without the leading ":/", which the test adds for its lookups.
    QStringList files;
    // Expected of the checker and of the lookup after SetResPath alike.
    bool safe;
};

QStringList inFolder(const QString &folder, const QStringList &names)
{
    QStringList files;
    for (const QString &name : names)
        files.append(folder + QLatin1Char('/') + name);
    return files;
}

class BundleShape : public ::testing::TestWithParam<ShapeCase>
{
protected:
    void TearDown() override { UninitOnlineFileConfig(); }
};

TEST_P(BundleShape, IsRegisteredOnlyWhenSafe)
{
    const ShapeCase &c = GetParam();
    // Built in memory, because these shapes need names and hashes chosen by the test.
    const QByteArray bytes = RccWriter::bundleOf(c.files);
    EXPECT_EQ(IconBundle::isSafe(bytes), c.safe);

    const TestAddon addon;
    QFile file(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // What is registered is found where the paths say, by Qt's own lookup.
    for (const QString &path : c.files)
        EXPECT_EQ(QFile::exists(QLatin1String(":/") + path), c.safe) << qPrintable(path);
}

// Up to 16 siblings may claim one hash, in a folder or at the root; the 17th makes the bundle
// refused. Qt reads its settings from :/qt/etc/qt.conf and keeps resources of its own below
// :/qt-project.org, so a bundle with either is refused as a whole, whatever else it holds. The
// near misses, which differ in letter case, depth or ending, must stay accepted.
INSTANTIATE_TEST_SUITE_P(
    Trees, BundleShape,
    ::testing::Values(
        ShapeCase{"SixteenSiblingsClaimOneHash", inFolder(QStringLiteral("icons"), RccWriter::collidingNames(16)), true},
        ShapeCase{"SeventeenSiblingsClaimOneHash", inFolder(QStringLiteral("icons"), RccWriter::collidingNames(17)), false},
        ShapeCase{"SeventeenAtTheRoot", RccWriter::collidingNames(17), false},
        ShapeCase{"QtConfWhereQtReadsIt", {QStringLiteral("qt/etc/qt.conf")}, false},
        ShapeCase{"QtConfBesideOtherFiles",
                  {QStringLiteral("icons/a.png"), QStringLiteral("qt/etc/a.conf"), QStringLiteral("qt/etc/qt.conf")}, false},
        ShapeCase{"QtConfElsewhere",
                  {QStringLiteral("icons/qt/etc/qt.conf"), QStringLiteral("qt/qt.conf"), QStringLiteral("qt/etc/qt.confs"),
                   QStringLiteral("Qt/etc/qt.conf"), QStringLiteral("qt/Etc/qt.conf")},
                  true},
        ShapeCase{"UnderQtsOwnResources", {QStringLiteral("qt-project.org/qmime/freedesktop.org.xml")}, false},
        ShapeCase{"FileNamedLikeQtsOwnResources", {QStringLiteral("qt-project.org")}, false},
        ShapeCase{"QtsOwnNameElsewhere", {QStringLiteral("icons/qt-project.org/a.png"), QStringLiteral("qt-project.org.png")}, true}),
    CaseName());

TEST(IconBundle, CollidingNamesMadeByRccAreFound)
{
    const TestAddon addon;
    ASSERT_TRUE(QFile::copy(QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_colliding.rcc"),
                            addon.resFolder() + QLatin1String("/icon.rcc")));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    const QStringList names = RccWriter::collidingNames(16);
    // Comparing the number of entries as well catches a listing with extra ones, which the lookups
    // by name would not show.
    EXPECT_EQ(QDir(QStringLiteral(":/rez-test-colliding")).entryList().size(), names.size());
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(QLatin1String(":/rez-test-colliding/") + name)) << qPrintable(name);
    UninitOnlineFileConfig();
}

TEST(IconBundle, SiblingsAreCountedByTheHashTheyClaim)
{
    // Seventeen names that differ in everything but the hash stored beside them.
    QStringList names;
    for (int i = 0; i < 17; ++i)
        names.append(QStringLiteral("icon%1.png").arg(i));
    // All 17 names claim hash 42 here, so the folder goes over the limit of 16 although the names'
    // own hashes differ.
    EXPECT_FALSE(IconBundle::isSafe(RccWriter::bundleOf(names, [](const QString &) { return 42u; })));
    // With icon16.png at 7, only icon0.png to icon15.png claim 42: 16 siblings, exactly the limit.
    const auto oneApart = [](const QString &name) { return name == QLatin1String("icon16.png") ? 7u : 42u; };
    EXPECT_TRUE(IconBundle::isSafe(RccWriter::bundleOf(names, oneApart)));
}

class BundleFile : public ::testing::Test
{
protected:
    void TearDown() override { UninitOnlineFileConfig(); }
    QString bundlePath() const { return addon.resFolder() + QLatin1String("/icon.rcc"); }
    // Not a mere query: it undoes one registration to learn whether there was one, so a second
    // call after a single registration returns false. It uses iconBundlePath() because that
    // spelling, with the native separator, is the one the bundle is registered under.
    bool registered() { return IconBundle::unregisterOne(iconBundlePath(addon.folder())); }

    TestAddon addon;
};

TEST_F(BundleFile, SizeIsBounded)
{
    // Bytes after the last payload change nothing for Qt: only the size differs.
    for (const qint64 size : {kMaxBundleFileSize, kMaxBundleFileSize + 1}) {
        // QFile::copy does not overwrite, so the file of the first round has to go before the
        // second.
        QFile::remove(bundlePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_one.rcc"), bundlePath()));
        QFile file(bundlePath());
        ASSERT_TRUE(file.resize(size));
        InitOnlineFileConfig();
        SetResPath(addon.folder());
        // Asked before the object is destroyed, since destruction would undo the registration and
        // the answer would be false for both sizes.
        EXPECT_EQ(registered(), size <= kMaxBundleFileSize) << size;
        UninitOnlineFileConfig();
    }
}

TEST_F(BundleFile, FolderNamedLikeTheBundleIsIgnored)
{
    // Creates a folder where the bundle file is expected, so the path exists but cannot be read as
    // a file.
    ASSERT_TRUE(QDir().mkpath(bundlePath()));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    EXPECT_FALSE(registered());
}

#ifndef _WIN32
TEST_F(BundleFile, FifoIsNotOpened)
{
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here.
    ASSERT_EQ(mkfifo(QFile::encodeName(bundlePath()).constData(), 0600), 0);
    alarm(30);  // a blocked open ends the test instead of hanging it
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    EXPECT_FALSE(registered());
}
#endif

} // namespace
