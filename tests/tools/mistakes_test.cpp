// Mistakes add-on authors make, each in a small realistic add-on: check fails exactly where the
// host's table or icons come out wrong; its fixes remove what they fix, and change the table as
// they say; and its table is the library's, through the four exports.
#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "preview.h"
#include "rccwriter.h"
#include "casename.h"
#include "checker.h"
#include "addonpaths.h"
#include "configobject.h"
#include "fixes.h"
#include "librarytable.h"
#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"
#include "testaddon.h"
#include "testicons.h"
#include "textposition.h"

using namespace rezurodizuvezuzozar;

namespace {

// The cases below fill this by position, so the order of the fields is part of each case: a field
// put in the middle would push the values after it into the wrong places. A new one belongs at the
// end with a default value, so that the cases that stop early still hold.
struct MistakeCase
{
    const char *name;
    QByteArray config;
    QStringList resFiles;
    QStringList bundleFiles;      // none: no icon.rcc, unless bundleBytes
    // Written as icon.rcc just as it stands, and only when bundleFiles is empty: if a case gave
    // both, the files would win.
    QByteArray bundleBytes;
    int exitStatus;               // as check exits: 1 when the host's table or icons are wrong
    // Compared as a whole list, so a rule that is reported twice stands here twice, and a note
    // counts as much as a warning.
    QStringList rules;            // every diagnostic's rule, sorted
    // With nullptr the fixes are still applied and checked round by round, but nothing is asked of
    // the table they lead to.
    const char *member = nullptr; // after --fix, the first entry's member...
    // A string need only be the end of what the member holds; a value of another type, such as
    // false or an object, must equal it.
    QJsonValue value;             // ...holds this
    QStringList danglingLinks = QStringList();  // under res: symbolic links to files that do not exist
    // Looked for anywhere in the text described() makes, so a part of a message is enough.
    const char *cause = nullptr;  // what a diagnostic names as the cause, where the rule alone does not tell
};

// An add-on as authors lay it out, around their entries.
QByteArray addon(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <filetypes>\n" + entries
        + "\n  </filetypes>\n</onlinefileconfig>\n";
}

// Names one icon file and two resources, which kIcons and kBundle hold, so with both in place it
// draws no diagnostic at all. A case that breaks one thing around it therefore expects that one
// rule alone.
const QByteArray kGoodEntry = "    <cdoc suffix=\"cdoc\" appType=\"document\" icoPath=\"/icons/cdoc.ico\"\n"
                              "          svgPath=\":/cloudfiles/cdoc.svg\" svg24Path=\":/cloudfiles/cdoc_24.svg\"\n"
                              "          url=\"https://cloud.example/open?id={id}&amp;kind=doc\" allowShare=\"true\"/>";

// One case names csheet.png while csheet.ico lies here: an icon of the same base name does not
// make up for the wrong extension.
const QStringList kIcons = {QStringLiteral("icons/cdoc.ico"), QStringLiteral("icons/csheet.ico")};
// One case asks for cdco.svg, two letters swapped from the cdoc.svg here, which is the name its
// fix must arrive at.
const QStringList kBundle = {QStringLiteral("cloudfiles/cdoc.svg"), QStringLiteral("cloudfiles/cdoc_24.svg"),
                             QStringLiteral("cloudfiles/csheet.svg")};

bool fails(const CheckResult &result)
{
    // A note informs without failing: the case with the host's own resource expects its rule in
    // the list and still exit status 0.
    return std::any_of(result.diagnostics.cbegin(), result.diagnostics.cend(),
                       [](const Diagnostic &d) { return d.severity != Diagnostic::Note; });
}

QStringList rulesOf(const CheckResult &result)
{
    QStringList rules;
    for (const Diagnostic &diagnostic : result.diagnostics)
        rules.append(diagnostic.rule);
    // Sorted as rules() sorts the expected names, so the order in which the checker reports does
    // not matter; repeated rules stay repeated.
    rules.sort();
    return rules;
}

QString described(const CheckResult &result)
{
    QString text;
    for (const Diagnostic &d : result.diagnostics) {
        // The offset is turned into a line and column by the line table of the same result, so it
        // points into the text that result was made from.
        const TextPosition at = result.lines.position(d.offset);
        // The last arg() places the rule and the message in one pass, so a message that itself
        // holds something like %1 is not taken for a place to fill.
        text += QStringLiteral("%1:%2 [%3] %4\n").arg(at.line).arg(at.column).arg(d.rule, d.message);
    }
    return text;
}

// A symbolic link at path to a file that does not exist; false where the system makes none for
// this user (Wine says it made one and makes nothing).
bool makeDanglingLink(const QString &path)
{
    // Neither way of making the link below creates folders, and the link may be the first thing in
    // its folder.
    QDir().mkpath(QFileInfo(path).path());
#ifdef _WIN32
#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
// For SDK headers that do not define it. With this flag Windows lets a user without administrator
// rights make the link when developer mode is on.
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif
    const std::wstring link = QDir::toNativeSeparators(path).toStdWString();
    // The return value is left alone because it can report a link that was not made; the file
    // system is asked at the end instead. The target is relative, so it is looked for beside the
    // link, where no case puts a gone.ico.
    CreateSymbolicLinkW(link.c_str(), L"gone.ico", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
#else
    // QFile::link takes the target first and the name of the link second; swapped, it would try to
    // make the link under the name gone.ico.
    QFile::link(QStringLiteral("gone.ico"), path);
#endif
    // isSymLink looks at the link itself, so it holds although the target is missing; exists()
    // follows the link and would be false even when the link was made.
    return QFileInfo(path).isSymLink();
}

// Googletest makes a new fixture object for each test of each case, and with it a new add-on
// folder and install folder, so the configuration one test rewrites after its fixes is not seen by
// the other.
class Mistakes : public ::testing::TestWithParam<MistakeCase>
{
protected:
    // Lays the case out on disk before the test body. A skip or a fatal failure in here keeps the
    // body from running, so leaving early at a link the system cannot make, before the bundle is
    // written, does no harm.
    void SetUp() override
    {
        const MistakeCase &c = GetParam();
        // The checker is handed the bytes directly; the file is there for libraryTable(), which is
        // given only the folder.
        m_addon.writeConfig(c.config);
        for (const QString &file : c.resFiles)
            m_addon.addResFile(file);
        for (const QString &link : c.danglingLinks) {
            if (!makeDanglingLink(m_addon.resFolder() + QLatin1Char('/') + link))
                GTEST_SKIP() << "this system makes no symbolic link here";
        }
        // With both empty nothing is written and res has no icon.rcc, which is itself one of the
        // mistakes. From bundleFiles a bundle is built around the names; bundleBytes can be
        // anything, such as the text of a .qrc under the bundle's name.
        if (!c.bundleFiles.isEmpty() || !c.bundleBytes.isEmpty())
            writeRes(QStringLiteral("icon.rcc"), c.bundleFiles.isEmpty() ? c.bundleBytes : RccWriter::bundleOfIcons(c.bundleFiles));
    }

    void writeRes(const QString &name, const QByteArray &content) const
    {
        QFile file(m_addon.resFolder() + QLatin1Char('/') + name);
        // ASSERT_TRUE returns from this function only, not from SetUp. That is enough because
        // writing the bundle is SetUp's last step, and the recorded failure still stops the test
        // body.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when it goes out of scope here, before anything
        // reads the bundle.
        file.write(content);
    }

    // An install folder without the add-on's icons: what a fresh install finds.
    CheckResult check(const QByteArray &content) const
    {
        // The text is passed in and not read back from the folder, so a configuration changed by
        // fixes can be checked without being saved first.
        return checkConfiguration(content, m_addon.folder(), m_freshInstall.path());
    }

    TestAddon m_addon;
    QTemporaryDir m_freshInstall;
};

TEST_P(Mistakes, FailWhereTheHostGoesWrong)
{
    const MistakeCase &c = GetParam();
    const CheckResult result = check(c.config);
    EXPECT_EQ(rulesOf(result), c.rules) << qPrintable(described(result));
    // Warnings and errors alike give 1 here, so a case cannot tell the two apart; its list of
    // rules says what was found.
    EXPECT_EQ(fails(result) ? 1 : 0, c.exitStatus) << qPrintable(described(result));
    if (c.cause) {
        EXPECT_TRUE(described(result).contains(QString::fromUtf8(c.cause))) << qPrintable(described(result));
    }
    // The library's own table: no name here needs the Windows host's rules.
    EXPECT_EQ(asJson(result.table), asJson(libraryTable(m_addon.folder())));
}

// As --fix makes them, round by round: after each round no warning or error is left where a
// fix was made, and in the end the table holds what the fixes said.
TEST_P(Mistakes, FixesRemoveWhatTheyFix)
{
    const MistakeCase &c = GetParam();
    // Moves on with each round, while the file on disk stays as SetUp wrote it until the last
    // comparison.
    QByteArray content = c.config;
    CheckResult result = check(content);
    // Putting one mistake right can bring up another that it hid, so fixing and checking take
    // turns until no fix is left to apply. The limit of eight ends the loop should the fixes keep
    // calling for new ones.
    for (int round = 0; round < 8; ++round) {
        const FixedFile fixed = applyFixes(content, result);
        ASSERT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
        // Also the way out for a case that has no fix at all: it leaves in the first round with
        // its text unchanged, and must do so without a refusal.
        if (fixed.applied.isEmpty())
            break;
        content = fixed.content;
        // The offsets of the earlier result belong to the text before the fixes, so the new text
        // is checked before any position in it is compared.
        result = check(content);
        int shift = 0;  // what the fixes before this one added to the text
        for (const Diagnostic &applied : fixed.applied) {
            // A fix's offset counts in the text before the round. If an earlier fix put 5
            // characters in the place of 2, a later one at offset 150 is found at 153 in the new
            // text. This relies on the applied fixes coming in the order of their offsets.
            const int fixedAt = applied.fix.offset + shift;
            const TextPosition at = result.lines.position(fixedAt);
            // Added only after fixedAt is taken: a fix moves what follows it, not its own start.
            shift += applied.fix.replacement.size() - applied.fix.length;
            for (const Diagnostic &left : result.diagnostics) {
                // Only the same rule at the same place counts as a fix that did not work. Another
                // rule may well show up there now, and the next round deals with it.
                EXPECT_FALSE(left.severity != Diagnostic::Note && left.offset == fixedAt && left.rule == applied.rule)
                    << applied.rule.toStdString() << " at " << at.line << ':' << at.column << " after its fix";
            }
        }
    }
    // Many mistakes cannot be put right by a change to the text, such as a bundle that is not
    // shipped. Their cases name no member, and their diagnostics may remain.
    if (!c.member)
        return;
    // A case that names a member promises that the fixes alone make the add-on right, so no
    // warning or error of any rule may be left.
    EXPECT_FALSE(fails(result)) << qPrintable(described(result));
    // A path the host finds is held in full: its end is what the fix named.
    const QJsonValue held = tableAsJson(result.table).first().toObject().value(QLatin1String(c.member));
    // The folder in front of an icon's path is a temporary one that changes with each run, so
    // icoPath can be told only by its end, such as /res/icons/cdoc.ico.
    if (c.value.isString())
        EXPECT_TRUE(held.toString().endsWith(c.value.toString())) << qPrintable(held.toString());
    else
        EXPECT_EQ(held, c.value) << qPrintable(QString::fromUtf8(asJson(result.table)));
    // The file still holds the text with the mistake. It must be replaced before the library reads
    // the folder, or the table after the fixes would be compared with the one before them.
    m_addon.writeConfig(content);
    EXPECT_EQ(asJson(result.table), asJson(libraryTable(m_addon.folder())));
}

QByteArray utf16DeclaringUtf8(const QByteArray &config)
{
    const QString text = QString::fromUtf8(config);
    // IgnoreHeader keeps the codec from writing a byte-order mark. The file then begins with the
    // bytes 3C 00 3F 00, and its declaration, now in UTF-16 itself, still says UTF-8.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForName("UTF-16LE")->fromUnicode(text.constData(), text.size(), &state);
}

// The add-on's file under another declaration, its bytes as they are.
QByteArray declaring(const char *encoding, const QByteArray &config)
{
    // Replaces in a copy, as config is shared by other cases. Only the label changes: under
    // ISO-8859-1 the bytes C3 96 of a UTF-8 "Ö" are read as the two characters U+00C3 and U+0096.
    return QByteArray(config).replace("encoding=\"UTF-8\"", "encoding=\"" + QByteArray(encoding) + '"');
}

// The literal is split because a hex escape takes every hex digit that follows: unsplit, the two
// letters f would become part of \x96. It copies kGoodEntry, so it must stay below it, as objects
// in one file are initialised in the order they are written.
const QByteArray kEntryBeyondAscii = QByteArray(kGoodEntry).replace("appType=\"document\"", "appType=\"\xc3\x96" "ffnen\"");

// The same add-on in a file that declares another encoding, after a byte-order mark.
QByteArray withMarkDeclaring(const QByteArray &mark, const QByteArray &encoding, const QByteArray &entries)
{
    // An empty mark is allowed and gives a file without one. The bytes after the mark stay UTF-8
    // whatever encoding is named, so the label and the content disagree.
    QByteArray config = addon(entries);
    config.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    return mark + config;
}

// The add-on with its container written as given.
QByteArray withContainer(const QByteArray &startTag, const QByteArray &entries)
{
    // The end tag does not match, having a slash after its bracket, and stays </filetypes>. The
    // start tag given must therefore open an element of that name, or the add-on is broken in a
    // second way.
    QByteArray config = addon(entries);
    config.replace("<filetypes>", startTag);
    return config;
}

QStringList rules(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    // Must sort as rulesOf() does, since the two lists are compared element by element; a case can
    // then name its rules in any order.
    list.sort();
    return list;
}

// Both tests above run for each case, under its name, so names must be unique and made of letters,
// digits and underscores. A rule is listed once for each place: the entries grouped too deep give
// container-as-entry for <documents> and <sheets>, and entry-child for the three elements inside.
// Two bare ampersands give not-well-formed twice, and the fix depends on where they stand: in a
// url they stay part of the value, while in extraParam they must end up parting mode=edit, lang=en
// and id=7.
INSTANTIATE_TEST_SUITE_P(
    Authors, Mistakes,
    ::testing::Values(
        MistakeCase{"AWellMadeAddon", addon(kGoodEntry), kIcons, kBundle, {}, 0, {}, nullptr, QJsonValue()},
        // Saved as UTF-8 by an editor that kept the old declaration: the host reads "Ö" as "Ã" and a control.
        MistakeCase{"Utf8UnderAnOldLatin1Declaration", declaring("ISO-8859-1", addon(kEntryBeyondAscii)), kIcons,
                    kBundle, {}, 1, rules({"saved-as-utf8"}), "appType", QStringLiteral("\u00d6ffnen")},
        MistakeCase{"TheMachinesCodePageDeclared", declaring("System", addon(kGoodEntry)), kIcons, kBundle, {}, 1,
                    rules({"system-encoding"}), "appType", QStringLiteral("document")},
        MistakeCase{"NoBundleShipped", addon(kGoodEntry), kIcons, {}, {}, 1, rules({"missing-bundle"}), nullptr,
                    QJsonValue()},
        MistakeCase{"TheQrcCopiedAsTheBundle", addon(kGoodEntry), kIcons, {},
                    "<RCC><qresource prefix=\"/cloudfiles\"><file>cdoc.svg</file></qresource></RCC>", 1,
                    rules({"broken-bundle"}), nullptr, QJsonValue()},
        MistakeCase{"ResourceLeftOutOfTheBundle", addon(kGoodEntry), kIcons, {QStringLiteral("cloudfiles/cdoc.svg")},
                    {}, 1, rules({"missing-resource"}), nullptr, QJsonValue()},
        MistakeCase{"ResourceMisspelt", addon("    <cdoc suffix=\"cdoc\" svgPath=\":/cloudfiles/cdco.svg\"/>"), kIcons,
                    kBundle, {}, 1, rules({"missing-resource"}), "svgPath", QStringLiteral(":/cloudfiles/cdoc.svg")},
        MistakeCase{"TheHostsOwnResource",
                    addon("    <cdoc suffix=\"cdoc\" icoResPath=\":/host/icons/document.svg\"/>"), kIcons, kBundle, {},
                    0, rules({"host-resource"}), nullptr, QJsonValue()},
        MistakeCase{"IconTheAddonDoesNotShip", addon("    <csheet suffix=\"csheet\" icoPath=\"/icons/csheet.png\"/>"),
                    kIcons, kBundle, {}, 1, rules({"missing-icon"}), nullptr, QJsonValue()},
        MistakeCase{"IconAsAWholeWindowsPath",
                    addon("    <cdoc suffix=\"cdoc\" icoPath=\"C:\\Program Files\\Quire\\addons\\rezurodizuvezuzozar"
                          "\\res\\icons\\cdoc.ico\"/>"),
                    kIcons, kBundle, {}, 1, rules({"glued-icon-path"}), "icoPath", QStringLiteral("/res/icons/cdoc.ico")},
        MistakeCase{"ResourcePathInIcoPath",
                    addon("    <csheet suffix=\"csheet\" icoPath=\":/cloudfiles/csheet.svg\"/>"), kIcons, kBundle, {},
                    1, rules({"resource-in-icopath"}), nullptr, QJsonValue()},
        MistakeCase{"TwoEntriesOneSuffix",
                    addon("    <cdoc suffix=\"cdoc\"/>\n    <cdocold suffix=\"cdoc\" appType=\"document\"/>"), kIcons,
                    kBundle, {}, 1, rules({"duplicate-suffix"}), nullptr, QJsonValue()},
        MistakeCase{"SuffixWithItsDot", addon("    <cdoc suffix=\".cdoc\"/>"), kIcons, kBundle, {}, 1,
                    rules({"suffix-pattern"}), "suffix", QStringLiteral("cdoc")},
        MistakeCase{"SuffixAsAPattern", addon("    <csheet suffix=\"*.csheet\"/>"), kIcons, kBundle, {}, 1,
                    rules({"suffix-pattern"}), "suffix", QStringLiteral("csheet")},
        MistakeCase{"HtmlEntityInAName", addon("    <cdoc suffix=\"cdoc\" appType=\"Cloud&nbsp;Document\"/>"),
                    kIcons, kBundle, {}, 1, rules({"dropped-entity"}), "appType",
                    QString(QStringLiteral("Cloud") + QChar(0xa0) + QStringLiteral("Document"))},
        MistakeCase{"UrlBrokenOverTwoLines",
                    addon("    <cdoc suffix=\"cdoc\" url=\"https://cloud.example/open?\n                 id={id}\"/>"),
                    kIcons, kBundle, {}, 1, rules({"control-in-value"}), nullptr, QJsonValue()},
        MistakeCase{"EntriesGroupedOneLevelTooDeep",
                    addon("    <documents>\n      <cdoc suffix=\"cdoc\"/>\n      <cdraft suffix=\"cdraft\"/>\n"
                          "    </documents>\n    <sheets>\n      <csheet suffix=\"csheet\"/>\n    </sheets>"),
                    kIcons, kBundle, {}, 1,
                    rules({"container-as-entry", "container-as-entry", "entry-child", "entry-child", "entry-child"}),
                    nullptr, QJsonValue()},
        MistakeCase{"GbkSavedButUtf8Declared",
                    addon("    <cdoc suffix=\"cdoc\" appType=\"\xce\xc4\xb5\xb5\"/>\n    <!-- \xce\xc4 -->"), kIcons,
                    kBundle, {}, 1, rules({"garbled-value", "invalid-bytes"}), nullptr, QJsonValue()},
        MistakeCase{"Utf16SavedButUtf8Declared", utf16DeclaringUtf8(addon(kGoodEntry)), kIcons, kBundle, {}, 1,
                    rules({"not-well-formed"}), "suffix", QStringLiteral("cdoc")},
        MistakeCase{"BareAmpersandsInAUrl",
                    addon("    <cdoc suffix=\"cdoc\" url=\"https://cloud.example/open?id={id}&kind=doc&lang=en\"/>"),
                    kIcons, kBundle, {}, 1, rules({"not-well-formed", "not-well-formed"}), "url",
                    QStringLiteral("https://cloud.example/open?id={id}&kind=doc&lang=en")},
        MistakeCase{"FlagsInWords", addon("    <cdoc suffix=\"cdoc\" allowShare=\"no\" allowCopy=\"Off\"/>"), kIcons,
                    kBundle, {}, 1, rules({"flag-text", "flag-text"}), "allowShare", false},
        MistakeCase{"DefaultsOnTheContainer",
                    withContainer("<filetypes allowShare=\"false\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
                                  "    <cnote suffix=\"cnote\"/>"),
                    kIcons, kBundle, {}, 1, rules({"container-attribute"}), nullptr, QJsonValue()},
        MistakeCase{"ZeroWidthSpacePastedIntoASuffix", addon("    <cnote suffix=\"\xe2\x80\x8b" "cnote\"/>"), kIcons, kBundle,
                    {}, 1, rules({"invisible-in-suffix"}), "suffix", QStringLiteral("cnote")},
        MistakeCase{"SoftHyphenInASuffix", addon("    <cnote suffix=\"cno\xc2\xadte\"/>"), kIcons, kBundle, {}, 1,
                    rules({"invisible-in-suffix"}), "suffix", QStringLiteral("cnote")},
        MistakeCase{"NoBreakSpaceAfterASuffix", addon("    <cnote suffix=\"cnote\xc2\xa0\"/>"), kIcons, kBundle, {}, 1,
                    rules({"surrounding-spaces"}), "suffix", QStringLiteral("cnote")},
        MistakeCase{"SuffixesAsAList", addon("    <cnote suffix=\"cnote;cnotex\"/>"), kIcons, kBundle, {}, 1,
                    rules({"suffix-list"}), nullptr, QJsonValue()},
        MistakeCase{"SuffixesAsAListOfPatterns", addon("    <cnote suffix=\"*.cnote, *.cnotex\"/>"), kIcons, kBundle, {}, 1,
                    rules({"suffix-list"}), nullptr, QJsonValue()},
        MistakeCase{"IconFromTheDesignFolderBesideRes",
                    addon("    <cform suffix=\"cform\" icoPath=\"/../design/cform.png\"/>"),
                    kIcons + QStringList{QStringLiteral("../design/cform.png")}, kBundle, {}, 1,
                    rules({"icon-outside-res"}), nullptr, QJsonValue()},
        MistakeCase{"IconThroughADanglingLink", addon("    <cdoc suffix=\"cdoc\" icoPath=\"/icons/cdoc-old.ico\"/>"),
                    kIcons, kBundle, {}, 1, rules({"missing-icon"}), nullptr, QJsonValue(),
                    {QStringLiteral("icons/cdoc-old.ico")}, "a symbolic link to "},
        MistakeCase{"IconNamedDecomposedByAMac", addon("    <cdoc suffix=\"cdoc\" icoPath=\"/icons/caf\xc3\xa9.ico\"/>"),
                    {QString::fromUtf8("icons/cafe\xcc\x81.ico")}, kBundle, {}, 1, rules({"decomposed-name"}), nullptr,
                    QJsonValue(), {}, "rename the file to the composed name"},
        MistakeCase{"IcoPathPastedDecomposed", addon("    <cdoc suffix=\"cdoc\" icoPath=\"/icons/cafe\xcc\x81.ico\"/>"),
                    {QString::fromUtf8("icons/caf\xc3\xa9.ico")}, kBundle, {}, 1, rules({"decomposed-name"}), "icoPath",
                    QString::fromUtf8("/icons/caf\xc3\xa9.ico")},
        MistakeCase{"MergeConflictLeftInTheFile",
                    addon("<<<<<<< HEAD\n    <cdoc suffix=\"cdoc\"/>\n=======\n    <cdoc suffix=\"cdocx\"/>\n>>>>>>> feature"),
                    kIcons, kBundle, {}, 1, rules({"not-well-formed"}), nullptr, QJsonValue(), {},
                    "a merge conflict is left unresolved here"},
        MistakeCase{"Utf8MarkUnderAUtf16Declaration", withMarkDeclaring("\xef\xbb\xbf", "UTF-16", kGoodEntry), kIcons,
                    kBundle, {}, 1, rules({"not-well-formed"}), "suffix", QStringLiteral("cdoc"), {},
                    "saved as UTF-8 but declares encoding \"UTF-16\""},
        MistakeCase{"Utf8UnderAUtf32Declaration", withMarkDeclaring("", "UTF-32", kGoodEntry), kIcons,
                    kBundle, {}, 1, rules({"not-well-formed"}), "suffix", QStringLiteral("cdoc"), {},
                    "saved as UTF-8 but declares encoding \"UTF-32\""},
        MistakeCase{"SilencedOnTheEntrysLine",
                    addon("    <cdoc suffix=\"cdoc\" allowShare=\"no\"/>  <!-- onlinefileconfig-ignore: flag-text -->\n"
                          "    <csheet suffix=\"csheet\" allowCopy=\"off\"/>"),
                    kIcons, kBundle, {}, 1, rules({"flag-text"}), nullptr, QJsonValue()},
        MistakeCase{"SilencedOnTheLineBefore",
                    addon("    <cdoc suffix=\"cdoc\"/>\n    <!-- onlinefileconfig-ignore: flag-text -->\n"
                          "    <csheet suffix=\"csheet\" allowCopy=\"off\"/>"),
                    kIcons, kBundle, {}, 0, {}, nullptr, QJsonValue()},
        MistakeCase{"SilencingCommentLeftOnThePreviousEntrysLine",
                    addon("    <cdoc suffix=\"cdoc\"/> <!-- onlinefileconfig-ignore: flag-text -->\n"
                          "    <csheet suffix=\"csheet\" allowCopy=\"off\"/>"),
                    kIcons, kBundle, {}, 1, rules({"flag-text", "unused-suppression"}), nullptr, QJsonValue(), {},
                    "put it on a line of its own before that entry"},
        // The host skips an empty part and keeps every pair written.
        MistakeCase{"PairsWithAnEmptyPartBetween", addon("    <cdoc suffix=\"cdoc\" extraParam=\"a=1;;b=2\"/>"), kIcons,
                    kBundle, {}, 0, {}, nullptr, QJsonValue()},
        // "&amp;" would be well-formed but join the pairs into one part with two "=", which the
        // host drops; ";" keeps both.
        MistakeCase{"BareAmpersandsBetweenPairs",
                    addon("    <cdoc suffix=\"cdoc\" extraParam=\"mode=edit&lang=en&id=7\"/>"), kIcons, kBundle, {}, 1,
                    rules({"not-well-formed", "not-well-formed"}), "extraParam",
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}, {QStringLiteral("lang"), QStringLiteral("en")},
                                {QStringLiteral("mode"), QStringLiteral("edit")}}}),
    CaseName());

// The icons an add-on ships, as the host's Qt reads them: the bundle it registers, the files
// under a language only, the bytes it decodes. Linux's Qt reads more (zstd, JPEG), the host's
// verdict holds on every machine; the preview marks what check warns about.
struct IconMistake
{
    const char *name;
    QByteArray entry;
    // Unlike in MistakeCase the bytes are given for each file, because here the verdict hangs on
    // what the files contain. A bundle is just one more file, icon.rcc.
    QMap<QString, QByteArray> resFiles;  // by path under res, with their bytes
    int exitStatus;
    QStringList rules;
    // Looked for in the page's HTML, so quotes are written as &quot;. Empty does not mean that
    // check is content: another add-on's bundle exits with 1 although its icon is shown.
    const char *previewSays;  // of the entry's first icon, what its placeholder says; empty: shown
};

// Holds no folder of its own: the test builds the add-on from the case's files.
class IconMistakes : public ::testing::TestWithParam<IconMistake>
{
};

TEST_P(IconMistakes, GiveTheHostsVerdictOnEveryMachine)
{
    const IconMistake &c = GetParam();
    const TestAddon folder;
    for (auto file = c.resFiles.cbegin(); file != c.resFiles.cend(); ++file)
        ASSERT_TRUE(writeFileAt(folder.resFolder() + QLatin1Char('/') + file.key(), file.value()));
    const QByteArray config = addon(c.entry);
    folder.writeConfig(config);
    // Empty, so an icon that is missing from res cannot be found in the install folder instead.
    QTemporaryDir freshInstall;
    const CheckResult result = checkConfiguration(config, folder.folder(), freshInstall.path());
    EXPECT_EQ(rulesOf(result), c.rules) << qPrintable(described(result));
    EXPECT_EQ(fails(result) ? 1 : 0, c.exitStatus) << qPrintable(described(result));
    EXPECT_EQ(asJson(result.table), asJson(libraryTable(folder.folder())));

    // The page is made from the result that was just tested, not from a second check, so the
    // placeholder and the diagnostics speak of the same findings.
    const QString page = QString::fromUtf8(previewPage(
        {folder.folder(), configFilePath(folder.folder()), folder.folder(), result, QStringLiteral("0"), nullptr}));
    const int figure = page.indexOf(QLatin1String("<figure class=\"icon\""));
    // Without a figure the index is -1, and the text cut out below would not be a figure at all,
    // so the test stops here and prints the page.
    ASSERT_GE(figure, 0) << qPrintable(page);
    // Cut off at the figure's own end, so the state of a later icon cannot satisfy the checks
    // below. Of a case with two entries only the first icon is looked at.
    const QString first = page.mid(figure, page.indexOf(QLatin1String("</figure>"), figure) - figure);
    if (*c.previewSays == '\0') {
        EXPECT_TRUE(first.contains(QLatin1String("data-state=\"shown\""))) << qPrintable(first);
    } else {
        EXPECT_TRUE(first.contains(QLatin1String("data-state=\"missing\""))) << qPrintable(first);
        EXPECT_TRUE(first.contains(QLatin1String(c.previewSays))) << qPrintable(first);
    }
}

// The bundle rcc --compress-algo zstd writes, as far as the host looks: format 3, whose header
// says zstd.
QByteArray zstdFlagged(const QByteArray &formatTwo)
{
    // Only the header is changed; the file inside stays as it was packed. The input must be format
    // 2, whose header ends at byte 20.
    QByteArray bundle = formatTwo;
    const auto put = [&bundle](int at, quint32 value) { qToBigEndian(value, bundle.data() + at); };
    // Bytes 8, 12 and 16 hold the offsets of the tree, the data and the names, counted from the
    // start of the bundle. Format 3 has a header four bytes longer, so each moves by 4: a section
    // at 20 is then at 24.
    for (int at : {8, 12, 16})
        put(at, qFromBigEndian<quint32>(bundle.constData() + at) + 4);
    put(4, 3);
    // Makes room for the flags that format 3 adds. The flags can be written only after this, as
    // byte 20 is the start of the first section until then.
    bundle.insert(20, QByteArray(4, '\0'));
    put(20, 0x04);
    return bundle;
}

// One file of a bundle given for one language, as <qresource lang> makes it: the bundle of one
// file at depth two, its node the third, with German for its language.
QByteArray germanOnly(const QByteArray &bundleOfOneFile)
{
    QByteArray bundle = bundleOfOneFile;
    // The header holds the offset of the tree at byte 8, and all numbers in a bundle are
    // big-endian.
    const int tree = int(qFromBigEndian<quint32>(bundle.constData() + 8));
    // A node takes 22 bytes, with its language 8 bytes in. The root is the first, the folder the
    // second and the file the third, so the language lies 2 * 22 + 8 = 52 bytes past the start of
    // the tree. With another depth or more files this would write into a different node.
    qToBigEndian(quint16(QLocale::German), bundle.data() + tree + 2 * 22 + 8);
    return bundle;
}

// What a checkout holds in the icon's place when Git LFS has not fetched the content: a few lines
// of text under the name of a picture.
const QByteArray kLfsPointer = "version https://git-lfs.github.com/spec/v1\n"
                               "oid sha256:9f2c0e6b1d4a8e7f3c5b2a1d0e9f8c7b6a5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f\nsize 2381\n";
const QByteArray kIcoEntry = "    <cdoc suffix=\"cdoc\" icoPath=\"/icons/cdoc.ico\"/>";
const QByteArray kPngEntry = "    <cdoc suffix=\"cdoc\" icoPath=\"/icons/cdoc.png\"/>";
const QByteArray kSvgEntry = "    <cdoc suffix=\"cdoc\" svgPath=\":/cloudfiles/cdoc.svg\"/>";
// Lists the one file kSvgEntry asks for. Cases derive theirs by replacing "prefix=" or
// "/cloudfiles", so both must stay in the text.
const QByteArray kQrc = "<RCC><qresource prefix=\"/cloudfiles\"><file>cdoc.svg</file></qresource></RCC>\n";

QMap<QString, QByteArray> res(std::initializer_list<std::pair<QString, QByteArray>> files)
{
    QMap<QString, QByteArray> map;
    for (const auto &file : files)
        map.insert(file.first, file.second);
    return map;
}

// What the placeholder says depends on how far the bytes get. The first 40 bytes of a PNG hold its
// signature and whole header chunk, 33 bytes, so it is known for a PNG that is cut short, while
// HTML under the same name merely cannot be decoded. The random bytes are given with their length
// of 10 because they contain a zero, at which the constructor would otherwise stop after five.
INSTANTIATE_TEST_SUITE_P(
    Authors, IconMistakes,
    ::testing::Values(
        IconMistake{"IconsTheHostDraws", kIcoEntry + "\n    <csvg suffix=\"csvg\" svgPath=\":/cloudfiles/cdoc.svg\"/>",
                    res({{QStringLiteral("icons/cdoc.ico"), TestIcons::ico()},
                         {QStringLiteral("icon.rcc"), RccWriter::bundleOfIcons({QStringLiteral("cloudfiles/cdoc.svg")})}}),
                    0, {}, ""},
        IconMistake{"AGitLfsPointerForTheIcon", kPngEntry, res({{QStringLiteral("icons/cdoc.png"), kLfsPointer}}), 1,
                    rules({"undecodable-icon"}), "Git LFS pointer"},
        IconMistake{"TextSavedAsPng", kPngEntry,
                    res({{QStringLiteral("icons/cdoc.png"), "<html><body>Not found</body></html>\n"}}), 1,
                    rules({"undecodable-icon"}), "the host cannot decode it"},
        IconMistake{"APngCutShort", kPngEntry, res({{QStringLiteral("icons/cdoc.png"), TestIcons::png().left(40)}}), 1,
                    rules({"undecodable-icon"}), "cut short or damaged"},
        IconMistake{"RandomBytesAsIco", kIcoEntry,
                    res({{QStringLiteral("icons/cdoc.ico"), QByteArray("\x13\x37\xc0\xde\x42\x00\x99\x17\x01\xfe", 10)}}), 1,
                    rules({"undecodable-icon"}), "the host cannot decode it"},
        IconMistake{"ASvgCutShortInTheBundle", kSvgEntry,
                    res({{QStringLiteral("icon.rcc"),
                          RccWriter::bundleOf({QStringLiteral("cloudfiles/cdoc.svg")}, RccWriter::qtHash, 0,
                                              [](const QString &) { return TestIcons::svg().left(40); })}}),
                    1, rules({"undecodable-icon"}), "cut short or damaged"},
        IconMistake{"TheBundleCompressedWithZstd", kSvgEntry,
                    res({{QStringLiteral("icon.rcc"),
                          zstdFlagged(RccWriter::bundleOfIcons({QStringLiteral("cloudfiles/cdoc.svg")}))}}),
                    1, rules({"broken-bundle"}), "compressed with zstd"},
        IconMistake{"IconsOnlyUnderALanguage", kSvgEntry,
                    res({{QStringLiteral("icon.qrc"), QByteArray(kQrc).replace("prefix=", "lang=\"de\" prefix=")}}), 1,
                    rules({"bundle-not-built", "language-only-resource"}), "only for lang=&quot;de&quot;"},
        IconMistake{"IconsOnlyForOneLanguageInTheBuiltBundle", kSvgEntry,
                    res({{QStringLiteral("icon.rcc"),
                          germanOnly(RccWriter::bundleOfIcons({QStringLiteral("cloudfiles/cdoc.svg")}))}}),
                    1, rules({"language-only-resource"}), "only for lang=&quot;de&quot;"},
        IconMistake{"AnotherAddonsBundle", kSvgEntry,
                    res({{QStringLiteral("icon.qrc"), QByteArray(kQrc).replace("/cloudfiles", "/mycloud")},
                         {QStringLiteral("icon.rcc"), RccWriter::bundleOfIcons({QStringLiteral("cloudfiles/cdoc.svg")})}}),
                    1, rules({"foreign-bundle"}), ""},
        IconMistake{"AResourcePathWithoutItsSlash", "    <cdoc suffix=\"cdoc\" svgPath=\":cloudfiles/./cdoc.svg\"/>",
                    res({{QStringLiteral("icon.rcc"), RccWriter::bundleOfIcons({QStringLiteral("cloudfiles/cdoc.svg")})}}),
                    0, {}, ""}),
    CaseName());

} // namespace
