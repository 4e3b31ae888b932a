// Reading a configuration file through the exports, one throwaway add-on folder per case.
#ifndef REZ_TESTS_READERTEST_H
#define REZ_TESTS_READERTEST_H

#include <gtest/gtest.h>

#include "rezurodizuvezuzozar.h"
#include "qtprinters.h"
#include "testaddon.h"

using Table = QMap<QString, VynOnlineFileInfoStruct>;

class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitOnlineFileConfig();
        SetResPath(addon.folder());
    }
    void TearDown() override { UninitOnlineFileConfig(); }

    Table load(const QByteArray &content)
    {
        addon.writeConfig(content);
        return GetOnlineFileInfo();
    }

    // The record of a single entry carrying the given attributes.
    VynOnlineFileInfoStruct entry(const QByteArray &attributes)
    {
        return load(configWith("<e " + attributes + "/>")).value(QStringLiteral("e"));
    }

    TestAddon addon;
};

#endif // REZ_TESTS_READERTEST_H
