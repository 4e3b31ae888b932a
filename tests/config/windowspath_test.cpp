// What Win32 makes of a path's text before any file system sees it.
#include <gtest/gtest.h>

#include "casename.h"
#include "qtprinters.h"
#include "windowspath.h"

using namespace rezurodizuvezuzozar;

namespace {

// One row of the table below. The name is only a label for the test; googletest wants such labels
// unique within a suite and made of letters, digits and underscores.
struct DeviceCase
{
    const char *name;
    QString path;
    bool device;
};

class DevicePath : public ::testing::TestWithParam<DeviceCase>
{
};

TEST_P(DevicePath, IsToldFromAFile)
{
    EXPECT_EQ(WindowsPath::namesDevice(GetParam().path), GetParam().device);
}

// A reserved name counts in either case, once its extensions, trailing spaces or colon are set
// aside: "aux  .png" is taken as "aux", "Con.tar.gz" as "Con". It counts in a folder's place too,
// as in "nul/doc.png". One digit may follow COM or LPT, 0 and a superscript 1 included, so "com10"
// stays a file. The device prefixes decide by themselves, whatever follows them, while an ordinary
// share beginning with two backslashes is no device.
INSTANTIATE_TEST_SUITE_P(
    Paths, DevicePath,
    ::testing::Values(
        DeviceCase{"PlainFile", QStringLiteral("C:/addon/res/icons/doc.png"), false},
        DeviceCase{"Nul", QStringLiteral("C:/addon/res/NUL"), true},
        DeviceCase{"NulWithAnExtension", QStringLiteral("C:/addon/res/nul.png"), true},
        DeviceCase{"ConWithTwoExtensions", QStringLiteral("C:\\addon\\res\\Con.tar.gz"), true},
        DeviceCase{"AuxWithTrailingSpaces", QStringLiteral("C:/addon/res/aux  .png"), true},
        DeviceCase{"PrnWithAColon", QStringLiteral("C:/addon/res/prn:"), true},
        DeviceCase{"Com1", QStringLiteral("C:/addon/res/COM1.ico"), true},
        DeviceCase{"Lpt9", QStringLiteral("C:/addon/res/lpt9"), true},
        DeviceCase{"Com0", QStringLiteral("C:/addon/res/com0"), true},
        DeviceCase{"ComWithASuperscriptDigit", QStringLiteral("C:/addon/res/COM\u00b9.png"), true},
        DeviceCase{"ConsoleInput", QStringLiteral("C:/addon/res/conin$"), true},
        DeviceCase{"DeviceNameAsAFolder", QStringLiteral("C:/addon/res/nul/doc.png"), true},
        DeviceCase{"DeviceNamespace", QStringLiteral("\\\\.\\PhysicalDrive0"), true},
        DeviceCase{"DeviceNamespaceWithSlashes", QStringLiteral("//./pipe/x"), true},
        DeviceCase{"UnparsedNamespace", QStringLiteral("\\\\?\\GLOBALROOT\\Device\\Null"), true},
        DeviceCase{"NtNamespace", QStringLiteral("\\??\\C:\\x.png"), true},
        DeviceCase{"DeviceNameInsideAName", QStringLiteral("C:/addon/res/nullable.png"), false},
        DeviceCase{"ComWithTwoDigits", QStringLiteral("C:/addon/res/com10.png"), false},
        DeviceCase{"DeviceNameAfterADot", QStringLiteral("C:/addon/res/icon.nul"), false},
        DeviceCase{"NetworkShare", QStringLiteral("\\\\server\\share\\x.png"), false}),
    CaseName());

struct CollapseCase
{
    const char *name;
    QString path;
    QString collapsed;
};

class Collapse : public ::testing::TestWithParam<CollapseCase>
{
};

// The comparison is of text only: no path in the rows has to exist, and none is looked up on disk.
TEST_P(Collapse, ResolvesDotsByText)
{
    EXPECT_EQ(WindowsPath::collapsed(GetParam().path), GetParam().collapsed);
}

// Separators become single backslashes, except the pair that opens a share. In "a/../../b/./c" the
// first ".." removes "a", the second finds nothing to remove and stays, and "." goes, which leaves
// "..\b\c". A rooted path drops the surplus instead: of the four ".." in
// "C:/a/res/../../../../x.png" two remove "res" and "a" and two stop at the drive. "C:a" has a
// drive but no root, so it keeps its surplus like a relative path.
INSTANTIATE_TEST_SUITE_P(
    Paths, Collapse,
    ::testing::Values(
        CollapseCase{"NothingToDo", QStringLiteral("C:\\a\\res\\x.png"), QStringLiteral("C:\\a\\res\\x.png")},
        CollapseCase{"SlashesAndRepeats", QStringLiteral("C:/a//res/\\x.png"), QStringLiteral("C:\\a\\res\\x.png")},
        CollapseCase{"DotsAndDotDots", QStringLiteral("C:/a/res/./icons/../x.png"), QStringLiteral("C:\\a\\res\\x.png")},
        CollapseCase{"DotDotsStopAtTheDrive", QStringLiteral("C:/a/res/../../../../x.png"), QStringLiteral("C:\\x.png")},
        CollapseCase{"DotDotsStopAtTheShare", QStringLiteral("\\\\server\\share\\a\\..\\..\\..\\x.png"),
                     QStringLiteral("\\\\server\\share\\x.png")},
        CollapseCase{"DotDotsStopAtTheRootOfTheDrive", QStringLiteral("/res/../../x.png"), QStringLiteral("\\x.png")},
        CollapseCase{"RelativeKeepsWhatItCannotTakeAway", QStringLiteral("a/../../b/./c"), QStringLiteral("..\\b\\c")},
        CollapseCase{"DriveRelativeKeepsItsDotDots", QStringLiteral("C:a\\..\\..\\x"), QStringLiteral("C:..\\x")},
        CollapseCase{"TrailingSeparatorIsKept", QStringLiteral("C:/a/icons/"), QStringLiteral("C:\\a\\icons\\")},
        CollapseCase{"FinalDotDot", QStringLiteral("C:/a/icons/.."), QStringLiteral("C:\\a")},
        CollapseCase{"UpToTheDrive", QStringLiteral("C:/a/.."), QStringLiteral("C:\\")},
        // Names Win32 trims later, not "." or "..": left to it.
        CollapseCase{"ThreeDotsAreAName", QStringLiteral("C:/a/.../x"), QStringLiteral("C:\\a\\...\\x")},
        CollapseCase{"DotDotGluedToAName", QStringLiteral("C:/a/res..\\x"), QStringLiteral("C:\\a\\res..\\x")}),
    CaseName());

} // namespace
