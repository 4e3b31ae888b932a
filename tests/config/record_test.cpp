// The record is shared with the host: its defaults, its layout and its value semantics.
#include <cstddef>
#include <type_traits>

#include <gtest/gtest.h>

#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"

namespace {

using Record = VynOnlineFileInfoStruct;

// Pins down the struct itself, with no configuration file read: what a fresh record holds, where
// its members lie in memory, and that a copy can be changed without touching its source. The
// reader's tests compare loaded records with default ones, so look here first when many of them
// fail together.
TEST(Record, DefaultsAreEmptyTextsAndElevenTrueFlags)
{
    const Record record;
    for (const QString *text : {&record.suffix, &record.appType, &record.reservedText, &record.url,
                                &record.openWidgetType, &record.openCmd, &record.icoPath,
                                &record.icoResPath, &record.svgPath, &record.svg24Path,
                                &record.svgIconName, &record.svgThumbIconName}) {
        // Null is stricter than empty: a member initialised with "" would fail.
        EXPECT_TRUE(text->isNull());
    }
    EXPECT_FALSE(record.isSupportOpen);
    EXPECT_FALSE(record.isFullUrl);
    for (const bool flag : {record.isSupportConfig, record.isOnlineFile, record.showFileSuffix,
                            record.allowShare, record.allowCopy, record.allowCut,
                            record.allowCooperateEdit, record.showDuplicateMenu,
                            record.showHistoryVersionMenu, record.showTransferMenu,
                            record.showSendShareFolderMenu}) {
        EXPECT_TRUE(flag);
    }
    EXPECT_TRUE(record.extraParam.isEmpty());
    EXPECT_TRUE(record.icon1.isNull());
    EXPECT_TRUE(record.icon2.isNull());
    EXPECT_TRUE(record.icon3.isNull());
}

TEST(Record, FlagsAreThirteenBytesInDeclarationOrder)
{
    // The offsets below are in bytes, so counting flags by adding i holds only if a bool takes one
    // byte.
    EXPECT_EQ(sizeof(bool), 1u);
    const std::size_t first = offsetof(Record, isSupportConfig);
    // The first flag follows the last text directly, with no padding between them.
    EXPECT_EQ(offsetof(Record, svgThumbIconName) + sizeof(QString), first);
    const std::size_t flags[] = {
        offsetof(Record, isSupportConfig), offsetof(Record, isSupportOpen),
        offsetof(Record, isOnlineFile), offsetof(Record, showFileSuffix),
        offsetof(Record, isFullUrl), offsetof(Record, allowShare), offsetof(Record, allowCopy),
        offsetof(Record, allowCut), offsetof(Record, allowCooperateEdit),
        offsetof(Record, showDuplicateMenu), offsetof(Record, showHistoryVersionMenu),
        offsetof(Record, showTransferMenu), offsetof(Record, showSendShareFolderMenu)};
    // A member inserted, removed or moved among the flags shifts the offsets after it and fails
    // here.
    for (std::size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(flags[i], first + i) << "flag " << i;
    // Only the order is checked, as padding may come before the map: with 8-byte alignment, 13
    // flags are followed by 3 unused bytes.
    EXPECT_LT(offsetof(Record, showSendShareFolderMenu), offsetof(Record, extraParam));
    EXPECT_LT(offsetof(Record, extraParam), offsetof(Record, icon1));
    EXPECT_LT(offsetof(Record, icon2), offsetof(Record, icon3));
    // A virtual function would add a hidden pointer and move the members.
    EXPECT_FALSE(std::is_polymorphic<Record>::value);
}

TEST(Record, CopiesAreIndependent)
{
    Record source;
    source.suffix = QStringLiteral("odoc");
    source.extraParam.insert(QStringLiteral("k"), QStringLiteral("v"));

    // QString and QMap share their data after a copy and separate on the first write, so each
    // member is written to below to force that.
    Record copy = source;
    copy.suffix = QStringLiteral("changed");
    copy.extraParam.insert(QStringLiteral("k"), QStringLiteral("other"));
    copy.extraParam.insert(QStringLiteral("new"), QString());
    copy.allowCopy = false;

    EXPECT_EQ(source.suffix, QStringLiteral("odoc"));
    EXPECT_EQ(source.extraParam.size(), 1);
    EXPECT_EQ(source.extraParam.value(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_TRUE(source.allowCopy);

    Record assigned;
    // Goes through the assignment operator, where the copy above used the copy constructor.
    assigned = source;
    EXPECT_EQ(assigned.suffix, source.suffix);
    EXPECT_EQ(assigned.extraParam, source.extraParam);
}

} // namespace
