// The configuration object's life through the four exports, and the icon bundle it registers.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>

#include <gtest/gtest.h>

#include "configobject.h"
#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

const QString kBundleOneFile = QStringLiteral(":/rez-test-one/one.txt");
const QString kBundleTwoFile = QStringLiteral(":/rez-test-two/two.txt");

class Lifecycle : public ::testing::Test
{
protected:
    void TearDown() override { UninitOnlineFileConfig(); }

    // An add-on whose res folder holds a real bundle as icon.rcc.
    static void installBundle(const TestAddon &addon, const char *bundle)
    {
        const QString source = QStringLiteral(REZ_TEST_BUNDLE_DIR "/bundle_%1.rcc").arg(QLatin1String(bundle));
        ASSERT_TRUE(QFile::copy(source, addon.resFolder() + QLatin1String("/icon.rcc")));
    }
};

TEST_F(Lifecycle, InitCreatesOneObjectAndUninitDeletesIt)
{
    EXPECT_EQ(theConfig, nullptr);
    InitOnlineFileConfig();
    rezUrodizUvezUzozar *const first = theConfig;
    ASSERT_NE(first, nullptr);
    InitOnlineFileConfig();
    EXPECT_EQ(theConfig, first);
    EXPECT_TRUE(theConfig->resPath.isEmpty());
    EXPECT_TRUE(theConfig->fileInfoMap.isEmpty());
    EXPECT_EQ(theConfig->parent(), nullptr);

    UninitOnlineFileConfig();
    EXPECT_EQ(theConfig, nullptr);
    UninitOnlineFileConfig();
    EXPECT_EQ(theConfig, nullptr);
}

TEST_F(Lifecycle, ObjectIsKnownToTheMetaObjectSystemByItsClassName)
{
    InitOnlineFileConfig();
    ASSERT_NE(theConfig, nullptr);
    EXPECT_STREQ(theConfig->metaObject()->className(), "rezUrodizUvezUzozar");
    EXPECT_EQ(theConfig->qt_metacast("rezUrodizUvezUzozar"), theConfig);
    EXPECT_EQ(theConfig->qt_metacast("rezurodizuvezuzozar"), nullptr);
    EXPECT_EQ(theConfig->qt_metacast(nullptr), nullptr);
    EXPECT_EQ(theConfig->qt_metacast("QObject"), static_cast<QObject *>(theConfig));
    EXPECT_EQ(qobject_cast<rezUrodizUvezUzozar *>(static_cast<QObject *>(theConfig)), theConfig);
    EXPECT_EQ(theConfig->metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
    EXPECT_EQ(theConfig->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
}

TEST_F(Lifecycle, CallsBeforeInitDoNothing)
{
    const TestAddon addon;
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
    SetResPath(QString());
    EXPECT_TRUE(theConfig->resPath.isEmpty());
}

TEST_F(Lifecycle, BundleIsRegisteredBySetResPathAndUnregisteredByUninit)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));

    SetResPath(addon.folder());
    ASSERT_TRUE(QFile::exists(kBundleOneFile));
    QFile file(kBundleOneFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first bundle\n"));
    file.close();

    UninitOnlineFileConfig();
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

TEST_F(Lifecycle, BundleIsRegisteredUnderThePathWithTheNativeSeparator)
{
    const TestAddon addon;
    installBundle(addon, "one");
    InitOnlineFileConfig();
    SetResPath(addon.folder());
#ifdef _WIN32
    const QString expected = addon.folder() + QStringLiteral("/res\\icon.rcc");
#else
    const QString expected = addon.folder() + QStringLiteral("/res/icon.rcc");
#endif
    // Unregistering succeeds only for the exact string that was registered.
    EXPECT_TRUE(QResource::unregisterResource(expected));
    EXPECT_FALSE(QFile::exists(kBundleOneFile));
}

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
    EXPECT_TRUE(QFile::exists(kBundleOneFile)) << "the first bundle is never unregistered";
    EXPECT_FALSE(QFile::exists(kBundleTwoFile));
    EXPECT_TRUE(QResource::unregisterResource(iconBundlePath(first.folder())));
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
    EXPECT_EQ(theConfig->resPath, addon.folder());
    EXPECT_FALSE(QResource::unregisterResource(iconBundlePath(addon.folder())));
}

TEST_F(Lifecycle, BundlePathPutsTheNativeSeparatorBeforeTheFileName)
{
    EXPECT_EQ(iconBundlePath(QStringLiteral("C:/a")),
              QStringLiteral("C:/a/res") + QDir::separator() + QStringLiteral("icon.rcc"));
#ifdef _WIN32
    EXPECT_EQ(iconBundlePath(QStringLiteral("C:/a")), QStringLiteral("C:/a/res\\icon.rcc"));
#endif
    EXPECT_EQ(iconBundlePath(QString()), QStringLiteral("/res") + QDir::separator() + QStringLiteral("icon.rcc"));
}

TEST_F(Lifecycle, TableOutlivesTheObject)
{
    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\" extraParam=\"k=v\"/>"));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    const QMap<QString, VynOnlineFileInfoStruct> table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.value(QStringLiteral("doc")).suffix, QStringLiteral("odoc"));
    EXPECT_EQ(table.value(QStringLiteral("doc")).extraParam.value(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_TRUE(GetOnlineFileInfo().isEmpty());
}

TEST_F(Lifecycle, ChangingTheHostsCopyLeavesTheCacheAlone)
{
    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\"/>"));
    InitOnlineFileConfig();
    SetResPath(addon.folder());
    QMap<QString, VynOnlineFileInfoStruct> copy = GetOnlineFileInfo();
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
    ASSERT_EQ(GetOnlineFileInfo().keys(), QStringList{QStringLiteral("first")});

    SetResPath(second.folder());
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
    ASSERT_EQ(GetOnlineFileInfo().size(), 1);

    addon.writeConfig(configWith("<doc/><sheet/>"));
    EXPECT_EQ(GetOnlineFileInfo().size(), 1);
    QFile::remove(addon.resFolder() + QLatin1String("/onlinefileconfig.xml"));
    EXPECT_EQ(GetOnlineFileInfo().size(), 1);
}

} // namespace
