// A host binds the four exports by their decorated names at run time and uses them.
#include <gtest/gtest.h>

#include <QtCore/QLibrary>

#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "testaddon.h"

namespace {

// As a host finds it: on Windows by name, beside the executable; elsewhere by its path.
QString libraryName()
{
#ifdef _WIN32
    return QStringLiteral("rezurodizuvezuzozar");
#else
    return QStringLiteral(REZ_LIBRARY_FILE);
#endif
}

template <typename Function>
Function resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

TEST(Binding, FourExportsByDecoratedNameGiveTheTable)
{
    QLibrary library(libraryName());
    ASSERT_TRUE(library.load()) << qPrintable(library.errorString());
    const auto init = resolved<void (*)()>(library, "_Z20InitOnlineFileConfigv");
    const auto setResPath = resolved<void (*)(QString)>(library, "_Z10SetResPath7QString");
    const auto getInfo = resolved<QMap<QString, VynOnlineFileInfoStruct> (*)()>(
        library, "_Z17GetOnlineFileInfov");
    const auto uninit = resolved<void (*)()>(library, "_Z22UninitOnlineFileConfigv");
    ASSERT_TRUE(init && setResPath && getInfo && uninit);
    EXPECT_EQ(library.resolve("InitOnlineFileConfig"), nullptr) << "no plain-name alias";
    EXPECT_EQ(library.resolve("GetOnlineFileInfo"), nullptr);

    const TestAddon addon;
    addon.writeConfig(configWith("<doc suffix=\"odoc\" allowCopy=\"false\" extraParam=\"a=1\"/>"));
    init();
    setResPath(addon.folder());
    const QMap<QString, VynOnlineFileInfoStruct> table = getInfo();
    uninit();

    ASSERT_EQ(table.keys(), QStringList{QStringLiteral("doc")});
    const VynOnlineFileInfoStruct record = table.value(QStringLiteral("doc"));
    EXPECT_EQ(record.suffix, QStringLiteral("odoc"));
    EXPECT_FALSE(record.allowCopy);
    EXPECT_TRUE(record.allowCut);
    EXPECT_EQ(record.extraParam.value(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(getInfo().isEmpty());
    EXPECT_TRUE(library.unload());
}

} // namespace
