// check --fix as the tool runs it, in this process: it writes only a file it read whole, only
// when a fix applies and the host reads the result at least as well, never over a change made
// meanwhile or into a file with other hard links, and keeps what makes the file the author's.
#include <functional>

#ifdef _WIN32
#  include <windows.h>
#else
#  include <sys/stat.h>
#  include <unistd.h>
#endif

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include "casename.h"
#include "commands.h"
#include "fixwriterhook.h"
#include "parserlimits.h"
#include "qtprinters.h"
#include "readfile.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

// What the test does at the writer's moment before the comparison; nothing by default.
std::function<void(const QString &file)> meanwhile;

} // namespace

namespace rezurodizuvezuzozar::FixWriterHook {

void beforeComparing(const QString &file)
{
    if (meanwhile)
        meanwhile(file);
}

} // namespace rezurodizuvezuzozar::FixWriterHook

namespace {

struct CheckRun
{
    int exit = -1;
    std::string out;
    std::string err;
};

CheckRun runCheck(const QString &folder, Commands::Fixes fixes = Commands::Fixes::Made,
                  Commands::FailOn failOn = Commands::FailOn::Warning)
{
    Commands::CheckRequest request;
    request.paths = QStringList{folder};
    request.fixes = fixes;
    request.failOn = failOn;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CheckRun run;
    run.exit = Commands::check(request);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

QByteArray readAll(const QString &path)
{
    return readFile(path, "(unreadable)");
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(content), content.size());
}

// What tells one file from its replacement, and what makes it the author's.
struct FileState
{
    quint64 identity = 0;
    qint64 modified = 0;  // in the system's own units
    quint32 owner = 0;
    quint32 group = 0;
    quint32 mode = 0;  // POSIX mode bits, or Windows attributes
    quint32 links = 0;

    bool operator==(const FileState &other) const
    {
        return identity == other.identity && modified == other.modified && owner == other.owner
            && group == other.group && mode == other.mode && links == other.links;
    }
};

std::ostream &operator<<(std::ostream &out, const FileState &state)
{
    return out << "{file " << state.identity << ", modified " << state.modified << ", owner " << state.owner << ':'
               << state.group << ", mode " << std::oct << state.mode << std::dec << ", links " << state.links << '}';
}

#ifdef _WIN32
FileState stateOf(const QString &path)
{
    FileState state;
    const HANDLE file = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info)) {
        state.identity = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        state.modified = qint64((quint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
        state.mode = info.dwFileAttributes;
        state.links = info.nNumberOfLinks;
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return state;
}

bool hardLink(const QString &existing, const QString &link)
{
    return CreateHardLinkW(QDir::toNativeSeparators(link).toStdWString().c_str(),
                           QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
}
#else
FileState stateOf(const QString &path)
{
    FileState state;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        state.identity = info.st_ino;
        state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        state.owner = info.st_uid;
        state.group = info.st_gid;
        state.mode = info.st_mode & 07777;
        state.links = quint32(info.st_nlink);
    }
    return state;
}

bool hardLink(const QString &existing, const QString &link)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
}
#endif

QString configOf(const TestAddon &addon)
{
    return addon.resFolder() + QLatin1String("/onlinefileconfig.xml");
}

// count entries with a flag to fix, padded by a comment to size bytes.
QByteArray flagsPaddedTo(int count, qint64 size)
{
    QByteArray entries;
    for (int i = 0; i < count; ++i)
        entries += "<e" + QByteArray::number(i) + " allowCopy=\"no\"/>\n";
    const QByteArray bare = configWith(entries + "<!---->");
    return configWith(entries + "<!--" + QByteArray(int(size - bare.size()), 'x') + "-->");
}

const QByteArray kFixable = configWith("<a allowCopy=\"no\"/>");
const QByteArray kFixed = configWith("<a allowCopy=\"false\"/>");

// The cases where the file must be left exactly as it was: its bytes, and the file itself.
struct KeptCase
{
    const char *name;
    std::function<QByteArray()> content;
    int exit;
    const char *says;     // in the report on stdout, or null
    const char *fails;    // on stderr, or null
    bool hardLinked = false;
    std::function<void(const QString &file)> meanwhile = nullptr;
    QByteArray editorSaves = QByteArray();  // what the file holds after meanwhile; else as it was
};

class FileLeftAsItWas : public ::testing::TestWithParam<KeptCase>
{
protected:
    void TearDown() override { meanwhile = nullptr; }
};

TEST_P(FileLeftAsItWas, UnlessTheFixedBytesCanSafelyReplaceIt)
{
    const KeptCase &c = GetParam();
    const TestAddon addon;
    const QString file = configOf(addon);
    const QByteArray content = c.content();
    writeAll(file, content);
    const QString link = addon.folder() + QLatin1String("/second-name.xml");
    if (c.hardLinked) {
        ASSERT_TRUE(hardLink(file, link));
    }
    meanwhile = c.meanwhile;
    const FileState before = stateOf(file);

    const CheckRun run = runCheck(addon.folder());

    EXPECT_EQ(run.exit, c.exit) << run.out << run.err;
    if (c.says) {
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.out.find(": fixed: "), std::string::npos) << run.out;
    if (c.fails) {
        EXPECT_NE(run.err.find(c.fails), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, std::string());
    }
    const QByteArray &wanted = c.editorSaves.isNull() ? content : c.editorSaves;
    const QByteArray left = readAll(file);
    EXPECT_EQ(left.size(), wanted.size());
    EXPECT_TRUE(left == wanted) << "the bytes on disk are not the ones left there";
    if (c.editorSaves.isNull()) {
        EXPECT_EQ(stateOf(file), before) << "the file was replaced or touched";
    }
    if (c.hardLinked) {
        EXPECT_EQ(readAll(link), content);
    }
    EXPECT_EQ(QDir(addon.resFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("onlinefileconfig.xml")})
        << "a temporary file was left beside it";
}

const QByteArray kEditorsSave = configWith("<a allowCopy=\"no\" appType=\"saved meanwhile\"/>");

INSTANTIATE_TEST_SUITE_P(
    Fix, FileLeftAsItWas,
    ::testing::Values(
        KeptCase{"NothingToFix", [] { return kFixed; }, 0, nullptr, nullptr},
        KeptCase{"LargerThanTheReadersLimit",
                 [] { return flagsPaddedTo(1, ParserLimits::kMaxFileSize + 1); }, 1,
                 "the file is larger than 16777216 bytes", nullptr},
        KeptCase{"FixesPushItPastTheLimit", [] { return flagsPaddedTo(100, ParserLimits::kMaxFileSize - 100); }, 1,
                 "onlinefileconfig.xml: not written: with the fixes the host would read 0 entries instead of 100 "
                 "(the file is larger than 16777216 bytes",
                 nullptr},
        KeptCase{"FixesLeaveItIllFormed",
                 [] { return configWith("<a url=\"https://host/?a=1&b=2\"/>\n<b></c>"); }, 1,
                 "onlinefileconfig.xml: not written: with the fixes the host would still read no entries (",
                 nullptr},
        KeptCase{"OtherHardLinks", [] { return kFixable; }, 2, "would fix: \"no\" ",
                 "it has other hard links (2 names in all)", true},
        KeptCase{"SavedInPlaceWhileFixing", [] { return kFixable; }, 2, "would fix: \"no\" ",
                 "onlinefileconfig.xml: it changed while fixing", false,
                 [](const QString &file) { writeAll(file, kEditorsSave); }, kEditorsSave},
        KeptCase{"ReplacedByTheSameBytesWhileFixing", [] { return kFixable; }, 2, nullptr, "it changed while fixing",
                 false,
                 [](const QString &file) {
                     const QString saved = file + QLatin1String(".saved");
                     writeAll(saved, kFixable);
                     ASSERT_TRUE(QFile::remove(file));
                     ASSERT_TRUE(QFile::rename(saved, file));
                 },
                 kFixable}),
    CaseName());

// The cases where the fixes are written: the file keeps what made it the author's.
struct WrittenCase
{
    const char *name;
    // Gives the file its owner, mode or attributes; false skips the case where this system or
    // user cannot.
    std::function<bool(const QString &file)> prepare;
};

class FixedFileKeepsItsOwnerAndMode : public ::testing::TestWithParam<WrittenCase>
{
};

TEST_P(FixedFileKeepsItsOwnerAndMode, AndOnlyTheFixedBytesChange)
{
    const TestAddon addon;
    const QString file = configOf(addon);
    writeAll(file, kFixable);
    if (!GetParam().prepare(file))
        GTEST_SKIP() << "this system or user cannot give the file what the case needs";
    const FileState before = stateOf(file);

    const CheckRun run = runCheck(addon.folder());

    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    // The arrow between them is as the console's code page shows it.
    EXPECT_NE(run.out.find(":4:15: fixed: \"no\" "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" \"false\" [flag-text]"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, std::string());
    EXPECT_EQ(readAll(file), kFixed);
    FileState after = stateOf(file);
    EXPECT_NE(after.identity, before.identity) << "replaced through a new file, not rewritten in place";
    after.identity = before.identity;
    after.modified = before.modified;
    EXPECT_EQ(after, before) << "owner, group, mode or attributes changed";
    EXPECT_EQ(QDir(addon.resFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("onlinefileconfig.xml")})
        << "a temporary file was left beside it";
}

#ifdef _WIN32
bool setAttributes(const QString &file, DWORD attributes)
{
    const std::wstring name = QDir::toNativeSeparators(file).toStdWString();
    // Where the file system cannot hold them (Wine on some), the case has nothing to show.
    return SetFileAttributesW(name.c_str(), attributes) && (GetFileAttributesW(name.c_str()) & attributes) == attributes;
}

INSTANTIATE_TEST_SUITE_P(
    Fix, FixedFileKeepsItsOwnerAndMode,
    ::testing::Values(WrittenCase{"Plain", [](const QString &) { return true; }},
                      WrittenCase{"Hidden", [](const QString &file) { return setAttributes(file, FILE_ATTRIBUTE_HIDDEN); }}),
    CaseName());
#else
bool setMode(const QString &file, mode_t mode)
{
    return ::chmod(QFile::encodeName(file).constData(), mode) == 0 && (stateOf(file).mode == mode);
}

INSTANTIATE_TEST_SUITE_P(
    Fix, FixedFileKeepsItsOwnerAndMode,
    ::testing::Values(
        WrittenCase{"GroupReadable", [](const QString &file) { return setMode(file, 0640); }},
        WrittenCase{"SetGroupId", [](const QString &file) { return setMode(file, 02640); }},
        // Only root can give a file away; CI runs the tests as root.
        WrittenCase{"OtherOwnerAndGroupWithSetGroupId",
                    [](const QString &file) {
                        return ::geteuid() == 0 && ::chown(QFile::encodeName(file).constData(), 1234, 5678) == 0
                            && setMode(file, 02604);
                    }}),
    CaseName());

// The host reads through a symbolic link; the fixes go to the file it leads to, and the link stays.
TEST(FixedFile, ThroughASymbolicLinkTheLinkStays)
{
    const TestAddon addon;
    const QString real = addon.folder() + QLatin1String("/kept-elsewhere.xml");
    writeAll(real, kFixable);
    ASSERT_TRUE(QFile::link(real, configOf(addon)));

    const CheckRun run = runCheck(addon.folder());

    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_EQ(QFileInfo(configOf(addon)).symLinkTarget(), real);
    EXPECT_EQ(readAll(real), kFixed);
}
#endif

// --fix makes a fix only when it does no harm where it stands; a harmful one is not even named.
struct HarmlessCase
{
    const char *name;
    QByteArray entries;
    QByteArray written;  // the entries as --fix leaves them
    int exit;
    const char *says;    // in the report on stdout (after the arrow, which a console may not show)
};

class FixMade : public ::testing::TestWithParam<HarmlessCase>
{
};

TEST_P(FixMade, OnlyWhereItDoesNoHarm)
{
    const HarmlessCase &c = GetParam();
    const TestAddon addon;
    const QString file = configOf(addon);
    writeAll(file, configWith(c.entries));

    const CheckRun run = runCheck(addon.folder());

    EXPECT_EQ(run.exit, c.exit) << run.out << run.err;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_TRUE(readAll(file) == configWith(c.written)) << readAll(file).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fix, FixMade,
    ::testing::Values(
        HarmlessCase{"AmpersandBetweenPairs", "<a extraParam=\"a=1&b=2\"/>", "<a extraParam=\"a=1;b=2\"/>", 0,
                     "\";\" [not-well-formed]"},
        HarmlessCase{"AmpersandThatWouldDropThePart", "<a extraParam=\"x&y\"/>", "<a extraParam=\"x&y\"/>", 1,
                     "error: a bare \"&\""},
        HarmlessCase{"HarmfulAndPlainInOneRound", "<a suffix=\"odoc\"/><b suffix=\".odoc\" allowCut=\"off\"/>",
                     "<a suffix=\"odoc\"/><b suffix=\".odoc\" allowCut=\"false\"/>", 1,
                     "\"false\" [flag-text]"}),
    CaseName());

// A dry run names the fixes and why --fix would not write them, and writes nothing.
TEST(DryRun, SaysWhyFixWouldNotWrite)
{
    const TestAddon addon;
    const QString file = configOf(addon);
    writeAll(file, configWith("<a url=\"https://host/?a=1&b=2\"/>\n<b></c>"));
    const FileState before = stateOf(file);

    const CheckRun run = runCheck(addon.folder(), Commands::Fixes::Previewed);

    EXPECT_EQ(run.exit, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(":4:26: would fix: \"&\" "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": --fix would not write it: with the fixes the host would still read no entries"),
              std::string::npos)
        << run.out;
    // What is left to do is in the file as it stands, not in the result that would not be written.
    EXPECT_NE(run.out.find(":4:26: error: a bare \"&\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(":5:1: error: "), std::string::npos) << run.out;
    EXPECT_EQ(stateOf(file), before);
}

// Fixes that are not written, since the host would read less, leave the check failed even where
// only errors fail it and the fixes were for warnings.
TEST(FixNotWritten, FailsTheCheckWhateverSeverityFailsIt)
{
    const TestAddon addon;
    const QString file = configOf(addon);
    const QByteArray content = flagsPaddedTo(100, ParserLimits::kMaxFileSize - 100);
    writeAll(file, content);

    const CheckRun run = runCheck(addon.folder(), Commands::Fixes::Made, Commands::FailOn::Error);

    EXPECT_EQ(run.exit, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(": not written: "), std::string::npos) << run.out;
    EXPECT_TRUE(readAll(file) == content) << "the file was written";
}

} // namespace
