// Finding an icon file as the Windows host does, on any machine.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#  include <sys/stat.h>
#endif

#include "casename.h"
#include "iconlookup.h"
#include "qtprinters.h"
#include "testaddon.h"
#include "windowslookup.h"

using namespace rezurodizuvezuzozar;
using WindowsLookup::Rule;
using WindowsLookup::Rules;

namespace {

// One path asked of the lookup, with the entry it must reach and the Windows rules needed to get
// there.
struct LookupCase
{
    const char *name;
    QString relative;   // after the add-on folder, as the host glues it: "/res" + icoPath
    QString found;      // below the add-on folder; empty when nothing is found
    // Compared off Windows only. On Windows each row expects no rules.
    Rules rules;
    // Not compared when nothing is found, as the test returns before it.
    bool isFolder;
};

// gtest makes a new fixture for each row, so each lookup starts from a freshly built tree.
class WindowsLookupTest : public ::testing::TestWithParam<LookupCase>
{
protected:
    // Builds the tree that the rows refer to. A failed ASSERT here keeps the test body from
    // running, so a half-built tree is not taken for a lookup error.
    void SetUp() override
    {
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/res/icons/doc.png")));
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/res/icons/sheet.png")));
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/res/top.png")));
        // Stands beside res, not in it: "/res" and an icoPath of "glued.png", which has no leading
        // separator, join to "/resglued.png".
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/resglued.png")));
        // The capital letter matters: a row asks for "/res/folder" and must get here by ignoring
        // letter case.
        ASSERT_TRUE(QDir(m_addon.path()).mkpath(QStringLiteral("res/Folder")));
#ifndef _WIN32
        // What Linux holds as files, Windows takes for devices or never draws.
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/res/nul.png")));
        ASSERT_TRUE(touchFile(m_addon.path() + QLatin1String("/res/COM1/doc.png")));
        // A FIFO has a name in the folder but is no regular file, and opening one for reading can
        // block until a writer comes. A lookup that asked just whether the name exists would
        // wrongly find it.
        ASSERT_EQ(mkfifo(QFile::encodeName(m_addon.path() + QLatin1String("/res/fifo.png")).constData(), 0600), 0);
#endif
    }

    // Removes the whole tree when the fixture is destroyed.
    QTemporaryDir m_addon;
};

TEST_P(WindowsLookupTest, FindsWhatWindowsFinds)
{
    const LookupCase &c = GetParam();
    const WindowsLookup::Found found = WindowsLookup::find(m_addon.path(), c.relative);
    // With nothing found, the path must be empty. Rules and folder flag are left unchecked, so a
    // row's values for them mean nothing here.
    if (c.found.isEmpty()) {
        EXPECT_TRUE(found.path.isEmpty()) << qPrintable(found.path);
        return;
    }
    // The same entry on disk, however the path to it is spelt.
    EXPECT_EQ(QFileInfo(found.path).canonicalFilePath(), QFileInfo(m_addon.path() + c.found).canonicalFilePath())
        << qPrintable(found.path);
#ifdef _WIN32
    // Windows itself finds all of these: no rule is needed there.
    EXPECT_EQ(found.rules, Rules()) << qPrintable(WindowsLookup::describe(found.rules));
#else
    // The set must match exactly: a rule reported without need fails as much as a missing one. For
    // "/res\\icons/doc.png" with two backslashes in a row, both Backslash and RepeatedSeparator
    // are expected.
    EXPECT_EQ(found.rules, c.rules) << qPrintable(WindowsLookup::describe(found.rules));
#endif
    EXPECT_EQ(found.isFolder, c.isFolder);
}

const Rules kNone;

// The two long rows lie on either side of Win32's limit of 32767 characters. "/x/.." has 5, so
// 6000 of them with "/res" and "/top.png" make 30012, and 6600 make 33012. Both would shrink to
// "/res/top.png", so the length has to be judged before the dots are resolved. In
// DotDotsGoBeforeTheDisk the folder "nothing" does not exist, so asking the disk for each part in
// turn would fail.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsLookupTest,
    ::testing::Values(
        LookupCase{"PlainName", QStringLiteral("/res/icons/doc.png"), QStringLiteral("/res/icons/doc.png"), kNone, false},
        LookupCase{"BackslashesAreSeparators", QStringLiteral("/res\\icons\\sheet.png"),
                   QStringLiteral("/res/icons/sheet.png"), Rule::Backslash, false},
        LookupCase{"RepeatedSeparatorsNeedNoRuleWhereSlashesCollapseAnyway",
                   QStringLiteral("/res//icons///doc.png"), QStringLiteral("/res/icons/doc.png"), kNone, false},
        LookupCase{"RepeatedMixedSeparators", QStringLiteral("/res\\\\icons/doc.png"),
                   QStringLiteral("/res/icons/doc.png"), Rule::Backslash | Rule::RepeatedSeparator, false},
        LookupCase{"LetterCaseIsIgnored", QStringLiteral("/res/ICONS/Doc.PNG"), QStringLiteral("/res/icons/doc.png"),
                   Rule::LetterCase, false},
        LookupCase{"TrailingDotsAndSpacesAreDropped", QStringLiteral("/res/icons/doc.png. ."),
                   QStringLiteral("/res/icons/doc.png"), Rule::TrailingDotOrSpace, false},
        LookupCase{"TrailingDotOnAFolderName", QStringLiteral("/res/icons./doc.png"),
                   QStringLiteral("/res/icons/doc.png"), Rule::TrailingDotOrSpace, false},
        LookupCase{"DotDotIsTakenByText", QStringLiteral("/res\\icons\\..\\top.png"),
                   QStringLiteral("/res/top.png"), Rule::Backslash, false},
        LookupCase{"NameWithoutSeparatorIsGluedToRes", QStringLiteral("/resglued.png"),
                   QStringLiteral("/resglued.png"), kNone, false},
        LookupCase{"GluedNameInOtherCase", QStringLiteral("/resGLUED.png"), QStringLiteral("/resglued.png"),
                   Rule::LetterCase, false},
        LookupCase{"AFolderIsFoundAndSaysSo", QStringLiteral("/res/folder"), QStringLiteral("/res/Folder"),
                   Rule::LetterCase, true},
        LookupCase{"MissingFile", QStringLiteral("/res/icons/gone.png"), QString(), kNone, false},
        LookupCase{"MissingFolderOnTheWay", QStringLiteral("/res/nothing/doc.png"), QString(), kNone, false},
        LookupCase{"LeadingSpaceIsNotDropped", QStringLiteral("/res/ icons/doc.png"), QString(), kNone, false},
        LookupCase{"DotDotsGoBeforeTheDisk", QStringLiteral("/res/nothing/../top.png"), QStringLiteral("/res/top.png"),
                   kNone, false},
        LookupCase{"DotDotRunWithinWhatWin32Holds", QStringLiteral("/res") + QStringLiteral("/x/..").repeated(6000)
                   + QStringLiteral("/top.png"), QStringLiteral("/res/top.png"), kNone, false},
        LookupCase{"DotDotRunBeyondWhatWin32Holds", QStringLiteral("/res") + QStringLiteral("/x/..").repeated(6600)
                   + QStringLiteral("/top.png"), QString(), kNone, false},
        LookupCase{"DeviceNameIsNoFile", QStringLiteral("/res/nul.png"), QString(), kNone, false},
        LookupCase{"DeviceNameIsNoFolder", QStringLiteral("/res/COM1/doc.png"), QString(), kNone, false},
        LookupCase{"FifoIsNotFound", QStringLiteral("/res/fifo.png"), QString(), kNone, false}),
    CaseName());

// A lookup held across a change of the add-on's files answers as the files were, each name and
// each folder's listing kept, until it is cleared.
struct HeldCase
{
    const char *name;
    // Relative to res and with its leading separator, as verdict takes it.
    QString icoPath;
    Rules rules;  // off Windows, which finds either spelling by itself
};

class HeldIconLookup : public ::testing::TestWithParam<HeldCase>
{
};

// Asks before the icon exists, after it is created, and after clear(), so that a kept answer can
// be told from a fresh one.
TEST_P(HeldIconLookup, SeesChangedFilesOnceCleared)
{
    const HeldCase &c = GetParam();
    const QTemporaryDir addon;
    // Stays empty, so an icon that is missing from res cannot be found in the installation
    // instead.
    const QTemporaryDir installation;
    // The folder is listed while it lacks the icon.
    ASSERT_TRUE(touchFile(addon.path() + QLatin1String("/res/icons/other.png")));
    HostIconLookup lookup(addon.path(), installation.path());
    // The file is other.png, so off Windows this spelling is found by going through the folder's
    // listing, which the lookup then holds.
    EXPECT_EQ(lookup.verdict(QStringLiteral("/icons/Other.png")).where, IconVerdict::InRes);
    // This answer is now kept for the name as well.
    EXPECT_EQ(lookup.verdict(c.icoPath).where, IconVerdict::Nowhere);

    ASSERT_TRUE(touchFile(addon.path() + QLatin1String("/res/icons/doc.png")));
    // The file is on disk by now, so Nowhere can come only from the kept answer.
    EXPECT_EQ(lookup.verdict(c.icoPath).where, IconVerdict::Nowhere);
    // A name not asked before is looked for in the folder as it was listed.
    EXPECT_EQ(lookup.verdict(QStringLiteral("/icons/dOC.png")).where, IconVerdict::Nowhere);
    // Has to drop both the answers and the listings. If the listings stayed, the icon would still
    // be missing from them.
    lookup.clear();
    EXPECT_EQ(lookup.verdict(QStringLiteral("/icons/dOC.png")).where, IconVerdict::InRes);
    // Nothing more is asked of the lookup while this reference is in use, so no later answer can
    // disturb it.
    const IconVerdict &icon = lookup.verdict(c.icoPath);
    EXPECT_EQ(icon.where, IconVerdict::InRes);
    // Canonical paths are compared because the found path may be spelt in other letter case or
    // lead through a symbolic link.
    EXPECT_EQ(QFileInfo(icon.found.path).canonicalFilePath(),
              QFileInfo(addon.path() + QLatin1String("/res/icons/doc.png")).canonicalFilePath());
#ifdef _WIN32
    EXPECT_EQ(icon.found.rules, Rules());
#else
    EXPECT_EQ(icon.found.rules, c.rules);
#endif
}

// The letter case differs in no part, in the file name, or in a folder on the way, which has to be
// matched in the listing of res.
INSTANTIATE_TEST_SUITE_P(
    Names, HeldIconLookup,
    ::testing::Values(HeldCase{"AsWritten", QStringLiteral("/icons/doc.png"), kNone},
                      HeldCase{"InOtherLetterCase", QStringLiteral("/icons/DOC.png"), Rule::LetterCase},
                      HeldCase{"FolderInOtherLetterCase", QStringLiteral("/ICONS/doc.png"), Rule::LetterCase}),
    CaseName());

// The words follow one fixed order and are joined by commas. No rules give an empty text, and
// QString's comparison takes null and empty as equal.
TEST(WindowsLookupWords, NameEveryRuleUsed)
{
    EXPECT_EQ(WindowsLookup::describe(Rule::Backslash | Rule::LetterCase),
              QStringLiteral("\"\\\" as a separator, letter case ignored"));
    EXPECT_EQ(WindowsLookup::describe(Rules()), QString());
}

} // namespace
