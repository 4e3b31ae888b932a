// The configuration object's life through the four exports, and the icon bundle it registers.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>

#include <gtest/gtest.h>

#include "casename.h"
#include "addonpaths.h"
#include "configobject.h"
#include "iconbundle.h"
#include "qtprinters.h"
#include "readfile.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

const QString kBundleOneFile = QStringLiteral(":/rez-test-one/one.txt");
const QString kBundleTwoFile = QStringLiteral(":/rez-test-two/two.txt");
// The whole payload including its line end, so the comparisons below also notice a text that is
// cut short or has something added.
const QByteArray kBundleOneText = "first bundle\n";

QString bundleFile(const char *bundle)
{
    return QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_%1.rcc").arg(QLatin1String(bundle));
}

// What a lookup anywhere in the host reads at that resource path; empty when nothing is there.
QByteArray resourceText(const QString &path)
{
    // Goes through a path starting with ":/", so Qt's resource lookup answers and not the file
    // system.
    return readFile(path);
}

class Lifecycle : public ::testing::Test
{
protected:
    // Undoes at most the registration of the last folder. Tests that register more, or call
    // IconBundle directly, have to undo the rest themselves, because registrations live as long as
    // the process.
    void TearDown() override { UninitOnlineFileConfig(); }

    // An add-on whose res folder holds a real bundle as icon.rcc.
    static void installBundle(const TestAddon &addon, const char *bundle)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on without a bundle and fails at its own checks.
        ASSERT_TRUE(QFile::copy(bundleFile(bundle), addon.resFolder() + QLatin1String("/icon.rcc")));
    }
};

TEST_F(Lifecycle, InitCreatesOneObjectAndUninitDeletesIt)
{
    // Holds only because each earlier test destroyed its object, in TearDown at the latest.
    EXPECT_EQ(theConfig, nullptr);
    InitOnlineFileConfig();
    rezUrodizUvezUzozar *const first = theConfig;
    ASSERT_NE(first, nullptr);
    InitOnlineFileConfig();
    // A second init keeps the object with its path and table instead of starting afresh.
    EXPECT_EQ(theConfig, first);
    EXPECT_TRUE(theConfig->resPath.isEmpty());
    EXPECT_TRUE(theConfig->fileInfoMap.isEmpty());
    // Without a parent no other QObject deletes the object; UninitOnlineFileConfig has to.
    EXPECT_EQ(theConfig->parent(), nullptr);

    UninitOnlineFileConfig();
    EXPECT_EQ(theConfig, nullptr);
    // A second uninit finds no object and must do nothing. TearDown depends on this after each
    // test that already called it.
    UninitOnlineFileConfig();
    EXPECT_EQ(theConfig, nullptr);
}

TEST_F(Lifecycle, ObjectIsKnownToTheMetaObjectSystemByItsClassName)
{
    InitOnlineFileConfig();
    ASSERT_NE(theConfig, nullptr);
    EXPECT_STREQ(theConfig->metaObject()->className(), "rezUrodizUvezUzozar");
    EXPECT_EQ(theConfig->qt_metacast("rezUrodizUvezUzozar"), theConfig);
    // The lookup is by exact spelling: this is the namespace's name, which differs from the class
    // name only in letter case.
    EXPECT_EQ(theConfig->qt_metacast("rezurodizuvezuzozar"), nullptr);
    EXPECT_EQ(theConfig->qt_metacast(nullptr), nullptr);
    // A name that is not the class's own is passed on to the base class, which answers with the
    // object as a QObject.
    EXPECT_EQ(theConfig->qt_metacast("QObject"), static_cast<QObject *>(theConfig));
    EXPECT_EQ(qobject_cast<rezUrodizUvezUzozar *>(static_cast<QObject *>(theConfig)), theConfig);
    // Equal counts mean that the class adds no signals, slots or invokable methods to those of
    // QObject; the next line says the same of properties.
    EXPECT_EQ(theConfig->metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
    EXPECT_EQ(theConfig->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
}

TEST_F(Lifecycle, CallsBeforeInitDoNothing)
{
    const TestAddon addon;
    // There is no object yet to store the path in, so this call and the two after it must return
    // without touching one.
    SetResPath(addon.folder());
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    UninitOnlineFileConfig();

    InitOnlineFileConfig();
    EXPECT_TRUE(theConfig->resPath.isEmpty()) << "a path set before init is forgotten";
}

TEST_F(Lifecycle, SetResPathStoresAnyPath)
{
    InitOnlineFileConfig();
    const TestAddon addon;
    const QString withoutRes = addon.resFolder(); // has no res folder of its own
    SetResPath(withoutRes);
    EXPECT_EQ(theConfig->resPath, withoutRes);
    // A null path is stored like any other and replaces the previous one.
    SetResPath(QString());
    EXPECT_TRUE(theConfig->resPath.isEmpty());
}

TEST_F(Lifecycle, BundleIsRegisteredBySetResPathAndUnregisteredByUninit)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    // Rules out a registration left by an earlier test, which would let the next check pass
    // without SetResPath doing anything.
    EXPECT_FALSE(QFile::exists(kBundleOneFile));

    SetResPath(addon.folder());
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);

    UninitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

TEST_F(Lifecycle, HostCannotUnregisterTheBundleByItsPath)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // Registered from memory: the path names no registration of Qt's.
    EXPECT_FALSE(QResource::unregisterResource(iconBundlePath(addon.folder())));
    // The host's failed attempt must not have disturbed the registration, and the object must
    // still be able to undo it below.
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);
    UninitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

// The object undoes the registration of its current path only. Setting a second folder neither
// removes the first bundle nor keeps a note of it.
TEST_F(Lifecycle, OnlyTheLastFoldersBundleIsUnregistered)
{
    const TestAddon first;
    const TestAddon second;
    installBundle(first, "one");
    installBundle(second, "two");
    InitOnlineFileConfig();
    SetResPath(first.folder());
    SetResPath(second.folder());
    EXPECT_TRUE(QFile::exists(kBundleOneFile));
    EXPECT_TRUE(QFile::exists(kBundleTwoFile));

    UninitOnlineFileConfig();
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText) << "the first bundle is never unregistered";
    EXPECT_FALSE(QFile::exists(kBundleTwoFile));
    // The registration left over is undone by hand, both to show that it still stood and to keep
    // the resource path free for the tests that follow.
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(first.folder())));
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

// The registrations of this path go 1, 2 with the two calls, 1 after uninit, 2 after the next
// SetResPath, 1 after the next uninit and 0 after the explicit call. The call after that has
// nothing to undo and returns false.
TEST_F(Lifecycle, SameFolderTwiceIsRegisteredTwice)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    SetResPath(addon.folder());

    // Destruction undoes one of the two; the other still reads the same bytes.
    UninitOnlineFileConfig();
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    UninitOnlineFileConfig();
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);

    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(addon.folder())));
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(addon.folder())));
}

// A path whose file changed between two registrations has one of each bundle; undoing one
// undoes the earliest, as Qt's unregistering of a file by its path does.
TEST_F(Lifecycle, UnregisteringAPathUndoesItsEarliestRegistration)
{
    const TestAddon addon;
    installBundle(addon, "one");
    const QString bundle = iconBundlePath(addon.folder());
    // Called without a configuration object, so TearDown undoes neither registration; the two
    // calls at the end do.
    ASSERT_TRUE(IconBundle::registerIfSafe(bundle));
    ASSERT_TRUE(QFile::remove(bundle));
    ASSERT_TRUE(QFile::copy(bundleFile("two"), bundle));
    ASSERT_TRUE(IconBundle::registerIfSafe(bundle));
    // Both bundles stand under one path although the first one's file is gone, so a registration
    // does not depend on the file it came from.
    ASSERT_TRUE(QFile::exists(kBundleOneFile) && QFile::exists(kBundleTwoFile));

    EXPECT_TRUE(IconBundle::unregisterOne(bundle));
    EXPECT_FALSE(QFile::exists(kBundleOneFile)) << "the earlier bundle goes first";
    EXPECT_TRUE(QFile::exists(kBundleTwoFile));
    EXPECT_TRUE(IconBundle::unregisterOne(bundle));
    EXPECT_FALSE(QFile::exists(kBundleTwoFile));
}

TEST_F(Lifecycle, ResourceOpenedBeforeUninitStaysReadable)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // Two kinds of reader are opened before the bundle goes: a file that reads through Qt's engine
    // and a resource that points straight at the bytes.
    QFile file(kBundleOneFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QResource resource(kBundleOneFile);
    ASSERT_TRUE(resource.isValid());

    UninitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
    // Qt still reads the bytes for the objects that were opened on them.
    EXPECT_EQ(file.readAll(), kBundleOneText);
    // data() points into the registered copy and has no terminating zero of its own, hence the
    // explicit size. Were the copy freed at uninit, this would read freed memory.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(resource.data()), int(resource.size())), kBundleOneText);
}

// What may become of icon.rcc once SetResPath has returned; none of it reaches Qt.
struct ChangeCase
{
    const char *name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(const QString &bundle);
};

// Takes the parameter as a mixin, so the helpers and TearDown of Lifecycle stay available.
class ChangedBundleFile : public Lifecycle, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangedBundleFile, LeavesTheCheckedContents)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    SetResPath(addon.folder());

    // The file was checked and registered before this point. Whatever happens to it now must leave
    // the lookups on the contents that were checked.
    GetParam().change(addon.resFolder() + QLatin1String("/icon.rcc"));
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);
    EXPECT_FALSE(QFile::exists(kBundleTwoFile));
    EXPECT_TRUE(QDir(QStringLiteral(":/rez-test-one")).exists());
    UninitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

// The four changes differ in what a reader of the file itself would see: no bytes, other bytes in
// the same file, another file under the same name, or no file at all.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBundleFile,
    ::testing::Values(
        ChangeCase{"Truncated", [](const QString &bundle) { ASSERT_TRUE(QFile::resize(bundle, 0)); }},
        ChangeCase{"RewrittenInPlace",
                   [](const QString &bundle) {
                       // ReadWrite keeps the contents, so the size can be read and exactly that
                       // many bytes overwritten; WriteOnly alone would truncate the file first.
                       QFile file(bundle);
                       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                       const qint64 size = file.size();
                       ASSERT_EQ(file.write(QByteArray(int(size), '\xff')), size);
                   }},
        ChangeCase{"ReplacedByAnotherBundle",
                   [](const QString &bundle) {
                       const QString other = bundle + QLatin1String(".new");
                       ASSERT_TRUE(QFile::copy(bundleFile("two"), other));
                       // QFile::rename does not replace an existing file, so the old bundle has to
                       // be removed first.
                       ASSERT_TRUE(QFile::remove(bundle));
                       ASSERT_TRUE(QFile::rename(other, bundle));
                   }},
        ChangeCase{"Removed", [](const QString &bundle) { ASSERT_TRUE(QFile::remove(bundle)); }}),
    CaseName());

// Bundles of a third of the bound each and a little more, told apart by what follows their last
// payload: two fit within the bound, three do not.
class HeldBundlesBound : public Lifecycle
{
protected:
    // The fill character makes the bytes differ between folders. Two folders with the same fill
    // would hold equal bytes and share one copy.
    static void installPadded(const TestAddon &addon, char fill)
    {
        QFile source(bundleFile("one"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // One byte more than a third, so that three copies always exceed the bound. Were the bound
        // 30, each file would have 11 bytes: two take 22 and fit, three would take 33.
        bytes += QByteArray(int(IconBundle::kMaxHeldBytes / 3 + 1 - bytes.size()), fill);
        QFile file(addon.resFolder() + QLatin1String("/icon.rcc"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A short write, on a full disk for instance, would leave a smaller file and make the sums
        // of the tests wrong.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

// After the five calls the first and second folder have two registrations each and the third has
// none. Uninit undoes one of the second's, since that was the last path set. What is left is two
// for the first and one for the second, which the explicit calls below count off.
TEST_F(HeldBundlesBound, DistinctBytesPastTheBoundAreRefusedAndEqualOnesShared)
{
    const TestAddon first, second, third;
    installPadded(first, 'a');
    installPadded(second, 'b');
    installPadded(third, 'c');
    InitOnlineFileConfig();
    SetResPath(first.folder());
    SetResPath(second.folder());
    // Refused without an error the host could see: SetResPath returns nothing, and only the failed
    // unregistering below shows it.
    SetResPath(third.folder());
    // Equal bytes need no room of their own, however often they are registered.
    SetResPath(first.folder());
    SetResPath(second.folder());
    UninitOnlineFileConfig();

    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(first.folder())));
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(first.folder())));
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(second.folder())));
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(second.folder()))) << "undone by destruction";
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(third.folder()))) << "past the bound";
    EXPECT_FALSE(QFile::exists(kBundleOneFile));

    // Room freed is room again.
    InitOnlineFileConfig();
    // Both earlier copies are freed by now, so the bundle refused before is accepted with the same
    // bytes.
    SetResPath(third.folder());
    EXPECT_EQ(resourceText(kBundleOneFile), kBundleOneText);
}

TEST_F(HeldBundlesBound, CopyNobodyReadsIsFreedAtUninit)
{
    // One after the other, each alone: the three would not fit together.
    const TestAddon addons[3];
    const char fills[] = {'d', 'e', 'f'};
    for (int i = 0; i < 3; ++i) {
        installPadded(addons[i], fills[i]);
        InitOnlineFileConfig();
        SetResPath(addons[i].folder());
        // Fails at the third bundle if the copies of the first two were still held after their
        // uninit.
        EXPECT_TRUE(QFile::exists(kBundleOneFile)) << "bundle " << i << " is registered";
        UninitOnlineFileConfig();
        EXPECT_FALSE(QFile::exists(kBundleOneFile));
    }
    // Freed at once, not later: the next two fit beside each other, and so do the last two.
    ASSERT_TRUE(IconBundle::registerIfSafe(iconBundlePath(addons[0].folder())));
    EXPECT_TRUE(IconBundle::registerIfSafe(iconBundlePath(addons[1].folder())));
    // Makes the room the third bundle needs beside the second, so the next call succeeds only if
    // this one frees its copy at once.
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(addons[0].folder())));
    EXPECT_TRUE(IconBundle::registerIfSafe(iconBundlePath(addons[2].folder())));
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(addons[1].folder())));
    // The last registration made directly, which TearDown would not undo.
    EXPECT_TRUE(IconBundle::unregisterOne(iconBundlePath(addons[2].folder())));
}

TEST_F(HeldBundlesBound, CopyStillReadAtUninitStaysHeldForTheProcessAndCounts)
{
    const TestAddon read, second, third;
    installPadded(read, 'g');
    installPadded(second, 'h');
    installPadded(third, 'i');
    InitOnlineFileConfig();
    SetResPath(read.folder());
    {
        QFile reader(kBundleOneFile);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        // Runs while the file is still open, which is what makes the copy stay held; in the test
        // before, nobody was reading at this point.
        UninitOnlineFileConfig();
        EXPECT_FALSE(QFile::exists(kBundleOneFile)) << "unregistered all the same";
        EXPECT_EQ(reader.readAll(), kBundleOneText) << "the reader still reads the copy";
    }
    // The reader is gone, but nothing tells when Qt lets go of the bytes: the copy is held still
    // and leaves room for one more copy of this size, not two.
    const QString secondBundle = iconBundlePath(second.folder());
    const QString thirdBundle = iconBundlePath(third.folder());
    // The held copy and this one take two thirds of the bound and a little more, which leaves too
    // little for the third.
    ASSERT_TRUE(IconBundle::registerIfSafe(secondBundle));
    EXPECT_FALSE(IconBundle::registerIfSafe(thirdBundle));
    EXPECT_TRUE(IconBundle::unregisterOne(secondBundle)) << "nobody reads it: freed at once";
    EXPECT_TRUE(IconBundle::registerIfSafe(thirdBundle));
    // The two bundles have changed places: the third now takes the room beside the held copy, so
    // the second is refused.
    EXPECT_FALSE(IconBundle::registerIfSafe(secondBundle));
    EXPECT_TRUE(IconBundle::unregisterOne(thirdBundle));
    // The copy still counts against the bound, but its registration ended at uninit. It stays held
    // for the rest of the process, so a test that needs room for two padded copies has to run
    // before this one.
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(read.folder()))) << "no registration of it is left to undo";
}

TEST_F(Lifecycle, UnreadableBundleIsIgnored)
{
    const TestAddon addon;
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write("not a resource bundle");
    bundle.close();
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // The path is stored even though the bundle beside it is refused; the configuration does not
    // depend on the icons.
    EXPECT_EQ(theConfig->resPath, addon.folder());
    EXPECT_FALSE(IconBundle::unregisterOne(iconBundlePath(addon.folder())));
}

TEST_F(Lifecycle, BundlePathPutsTheNativeSeparatorBeforeTheFileName)
{
    // Only the last separator is native. The spelling matters because IconBundle finds its
    // registrations by this path.
    EXPECT_EQ(iconBundlePath(QStringLiteral("C:/a")),
              QStringLiteral("C:/a/res") + QDir::separator() + QStringLiteral("icon.rcc"));
#ifdef _WIN32
    EXPECT_EQ(iconBundlePath(QStringLiteral("C:/a")), QStringLiteral("C:/a/res\\icon.rcc"));
#endif
    // An empty folder gets no special treatment and gives a path that starts at the root.
    EXPECT_EQ(iconBundlePath(QString()), QStringLiteral("/res") + QDir::separator() + QStringLiteral("icon.rcc"));
}

TEST_F(Lifecycle, TableOutlivesTheObject)
{
    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\" extraParam=\"k=v\"/>"));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // Returned by value, so the map and its strings must remain valid after the object that loaded
    // them is deleted.
    const QMap<QString, VynOnlineFileInfoStruct> table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.value(QStringLiteral("doc")).suffix, QStringLiteral("odoc"));
    EXPECT_EQ(table.value(QStringLiteral("doc")).extraParam.value(QStringLiteral("k")), QStringLiteral("v"));
    // With the object gone the export returns an empty map, not the table it last gave out.
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
}

TEST_F(Lifecycle, ChangingTheHostsCopyLeavesTheCacheAlone)
{
    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\"/>"));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    QMap<QString, VynOnlineFileInfoStruct> copy = GetOnlineFileInfo();
    // Writing detaches the host's map from the cached one, with which it may share its data until
    // then.
    copy[QStringLiteral("doc")].suffix = QStringLiteral("changed");
    copy.insert(QStringLiteral("extra"), VynOnlineFileInfoStruct());

    const QMap<QString, VynOnlineFileInfoStruct> again = GetOnlineFileInfo();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.value(QStringLiteral("doc")).suffix, QStringLiteral("odoc"));
}

TEST_F(Lifecycle, LoadedTableIsKeptWhenTheFolderChanges)
{
    const TestAddon first;
    const TestAddon second;
    first.writeConfig(configWith("<first/>"));
    second.writeConfig(configWith("<second/>"));
    InitOnlineFileConfig();
    SetResPath(first.folder());
    // This first call is what loads the table; from here on the object answers from its cache.
    ASSERT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("first")});

    SetResPath(second.folder());
    // The new path is stored, but a table with entries is not loaded again. Only a new object, as
    // below, reads the second folder.
    EXPECT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("first")});

    UninitOnlineFileConfig();
    InitOnlineFileConfig();
    SetResPath(second.folder());
    EXPECT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("second")});
}

TEST_F(Lifecycle, LoadedTableIsNotReadAgain)
{
    const TestAddon addon;
    addon.writeConfig(configWith("<doc/>"));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    // The table must be loaded before the file changes, or the calls below would be the first to
    // read it.
    ASSERT_EQ(GetOnlineFileInfo().size(), 1);

    addon.writeConfig(configWith("<doc/><sheet/>"));
    EXPECT_EQ(GetOnlineFileInfo().size(), 1);
    // With the file gone, an answer of one entry can only come from the cache.
    QFile::remove(addon.resFolder() + QLatin1String("/onlinefileconfig.xml"));
    EXPECT_EQ(GetOnlineFileInfo().size(), 1);
}

// Files that give no table by themselves. The same bytes give none again, unparsed; any
// change is read as before.
struct EmptyVerdictCase
{
    const char *name;
    QByteArray content;
};

class EmptyVerdict : public Lifecycle, public ::testing::WithParamInterface<EmptyVerdictCase>
{
};

// An empty result is remembered differently from a table with entries: it holds only as long as
// the bytes stay the same, whereas LoadedTableIsNotReadAgain shows that a filled table is kept
// whatever happens to the file.
TEST_P(EmptyVerdict, HoldsForTheSameBytesOnly)
{
    const TestAddon addon;
    const QByteArray &bad = GetParam().content;
    addon.writeConfig(bad);
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    addon.writeConfig(bad);  // written again: a new time stamp, the same bytes
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());

    // One byte more is another file, even with the same time stamp and folder.
    addon.writeConfig(bad + ' ');
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    // The same object must now find the entry, without an uninit or a new SetResPath in between.
    addon.writeConfig(configWith("<doc/>"));
    EXPECT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("doc")});
}

// The four contents end without a table at different points: a document type declaration, a tag
// that is never closed, well-formed XML that yields no entries, and no bytes at all. Each must
// stay without a table when a space is added, as the test expects.
INSTANTIATE_TEST_SUITE_P(
    Files, EmptyVerdict,
    ::testing::Values(
        EmptyVerdictCase{"RefusedBeforeParsing",
                         "<!DOCTYPE config [<!ENTITY e \"x\">]>" + configWith("<doc suffix=\"&e;\"/>")},
        EmptyVerdictCase{"NotWellFormed", configWith("<doc>")},
        EmptyVerdictCase{"WithoutEntries", "<config><!-- first --><types><doc/></types></config>"},
        EmptyVerdictCase{"Empty", QByteArray()}),
    CaseName());

// A change of the same size far into the file is a change too: the verdict stands for every
// character, not for the file's head.
TEST_F(Lifecycle, EmptyVerdictIsReadAgainAfterAChangeOfTheSameSizeFarIntoTheFile)
{
    const TestAddon addon;
    // The comment pushes the difference between the two files more than 65536 bytes in, so
    // comparing only the beginning would find them equal.
    const QByteArray head = "<config><types><!--" + QByteArray(64 * 1024, 'x') + "-->";
    const QByteArray bad = head + "<doc ></types></config>";
    // "<doc/>" and "<doc >" both have six characters, but only the first closes the element. One
    // character decides between a table and none.
    const QByteArray good = head + "<doc/></types></config>";
    // If the sizes differed, comparing them alone would notice the change and the test would prove
    // nothing about the contents.
    ASSERT_EQ(bad.size(), good.size());
    addon.writeConfig(bad);
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    addon.writeConfig(good);
    EXPECT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("doc")});
}

TEST_F(Lifecycle, EmptyVerdictMovesWithTheBytesNotTheFolder)
{
    const TestAddon first;
    const TestAddon second;
    const QByteArray bad = configWith("<doc>");
    first.writeConfig(bad);
    second.writeConfig(configWith("<doc/>"));
    InitOnlineFileConfig();
    SetResPath(first.folder());
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
    // The path changes while the object remembers an empty result. Unlike a filled table, that
    // result must not keep the second folder from being read.
    SetResPath(second.folder());
    EXPECT_EQ(GetOnlineFileInfo().size(), 1);
}

} // namespace
