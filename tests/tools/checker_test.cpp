// The checker's reading of a file agrees with the library's: the same table, entry by entry.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextCodec>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include "rccwriter.h"
#include "casename.h"
#include "checker.h"
#include "readfile.h"
#include "reports.h"
#include "windowscodecs.h"
#include "installlocation.h"
#include "librarytable.h"
#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

// Puts an icon.rcc in the add-on's res folder, where the checker looks up ":/" paths. Only the
// listed names are in it, so a test controls exactly which resource paths resolve.
void writeBundle(const TestAddon &addon, const QStringList &files)
{
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    if (bundle.open(QIODevice::WriteOnly))
        bundle.write(RccWriter::bundleOfIcons(files));
}

// Checks the add-on the way its folder lies on disk. A missing configuration file reads as empty
// bytes and is still checked, so it shows up in the result and not as a crash here.
CheckResult checkFolder(const QString &folder, const QString &installRoot = QString())
{
    return checkConfiguration(readFile(folder + QLatin1String("/res/onlinefileconfig.xml")), folder,
                              installRoot);
}

void expectAgreement(const QString &folder, const QString &installRoot = QString())
{
    // The library is asked for the folder alone and finds the installation by itself. A caller
    // whose icons lie in the installation must therefore pass the checker that same root, or the
    // two tables differ for a reason that is no disagreement.
    EXPECT_EQ(asJson(checkFolder(folder, installRoot).table), asJson(libraryTable(folder)));
}

// One configuration file and the label of its test. NoEntries also packs the expected message into
// the label, after a colon.
struct TrickyFile
{
    const char *name;
    QByteArray content;
};

class Agreement : public ::testing::TestWithParam<TrickyFile>
{
};

// The library is the reference here: no case states the expected table, so a new one needs only a
// label and the file's bytes.
TEST_P(Agreement, CheckerReadsWhatTheLibraryReads)
{
    const TestAddon addon;
    // The one icon on disk. A path in a case that leads anywhere else must come out the same way
    // in both tables, as a name that finds no file.
    addon.addResFile(QStringLiteral("icons/doc.png"));
    addon.writeConfig(GetParam().content);
    expectAgreement(addon.folder());
}

// Each file stresses one point where two readers could part: repeated tags, flag spellings, empty
// or doubled list parts such as "b=2;;c" and "d=1=2", nodes that are no elements, broken XML. Put
// a new oddity in a case of its own, so that the failing label tells which rule differs.
INSTANTIATE_TEST_SUITE_P(
    Files, Agreement,
    ::testing::Values(
        TrickyFile{"DuplicatesAndOrder", configWith("<b suffix=\"1\"/><a appType=\"x\"/><b isSupportOpen=\"yes\"/>")},
        TrickyFile{"FlagTexts", configWith("<a isSupportOpen=\"false \" allowShare=\"no\" allowCopy=\"FALSE\" "
                                           "allowCut=\"0\" isFullUrl=\"\" isOnlineFile=\" 0\"/>")},
        TrickyFile{"KeyValueLists", configWith("<a extraParam=\"a=1;b=2;;c;d=1=2;=x;e=\"/><b extraParam=\"k=1;k=2\"/>")},
        TrickyFile{"Icons", configWith("<a icoPath=\"/icons/doc.png\"/><b icoPath=\"icons/doc.png\"/>"
                                       "<c icoPath=\"/missing.png\" icoResPath=\"x\" svgPath=\"\" svg24Path=\" \"/>")},
        TrickyFile{"IconPathNamingAFolder", configWith("<a icoPath=\"/icons\"/><b icoPath=\"/icons/\"/>")},
        TrickyFile{"ValuesAsTheParserDeliversThem",
                   configWith("<a suffix=\"a&amp;b&#x41;&lt;\" appType=\"line\none\ttab\" url='q\"uote'/>")},
        TrickyFile{"NonElementsAmongEntries",
                   configWith("<a/><!-- c --><?pi x?>text<![CDATA[ <b/> ]]><c><d/></c>")},
        TrickyFile{"CommentBeforeContainer", "<r><!-- c --><t><a/></t></r>"},
        TrickyFile{"TextBeforeContainer", "<r>words<t><a/></t></r>"},
        TrickyFile{"WhitespaceCdataBeforeContainer", "<r><![CDATA[ ]]><t><a/></t></r>"},
        TrickyFile{"PrefixedAndCaseSensitiveTags", configWith("<ns:a xmlns:ns=\"urn:x\" ns:suffix=\"p\"/><A/><a/>")},
        TrickyFile{"EntriesInASecondContainer", "<r><t><a/></t><u><b/></u></r>"},
        TrickyFile{"MisspeltAttributes", configWith("<a Suffix=\"x\" allowShre=\"false\" suffix=\"y\"/>")},
        TrickyFile{"NotWellFormed", "<r><t><a/></t>"},
        TrickyFile{"Refused", "<!DOCTYPE r [<!ENTITY e \"x\">]><r><t><a suffix=\"&e;\"/></t></r>"}),
    CaseName());

// Names that only the Windows host's rules resolve: under Wine the checker and the DLL agree;
// elsewhere the checker predicts the Windows host, which this machine's library is not.
class WindowsRules : public ::testing::TestWithParam<TrickyFile>
{
};

// The two branches test different things. On Windows both readers run under the same rules and are
// compared; elsewhere the checker's prediction and the library's local result are expected to
// differ.
TEST_P(WindowsRules, CheckerPredictsTheWindowsHost)
{
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    addon.writeConfig(GetParam().content);
#ifdef _WIN32
    expectAgreement(addon.folder());
#else
    const CheckResult result = checkFolder(addon.folder());
    // Every case of this suite calls its entry <a>, which is why one lookup serves them all.
    const QString icoPath = result.table.value(QStringLiteral("a")).icoPath;
    EXPECT_TRUE(icoPath.startsWith(addon.resFolder())) << qPrintable(icoPath);
    // The library on this machine finds no such file. If it did, the case would not depend on the
    // Windows rules and would belong in the Agreement suite.
    EXPECT_TRUE(libraryTable(addon.folder()).value(QStringLiteral("a")).icoPath.isEmpty());
    // ASSERT and not EXPECT, because the lines below call first(), which needs a list that is not
    // empty.
    ASSERT_EQ(result.diagnostics.size(), 1);
    EXPECT_EQ(result.diagnostics.first().severity, Diagnostic::Note);
    EXPECT_TRUE(result.diagnostics.first().message.contains(QLatin1String("only by the Windows host's rules")))
        << qPrintable(result.diagnostics.first().message);
#endif
}

// All four spell the existing /icons/doc.png in another way: with backslashes, in other letter
// case, with dots at the end, and with all of these plus a doubled slash. The C++ "\\" is a single
// backslash in the file.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowsRules,
    ::testing::Values(TrickyFile{"Backslashes", configWith("<a icoPath=\"\\icons\\doc.png\"/>")},
                      TrickyFile{"LetterCase", configWith("<a icoPath=\"/ICONS/Doc.png\"/>")},
                      TrickyFile{"TrailingDots", configWith("<a icoPath=\"/icons/doc.png..\"/>")},
                      TrickyFile{"AllAtOnce", configWith("<a icoPath=\"\\Icons//DOC.png.\"/>")}),
    CaseName());

// The library looks in the install folder it finds, which with no marker and no registry value
// is the executable's; the checker is told that folder.
TEST(Agreement, IconsInTheInstallation)
{
    // Both sides must mean the same installation: the library falls back to the executable's
    // folder, so the test takes that folder and hands it to the checker.
    const QString installRoot = QString::fromStdWString(GetHostExeDir());
    const QString installedIcon = installRoot + QLatin1String("/addons/rezurodizuvezuzozar/res/icons/installed.png");
    // An empty file is enough, as the entry gets its path from the file being there and not from
    // its image. touchFile also makes the missing folders in between.
    ASSERT_TRUE(touchFile(installedIcon));
    const TestAddon addon;
    // The add-on itself ships neither icon: the first exists only in the installation, the second
    // nowhere.
    addon.writeConfig(configWith("<a icoPath=\"/icons/installed.png\"/><b icoPath=\"/icons/gone.png\"/>"));

    expectAgreement(addon.folder(), installRoot);
    const CheckResult result = checkFolder(addon.folder(), installRoot);
    // Agreement would also hold if both readers had left the path empty, so this makes sure that
    // the installed icon was really found.
    EXPECT_FALSE(result.table.value(QStringLiteral("a")).icoPath.isEmpty());
    // One the installation has and the add-on does not ship, and one missing everywhere.
    ASSERT_EQ(result.diagnostics.size(), 2);
    EXPECT_EQ(result.diagnostics.at(0).rule, QStringLiteral("icon-in-install-folder"));
    EXPECT_EQ(result.diagnostics.at(0).severity, Diagnostic::Warning);
    // The warning carries one related message with the reason: the icon is there now, but would
    // not be after a fresh install.
    ASSERT_EQ(result.diagnostics.at(0).related.size(), 1);
    EXPECT_TRUE(result.diagnostics.at(0).related.first().message.contains(QLatin1String("a fresh install")));
    EXPECT_EQ(result.diagnostics.at(1).rule, QStringLiteral("missing-icon"));
    // This tree lies beside the test executable and is not part of the temporary add-on, so
    // nothing else removes it. Left behind, it would let later tests find installed.png. The whole
    // addons folder goes, so keep nothing else there.
    QDir(installRoot + QLatin1String("/addons")).removeRecursively();
}

// Compares the two readers on complete add-on folders from the source tree, including ones with
// broken or refused files, where both must give the same table too.
TEST(AgreementOnShippedFiles, TestAddonsAndTheSample)
{
    for (const char *name : {"pitfalls", "hidden", "broken", "refused", "fixable"})
        expectAgreement(QStringLiteral(REZ_CHECKER_DATA "/%1").arg(QLatin1String(name)));
#ifdef _WIN32
    // Only the Windows host resolves these names.
    expectAgreement(QStringLiteral(REZ_CHECKER_DATA "/windowsrules"));
#endif
    // The sample add-on is meant for the host, so it is held to the same comparison as the faulty
    // ones.
    expectAgreement(QStringLiteral(REZ_SAMPLE_ADDON_DIR));
}

// The file check --fix leaves is read by the host as the checker says.
TEST(AgreementOnShippedFiles, TheFixedFile)
{
    // The fixed file is copied into a fresh add-on under the name the host reads, together with
    // the two icons its entries may point to; without them the icon paths would come out empty.
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    addon.addResFile(QStringLiteral("icons/sheet.png"));
    addon.writeConfig(readFile(QStringLiteral(REZ_CHECKER_DATA "/fixable.fixed.xml")));
    expectAgreement(addon.folder());
    const OnlineFileTable table = libraryTable(addon.folder());
    // These values are read from the library's table. Agreement alone would pass if a correction
    // were missing from both readings, so one flag, one list value and one icon path are checked
    // outright.
    EXPECT_FALSE(table.value(QStringLiteral("onlinesheet")).allowShare);
    EXPECT_EQ(table.value(QStringLiteral("onlinesheet")).extraParam.value(QStringLiteral("mode")), QStringLiteral("edit"));
    EXPECT_EQ(table.value(QStringLiteral("onlinedoc")).icoPath, addon.resFolder() + QLatin1String("/icons/doc.png"));
}

// Rule names end up in reports and in the comments that silence them, so their form is fixed:
// lower-case words joined by single hyphens. "missing-icon" passes; "Missing-icon", "missing_icon"
// and "missing-" do not.
TEST(Checker, EveryDiagnosticNamesItsRule)
{
    const QRegularExpression ruleName(QStringLiteral("^[a-z]+(-[a-z]+)*$"));
    for (const char *name : {"pitfalls", "hidden", "broken", "refused", "windowsrules"}) {
        const CheckResult result = checkFolder(QStringLiteral(REZ_CHECKER_DATA "/%1").arg(QLatin1String(name)));
        // Without this an add-on with no diagnostics would pass, since the loop below would have
        // nothing to look at.
        ASSERT_FALSE(result.diagnostics.isEmpty()) << name;
        for (const Diagnostic &diagnostic : result.diagnostics)
            EXPECT_TRUE(ruleName.match(diagnostic.rule).hasMatch()) << name << ": " << qPrintable(diagnostic.message);
    }
}

TEST(Checker, ColumnsCountCodePoints)
{
    // U+1F600 is two UTF-16 units but one character, as an editor shows it.
    const CheckResult result = checkConfiguration(configWith("<a suffix=\"\xF0\x9F\x98\x80\" allowShre=\"x\"/>"),
                                                  QString());
    ASSERT_EQ(result.diagnostics.size(), 1);
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).column, 15) << "16 would count UTF-16 units";
}

// Parses the report back and compares it with the diagnostics it was made from, so the test
// depends on the JSON's content and not on its layout.
TEST(Reports, SarifHoldsEveryDiagnosticWithItsRuleAndPlace)
{
    // Two files, so that the results of the second must follow those of the first and keep their
    // own path.
    QVector<CheckedFile> files;
    for (const char *name : {"pitfalls", "broken"}) {
        const QString folder = QStringLiteral(REZ_CHECKER_DATA "/%1").arg(QLatin1String(name));
        files.append({folder + QLatin1String("/res/onlinefileconfig.xml"), checkFolder(folder)});
    }
    const QJsonObject log = QJsonDocument::fromJson(sarifReport(files, QStringLiteral("9.9"))).object();
    EXPECT_EQ(log.value(QStringLiteral("version")).toString(), QStringLiteral("2.1.0"));
    const QJsonObject run = log.value(QStringLiteral("runs")).toArray().first().toObject();
    // The report has to say how it counts columns. The checker counts code points, and a reader
    // that assumed UTF-16 units would mark the wrong place after an emoji.
    EXPECT_EQ(run.value(QStringLiteral("columnKind")).toString(), QStringLiteral("unicodeCodePoints"));
    // The rules the report declares, kept for the last loop, which looks up each result's rule
    // among them.
    QStringList ruleIds;
    for (const QJsonValue &rule : run.value(QStringLiteral("tool")).toObject().value(QStringLiteral("driver"))
                                      .toObject().value(QStringLiteral("rules")).toArray())
        ruleIds.append(rule.toObject().value(QStringLiteral("id")).toString());

    const QJsonArray results = run.value(QStringLiteral("results")).toArray();
    // One result for each diagnostic, over both files. It is an ASSERT because the lines below
    // pair the last result with the last diagnostic, which means nothing if the counts differ.
    ASSERT_EQ(results.size(), files.at(0).result.diagnostics.size() + files.at(1).result.diagnostics.size());
    const Diagnostic &last = files.at(1).result.diagnostics.last();
    const QJsonObject lastResult = results.last().toObject();
    EXPECT_EQ(lastResult.value(QStringLiteral("ruleId")).toString(), last.rule);
    // Holds because the last diagnostic of the broken file is an error; a change to that test file
    // can change the level expected here.
    EXPECT_EQ(lastResult.value(QStringLiteral("level")).toString(), QStringLiteral("error"));
    const QJsonObject location = lastResult.value(QStringLiteral("locations")).toArray().first().toObject()
                                     .value(QStringLiteral("physicalLocation")).toObject();
    EXPECT_EQ(location.value(QStringLiteral("artifactLocation")).toObject().value(QStringLiteral("uri")).toString(),
              QUrl::fromLocalFile(files.at(1).file).toString(QUrl::FullyEncoded));
    // A diagnostic stores only an offset. Line and column come from the line table of the same
    // check result, so an offset must be looked up in the result it belongs to.
    const TextPosition at = files.at(1).result.lines.position(last.offset);
    EXPECT_EQ(location.value(QStringLiteral("region")).toObject().value(QStringLiteral("startLine")).toInt(), at.line);
    EXPECT_EQ(location.value(QStringLiteral("region")).toObject().value(QStringLiteral("startColumn")).toInt(),
              at.column);
    // A result whose rule is not declared under the driver would leave a reader without the rule's
    // description.
    for (const QJsonValue &result : results)
        EXPECT_TRUE(ruleIds.contains(result.toObject().value(QStringLiteral("ruleId")).toString()));
}

// SARIF readers take URIs: a file URI for an absolute path, a relative reference against the
// sources' root otherwise, both percent-encoded.
struct SarifUriCase
{
    // The path as given to the report, the URI expected for it, and the base it is relative to,
    // which is empty for an absolute path.
    const char *name;
    QString file;
    QString uri;
    QString baseId;
};

class SarifUris : public ::testing::TestWithParam<SarifUriCase>
{
};

TEST_P(SarifUris, AreValidUris)
{
    const SarifUriCase &c = GetParam();
    // The content is the same broken add-on in each case, chosen because it yields at least one
    // result to take a location from. Only the path the report is told differs; no file needs to
    // exist there.
    const QVector<CheckedFile> files{{c.file, checkFolder(QStringLiteral(REZ_CHECKER_DATA "/broken"))}};
    const QJsonObject run = QJsonDocument::fromJson(sarifReport(files, QStringLiteral("1")))
                                .object().value(QStringLiteral("runs")).toArray().first().toObject();
    const QJsonObject location = run.value(QStringLiteral("results")).toArray().first().toObject()
                                     .value(QStringLiteral("locations")).toArray().first().toObject()
                                     .value(QStringLiteral("physicalLocation")).toObject()
                                     .value(QStringLiteral("artifactLocation")).toObject();
    EXPECT_EQ(location.value(QStringLiteral("uri")).toString(), c.uri);
    // An absent member reads as an empty string through toString, so the absolute case expects a
    // location without a base.
    EXPECT_EQ(location.value(QStringLiteral("uriBaseId")).toString(), c.baseId);
    // This checks the expected text itself: strict parsing rejects a raw space, so a wrong
    // expectation cannot pass by matching equally wrong output.
    EXPECT_TRUE(QUrl(c.uri, QUrl::StrictMode).isValid());
}

// The root as a file URI's path starts: "/" here, "/C:/" on Windows.
QString rootInUri()
{
    const QString root = QDir::rootPath();
    return root.startsWith(QLatin1Char('/')) ? root : QLatin1Char('/') + root;
}

// The folder "#1" matters as much as the space: unescaped, "#" would end the path and start a
// fragment. It becomes "%23", so the folder reads "%231".
INSTANTIATE_TEST_SUITE_P(
    Paths, SarifUris,
    ::testing::Values(
        SarifUriCase{"Relative", QStringLiteral("addon/res/onlinefileconfig.xml"),
                     QStringLiteral("addon/res/onlinefileconfig.xml"), QStringLiteral("%SRCROOT%")},
        SarifUriCase{"RelativeWithASpaceAndAHash", QStringLiteral("my addon/#1/res/onlinefileconfig.xml"),
                     QStringLiteral("my%20addon/%231/res/onlinefileconfig.xml"), QStringLiteral("%SRCROOT%")},
        SarifUriCase{"Absolute", QDir::rootPath() + QStringLiteral("my addon/#1/res/onlinefileconfig.xml"),
                     QStringLiteral("file://") + rootInUri() + QStringLiteral("my%20addon/%231/res/onlinefileconfig.xml"),
                     QString()}),
    CaseName());

TEST(Reports, TextEndsWithTheCountOverAllFiles)
{
    // This add-on gives one error and two notes. Listed twice, it must add up to two errors and
    // four notes, which shows that the count runs over all files.
    const QString folder = QStringLiteral(REZ_CHECKER_DATA "/hidden");
    const QVector<CheckedFile> files{{QStringLiteral("a.xml"), checkFolder(folder)},
                                     {QStringLiteral("b.xml"), checkFolder(folder)}};
    EXPECT_TRUE(textReport(files, false).endsWith(QLatin1String("\n2 errors, 4 notes in 2 files\n")));
    // With nothing to report the text is empty: not even the count line is written.
    EXPECT_TRUE(textReport({{QStringLiteral("s.xml"), checkFolder(QStringLiteral(REZ_SAMPLE_ADDON_DIR))}}, false)
                    .isEmpty());
    // The second argument turns colour on; the escape sequence before "error:" is the terminal's
    // red.
    EXPECT_TRUE(textReport(files, true).contains(QLatin1String("\x1b[31merror:")));
}

TEST(Reports, CaretUnderTheColumnKeepsTabsAndCountsWideCharactersTwice)
{
    // A tab, then two CJK characters (two cells each), then the misspelt attribute.
    const CheckResult result =
        checkConfiguration(configWith("<a suffix=\"\t\xE4\xB8\xAD\xE6\x96\x87\" allowShre=\"1\"/>"), QString());
    const QString text = textReport({{QStringLiteral("f.xml"), result}}, false);
    // Eleven characters come before the tab, giving 11 spaces. The tab is copied as a tab, so it
    // spans the same width in both lines. After it come two characters of two cells, a quote and a
    // space: 4 + 2 = 6 spaces.
    EXPECT_TRUE(text.contains(QStringLiteral("\n 4 | <a suffix=\"\t\u4e2d\u6587\" allowShre=\"1\"/>\n"
                                             "   | %1\t%2^\n")
                                  .arg(QString(11, QLatin1Char(' ')), QString(6, QLatin1Char(' ')))))
        << qPrintable(text);
}

// One value whose width on a terminal differs from its number of bytes, UTF-16 units or code
// points.
struct CaretCase
{
    const char *name;
    QByteArray suffix;  // UTF-8, between two misspelt attributes of one line
    int cells;          // that a terminal draws it in
};

class Caret : public ::testing::TestWithParam<CaretCase>
{
};

// A caret after a character stands where a terminal draws the next one: a pair of UTF-16 units
// is one character, an emoji two cells, a combining mark or an invisible format character none.
TEST_P(Caret, StandsUnderTheCellOfItsCharacter)
{
    const CaretCase &c = GetParam();
    // The misspelt names stand on both sides of the value: the first caret must not be moved by
    // it, the second must be moved by exactly its width.
    const CheckResult result =
        checkConfiguration(configWith("<a isOnlineFil=\"1\" suffix=\"" + c.suffix + "\" allowShre=\"1\"/>"), QString());
    const QString text = textReport({{QStringLiteral("f.xml"), result}}, false);
    const QString line = QStringLiteral("\n 4 | <a isOnlineFil=\"1\" suffix=\"%1\" allowShre=\"1\"/>\n")
                             .arg(QString::fromUtf8(c.suffix));
    // The first misspelt name follows "<a ", so its caret stands after 3 spaces whatever the value
    // holds.
    EXPECT_TRUE(text.contains(line + QStringLiteral("   | %1^\n").arg(QString(3, QLatin1Char(' '))))) << qPrintable(text);
    // Up to the value's opening quote there are 27 cells, and its closing quote and a space add 2,
    // hence 29 plus the value's own width. Eight emoji of two cells each put the caret after 29 +
    // 16 = 45 spaces.
    EXPECT_TRUE(text.contains(line + QStringLiteral("   | %1^\n").arg(QString(29 + c.cells, QLatin1Char(' ')))))
        << qPrintable(text);
}

// Repeating a character makes an error of one cell each add up and stand out. The literal before
// "b" is split on purpose: joined, the compiler would read the b as another digit of the
// hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Widths, Caret,
    ::testing::Values(CaretCase{"EmojiTwoCellsEach", QByteArray("\xF0\x9F\x98\x80").repeated(8), 16},
                      CaretCase{"PairsOutsideEmojiOneCellEach", QByteArray("\xF0\x9D\x90\x80").repeated(8), 8},
                      CaretCase{"CombiningMarksNone", QByteArray("e\xCC\x81").repeated(4), 4},
                      CaretCase{"ZeroWidthSpaceNone", "a\xE2\x80\x8B" "b", 2},
                      CaretCase{"WideCharactersTwoCellsEach", "\xE4\xB8\xAD\xE6\x96\x87", 4}),
    CaseName());

TEST(Reports, LongLinesShowThePartAroundTheColumn)
{
    // 200 attributes of six characters put the misspelt name about 1200 characters into the line,
    // far more than the report may show.
    const QByteArray padding = QByteArray(" x=\"1\"").repeated(200);
    const CheckResult result = checkConfiguration(configWith("<a" + padding + " allowShre=\"1\"/>"), QString());
    const QString text = textReport({{QStringLiteral("f.xml"), result}}, false);
    // The source line, the caret and the fix under the name it replaces.
    const QString last = text.section(QLatin1Char('\n'), -5, -3);
    // The limit covers the source, caret and fix lines together, so none of them may carry the
    // full padding.
    EXPECT_LT(last.size(), 600) << qPrintable(last);
    EXPECT_TRUE(last.startsWith(QLatin1String(" 4 | ...")));
    // The cut decides where the name lands, so no fixed column is expected. What counts is that
    // the name, the caret and the suggested name all start at the same index in their lines.
    const int column = last.section(QLatin1Char('\n'), 0, 0).indexOf(QLatin1String("allowShre"));
    EXPECT_EQ(column, last.section(QLatin1Char('\n'), 1, 1).indexOf(QLatin1Char('^')));
    EXPECT_EQ(column, last.section(QLatin1Char('\n'), 2, 2).indexOf(QLatin1String("allowShare")));
}

TEST(Checker, ColumnsCountCharactersInAMultiByteEncoding)
{
    // "\u4e2d\u6587" in GBK is four bytes, two characters.
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<c><t>\n<a suffix=\"\xD6\xD0\xCE\xC4\" allowShre=\"x\"/>\n</t></c>\n";
    const CheckResult result = checkConfiguration(content, QString());
    ASSERT_EQ(result.diagnostics.size(), 1) << qPrintable(result.diagnostics.value(0).message);
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).line, 3);
    // Eleven characters up to the opening quote, two for the value, then a quote and a space: the
    // name is the 16th. Counted in bytes, the value would take four and the name would be the
    // 18th.
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).column, 16) << "18 would count bytes";
    // The value itself must also be decoded by the declared encoding, not only counted by it.
    EXPECT_EQ(result.table.value(QStringLiteral("a")).suffix, QStringLiteral("\u4e2d\u6587"));
}

// Files in UTF-16 or UTF-32 without a byte-order mark: Qt tells them by the width of "<", and
// so does the check, which then finds nothing wrong with a value outside ASCII.
struct WideFileCase
{
    const char *name;
    const char *codec;
    bool byteOrderMark;
};

// One document in several encodings, each checked against its own expected values and against the
// library.
class WideFiles : public ::testing::TestWithParam<WideFileCase>
{
};

TEST_P(WideFiles, AreReadAsTheHostReadsThem)
{
    QTextCodec *codec = QTextCodec::codecForName(GetParam().codec);
    // Qt may be built without a codec, and codecForName then gives null; the test must stop before
    // using it.
    ASSERT_NE(codec, nullptr);
    // The document declares no encoding, so its width can be told only from the bytes. The é is
    // there because a wrong guess could still let plain ASCII through.
    const QString text = QStringLiteral("<config>\n  <types>\n    <a appType=\"caf\u00e9\"/>\n  </types>\n</config>\n");
    // Qt's UTF-16 and UTF-32 codecs write a byte-order mark by default, even when the name fixes
    // the byte order. IgnoreHeader holds it back, which gives the files without a mark.
    QTextCodec::ConverterState state(GetParam().byteOrderMark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
    const QByteArray bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    const TestAddon addon;
    addon.writeConfig(bytes);
    const CheckResult result = checkFolder(addon.folder());
    EXPECT_TRUE(result.diagnostics.isEmpty()) << qPrintable(result.diagnostics.value(0).message);
    EXPECT_EQ(result.table.value(QStringLiteral("a")).appType, QStringLiteral("caf\u00e9"));
    // Two readers could agree on a wrong value, so this comparison comes on top of the literal one
    // above.
    EXPECT_EQ(asJson(result.table), asJson(libraryTable(addon.folder())));
}

INSTANTIATE_TEST_SUITE_P(Encodings, WideFiles,
                         ::testing::Values(WideFileCase{"Utf16LittleEndian", "UTF-16LE", false},
                                           WideFileCase{"Utf16BigEndian", "UTF-16BE", false},
                                           WideFileCase{"Utf32LittleEndian", "UTF-32LE", false},
                                           WideFileCase{"Utf32BigEndian", "UTF-32BE", false},
                                           WideFileCase{"Utf16WithByteOrderMark", "UTF-16BE", true},
                                           WideFileCase{"Utf32WithByteOrderMark", "UTF-32LE", true}),
                         CaseName());

// Whatever bytes a file holds, the report stays text: no control character but line ends and
// the tabs that keep carets aligned.
TEST(Reports, EchoNoControlCharacters)
{
    // The length is given because the last byte is a NUL, at which a plain literal would end:
    // escape, "[31m" and NUL make 6 bytes. They follow the document element, so the report has to
    // quote them, while the tab inside the entry may stay as it is.
    const QByteArray content = configWith("<a\tsuffix=\"x\" allowShre=\"1\"/>") + QByteArray("\x1b[31m\0", 6);
    const QString text = textReport({{QStringLiteral("f.xml"), checkConfiguration(content, QString())}}, false);
    // An empty report would pass the loop without having shown anything.
    ASSERT_FALSE(text.isEmpty());
    for (const QChar c : text)
        EXPECT_TRUE(c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\t')) << c.unicode();
    // The bytes must be shown in escaped form and not dropped, so that the author can see what is
    // in the file.
    EXPECT_TRUE(text.contains(QLatin1String("\\x1b[31m\\x00"))) << qPrintable(text);
}

TEST(TableText, ValuesStayOnTheirLineAndShowTheirSpaces)
{
    // Each member gets a different kind of awkward space: a line break followed by an indent,
    // which printed raw would look like a row of the table, a leading space, a tab, a trailing
    // space in a key and a carriage return.
    VynOnlineFileInfoStruct record;
    record.url = QStringLiteral("https://h/\n      open");
    record.appType = QStringLiteral(" form");
    record.suffix = QStringLiteral("a\tb");
    record.extraParam.insert(QStringLiteral("k "), QStringLiteral("v\r"));
    const QString text = tableAsText({{QStringLiteral("e"), record}});
    // Control characters are escaped in place and need no quotes. Quotes appear only where a space
    // at the edge of a value would go unseen, as in the appType and the key below.
    EXPECT_TRUE(text.contains(QLatin1String("url                      https://h/\\n      open\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("appType                  \" form\"\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("suffix                   a\\tb\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("extraParam               \"k \" = v\\r\n"))) << qPrintable(text);
    // A record full of line breaks must take as many lines as an empty one, so no value can add a
    // row.
    EXPECT_EQ(text.count(QLatin1Char('\n')), tableAsText({{QStringLiteral("e"), VynOnlineFileInfoStruct()}}).count(QLatin1Char('\n')));
}

TEST(Checker, SilentOnTheSampleAddon)
{
    const QString folder = QStringLiteral(REZ_SAMPLE_ADDON_DIR);
    const CheckResult result =
        checkConfiguration(readFile(folder + QLatin1String("/res/onlinefileconfig.xml")), folder);
    EXPECT_TRUE(result.diagnostics.isEmpty());
    // Shows that the silence is that of a file read in full. The number follows the sample's
    // entries and changes when one is added.
    EXPECT_EQ(result.table.size(), 10);
}

// One diagnostic for one mistake, of the given severity, saying what the host does.
struct DiagnosisCase
{
    // The entries go into the document as they are; says is a part of the message and not all of
    // it, so wording around it may change.
    const char *name;
    QByteArray entries;
    Diagnostic::Severity severity;
    const char *says;
};

class Diagnosis : public ::testing::TestWithParam<DiagnosisCase>
{
};

TEST_P(Diagnosis, SaysWhatTheHostDoes)
{
    const DiagnosisCase &c = GetParam();
    const TestAddon addon;
    // The bundle holds this one name. Cases that misspell its path are told so, while the path
    // under ":/host/" is outside it and gets only a note.
    writeBundle(addon, {QStringLiteral("onlinefile/x.svg")});
    const CheckResult result = checkConfiguration(configWith(c.entries), addon.folder());
    // Exactly one: a mistake must not set off a second rule. On failure the table is printed,
    // which shows how the entry was read.
    ASSERT_EQ(result.diagnostics.size(), 1) << ::testing::PrintToString(result.table);
    EXPECT_EQ(result.diagnostics.first().severity, c.severity);
    EXPECT_TRUE(result.diagnostics.first().message.contains(QLatin1String(c.says)))
        << qPrintable(result.diagnostics.first().message);
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).line, 4) << "the entry's line";
}

// The messages quote what the host ends up with. Its icon paths are plain joins: "/res" and
// "icons/doc.png" make "/resicons/doc.png". The line break in the last case is written as "&#10;",
// because XML turns a raw one in an attribute into a space before anyone sees it.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, Diagnosis,
    ::testing::Values(
        DiagnosisCase{"SpacesAroundEquals", "<a extraParam=\"mode = edit\"/>", Diagnostic::Warning,
                      "the host's key is \"mode \" and its value \" edit\""},
        DiagnosisCase{"SpaceAfterSemicolon", "<a extraParam=\"a=1; mode=edit\"/>", Diagnostic::Warning,
                      "the host's key is \" mode\""},
        DiagnosisCase{"AttributeGivenTwice", "<a suffix=\"one\" suffix=\"two\"/>", Diagnostic::Warning,
                      "attribute \"suffix\" is given again: the host takes this one, \"two\", and drops the earlier \"one\""},
        DiagnosisCase{"ResourcePathAsUrl", "<a svgPath=\"qrc:/onlinefile/x.svg\"/>", Diagnostic::Warning,
                      "is a URL: Qt's resource paths start with \":/\""},
        DiagnosisCase{"ResourcePathWithBackslashes", "<a icoResPath=\":\\onlinefile\\x.svg\"/>",
                      Diagnostic::Warning, "resource paths take \"/\" only"},
        DiagnosisCase{"ResourcePathWithoutColon", "<a svg24Path=\"/onlinefile/x.svg\"/>", Diagnostic::Warning,
                      "is no resource path"},
        DiagnosisCase{"ResourceOfTheHost", "<a svgPath=\":/host/x.svg\"/>", Diagnostic::Note,
                      "is not in this add-on's icon.rcc; the host may provide it"},
        DiagnosisCase{"LeadingSpaceInAnIconPath", "<a icoPath=\" /icons/doc.png\"/>", Diagnostic::Warning,
                      "/res /icons/doc.png\", where nothing is"},
        DiagnosisCase{"RelativeIconPath", "<a icoPath=\"icons/doc.png\"/>", Diagnostic::Warning,
                      "/resicons/doc.png\", where nothing is"},
        DiagnosisCase{"LineBreakInAList", "<a extraParam=\"a=1;&#10;b=2\"/>", Diagnostic::Warning,
                      "the host's key is \"\\nb\""}),
    CaseName());

struct EncodingCase
{
    const char *declared;
    bool windowsHostReadsIt;
};

// Lets gtest show a case by its encoding name; without it the struct would be printed as raw
// bytes.
void PrintTo(const EncodingCase &c, std::ostream *out) { *out << c.declared; }

class DeclaredEncoding : public ::testing::TestWithParam<EncodingCase>
{
};

// An encoding is judged by what the Windows host's Qt knows, not by what the Qt running the test
// knows, so the expected results are the same on each platform.
TEST_P(DeclaredEncoding, IsOneTheWindowsHostsQtHas)
{
    const QByteArray content = QByteArray("<?xml version=\"1.0\" encoding=\"") + GetParam().declared
        + "\"?>\n<c><t><a suffix=\"s\"/></t></c>\n";
    const CheckResult result = checkConfiguration(content, QString());
    if (GetParam().windowsHostReadsIt) {
        EXPECT_TRUE(result.diagnostics.isEmpty()) << qPrintable(result.diagnostics.value(0).message);
        // A known encoding leaves no diagnostic, and the checks below would have nothing to look
        // at.
        return;
    }
    ASSERT_EQ(result.diagnostics.size(), 1);
    // The text up to and including the quote after "encoding=" is 30 characters long, so the name
    // starts at column 31.
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).column, 31) << "at the encoding's name";
    EXPECT_TRUE(result.diagnostics.first().message.contains(QLatin1String("unknown to the Qt of the Windows host")));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeclaredEncoding,
    ::testing::Values(EncodingCase{"UTF-8", true}, EncodingCase{"utf8", true}, EncodingCase{"ISO-8859-1", true},
                      EncodingCase{"Latin-1", true}, EncodingCase{"windows-1252", true},
                      EncodingCase{"Shift_JIS", true}, EncodingCase{"UTF-7", false}, EncodingCase{"HZ", false},
                      EncodingCase{"x-no-such-encoding", false}),
    [](const ::testing::TestParamInfo<EncodingCase> &testCase) {
        // gtest allows only letters, digits and underscores in a case's name, so the hyphens go.
        // "UTF-8" and "utf8" then differ only in letter case, which is enough to keep the names
        // unique.
        return QString::fromLatin1(testCase.param.declared).remove(QLatin1Char('-')).toStdString();
    });

TEST(Checker, BytesInvalidInTheEncodingAreShownWhereTheyAre)
{
    // The byte 0xE9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, but a quote
    // follows, so it is invalid.
    const QByteArray content = configWith("<a suffix=\"caf\xe9\"/>");  // Latin-1 in a UTF-8 file
    const CheckResult result = checkConfiguration(content, QString());
    // The value the host reads garbled, and the first byte at fault.
    ASSERT_EQ(result.diagnostics.size(), 2);
    EXPECT_EQ(result.diagnostics.at(0).rule, QStringLiteral("garbled-value"));
    // The first diagnostic points at the attribute whose value suffers, the second at the byte
    // that causes it: eleven characters and "caf" come before that byte, which puts it at column
    // 15.
    EXPECT_EQ(result.lines.position(result.diagnostics.at(0).offset).column, 4) << "at the attribute";
    EXPECT_EQ(result.diagnostics.at(1).rule, QStringLiteral("invalid-bytes"));
    EXPECT_EQ(result.lines.position(result.diagnostics.at(1).offset).line, 4);
    EXPECT_EQ(result.lines.position(result.diagnostics.at(1).offset).column, 15) << "at the byte after \"caf\"";
    EXPECT_TRUE(result.diagnostics.at(1).message.contains(QLatin1String("not valid UTF-8")))
        << qPrintable(result.diagnostics.at(1).message);
    // The table keeps the value as the host gets it, with the replacement character in place of
    // the bad byte.
    EXPECT_EQ(result.table.value(QStringLiteral("a")).suffix, QStringLiteral("caf\uFFFD"));

    // The same bytes under the right declaration are no mistake. replace changes its object, so it
    // works on a copy.
    const QByteArray latin1 = QByteArray(content).replace("UTF-8", "ISO-8859-1");
    EXPECT_TRUE(checkConfiguration(latin1, QString()).diagnostics.isEmpty());
}

#ifdef _WIN32
TEST(WindowsCodecs, AreTheCodecsOfThisQt)
{
    QStringList available;
    for (const QByteArray &name : QTextCodec::availableCodecs())
        available.append(QString::fromLatin1(name));
    // Both lists are sorted first, so their order does not count, but a missing, extra or
    // differently spelt name does. On failure the checker's own list of codecs has to be brought
    // in line with this Qt.
    QStringList listed = windowsQtCodecNames();
    available.sort(Qt::CaseInsensitive);
    listed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, available);
}
#endif

// When the host sees no entries, that comes first, as the error, saying what to change; what
// follows from it is only noted.
class NoEntries : public ::testing::TestWithParam<TrickyFile>
{
};

// The first diagnostic has to be the one to act on. If the consequences were errors too, an author
// would not know where to start.
TEST_P(NoEntries, TheRootCauseIsTheOneError)
{
    const CheckResult result = checkConfiguration(GetParam().content, QString());
    ASSERT_FALSE(result.diagnostics.isEmpty());
    const Diagnostic &first = result.diagnostics.first();
    EXPECT_EQ(first.rule, QStringLiteral("no-entries"));
    EXPECT_EQ(first.severity, Diagnostic::Error);
    EXPECT_EQ(result.lines.lineOf(first.offset), 1);
    // Starts at 1, as the error itself was checked above; with a single diagnostic the loop has
    // nothing to do.
    for (int i = 1; i < result.diagnostics.size(); ++i)
        EXPECT_EQ(result.diagnostics.at(i).severity, Diagnostic::Note) << qPrintable(result.diagnostics.at(i).message);
    // Takes all that follows the first colon of the label, so an expected text could hold colons
    // of its own.
    const QString says = QString::fromLatin1(GetParam().name).section(QLatin1Char(':'), 1);
    EXPECT_TRUE(first.message.contains(says)) << qPrintable(first.message);
}

// Each label reads "Name:expected text". In "<r><e suffix=\"x\"/></r>" the entry stands where the
// container belongs, so the message must speak of <e> as the container and not call the file
// empty.
INSTANTIATE_TEST_SUITE_P(
    Files, NoEntries,
    ::testing::Values(
        TrickyFile{"NoContainer:<r> has no child element", "<r/>"},
        TrickyFile{"EntryTakenForTheContainer:it takes <e> for the container of the entries, not for an entry",
                   "<r><e suffix=\"x\"/></r>"},
        TrickyFile{"EmptyContainer:<t>, the container, holds no entry elements", "<r><t><!-- later --></t></r>"},
        TrickyFile{"CommentFirst:it takes the comment at line 1 for the container of the entries and looks no further; move it below <t>",
                   "<r><!-- types --><t><a/></t></r>"},
        TrickyFile{"TextFirst:it takes the text at line 1", "<r>types:<t><a/></t></r>"}),
    [](const ::testing::TestParamInfo<TrickyFile> &testCase) {
        // Only the part before the colon becomes the test's name, since gtest does not accept the
        // spaces and brackets of the message.
        return QString::fromLatin1(testCase.param.name).section(QLatin1Char(':'), 0, 0).toStdString();
    });

// Parse errors in the author's words, at the place of the mistake.
struct ParseErrorCase
{
    // Line and column are where the author must make the change, counted from 1; says is a part of
    // the message.
    const char *name;
    QByteArray content;
    int line;
    int column;
    const char *says;
};

class PlainParseError : public ::testing::TestWithParam<ParseErrorCase>
{
};

TEST_P(PlainParseError, SaysWhatToChange)
{
    const ParseErrorCase &c = GetParam();
    const CheckResult result = checkConfiguration(c.content, QString());
    // A file that cannot be parsed gets this one diagnostic, with nothing about entries that were
    // never read.
    ASSERT_EQ(result.diagnostics.size(), 1);
    const Diagnostic &error = result.diagnostics.first();
    EXPECT_EQ(error.severity, Diagnostic::Error);
    EXPECT_EQ(error.rule, QStringLiteral("not-well-formed"));
    const TextPosition at = result.lines.position(error.offset);
    EXPECT_EQ(at.line, c.line);
    EXPECT_EQ(at.column, c.column);
    EXPECT_TRUE(error.message.contains(QLatin1String(c.says))) << qPrintable(error.message);
}

// Widens ASCII to UTF-16 in little-endian order, without a byte-order mark, by putting a zero byte
// after each character: "<?" becomes 3C 00 3F 00. Other characters would come out wrong.
QByteArray utf16(const QByteArray &ascii)
{
    QByteArray wide;
    for (const char c : ascii)
        wide.append(c).append('\0');
    return wide;
}

// The positions can be counted off: in "<r><t><a url=\"x?a=1&b=2\"/>" the ampersand is the 20th
// character. The tag cases have traps for a simple search for the open tag, such as "/>" inside a
// value or an element that is already closed. The last case shows that an error without wording of
// its own keeps the parser's.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, PlainParseError,
    ::testing::Values(
        ParseErrorCase{"BareAmpersandInAUrl", "<r><t><a url=\"x?a=1&b=2\"/></t></r>", 1, 20, "write \"&amp;\""},
        ParseErrorCase{"BareAmpersandAlone", "<r><t><a suffix=\"a & b\"/></t></r>", 1, 20, "a bare \"&\""},
        ParseErrorCase{"TagMismatch", "<r>\n<t><a></b></t></r>", 2, 7, "</b> closes <a>, opened at line 2, column 4"},
        ParseErrorCase{"TagMismatchAfterMarkupInAValue", "<r>\n<t><a openCmd=\"go/>x\"></b></t></r>", 2, 23,
                       "</b> closes <a>, opened at line 2, column 4"},
        ParseErrorCase{"TagMismatchAfterAnEmptyElement", "<r>\n<t><b/></c></t></r>", 2, 8,
                       "</c> closes <t>, opened at line 2, column 1"},
        ParseErrorCase{"SpaceBeforeTheDeclaration", " <?xml version=\"1.0\"?><r/>", 1, 1,
                       "\" \" comes before the XML declaration"},
        ParseErrorCase{"Utf16DeclaringUtf8", utf16("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"), 1, 1,
                       "saved as UTF-16LE but declares encoding \"UTF-8\""},
        ParseErrorCase{"DoubleHyphenInAComment", "<r><!-- run check --fix first --><t/></r>", 1, 19,
                       "\"--\" inside a comment, which XML allows only at its end"},
        ParseErrorCase{"AnythingElseKeepsTheParsersWords", "<r><t><a b=c/></t></r>", 1, 12, "not well-formed XML ("}),
    CaseName());

// Comments that silence rules: before an entry, for that entry; before the document element,
// for the file.
TEST(Silencing, ACommentBeforeAnEntrySilencesItsRulesForThatEntryOnly)
{
    // Both entries make the same mistake, so the one diagnostic left shows where the silence ends.
    // The plain comment before <b> must not count as one that silences.
    const CheckResult result = checkConfiguration(
        configWith("<!-- onlinefileconfig-ignore: flag-text -->\n<a allowCopy=\"no\"/>\n<!-- a comment -->\n"
                   "<b allowCopy=\"no\"/>"),
        QString());
    ASSERT_EQ(result.diagnostics.size(), 1);
    EXPECT_EQ(result.lines.position(result.diagnostics.first().offset).line, 7) << "only <b>";
}

TEST(Silencing, ACommentBeforeTheDocumentElementSilencesTheFile)
{
    // One comment names two rules, separated by a comma, and has to cover both entries: flag-text
    // applies to each of them, unknown-attribute to <a> alone.
    const CheckResult result = checkConfiguration(
        "<?xml version=\"1.0\"?>\n<!-- onlinefileconfig-ignore: flag-text, unknown-attribute -->\n"
        "<c><t><a allowCopy=\"no\" bogus=\"1\"/><b allowCut=\"off\"/></t></c>\n",
        QString());
    EXPECT_TRUE(result.diagnostics.isEmpty()) << qPrintable(result.diagnostics.value(0).message);
    // Silencing affects only what is reported; both entries are still read.
    EXPECT_EQ(result.table.size(), 2);
}

// The place of such a comment matters: as the first child of the document element it is itself
// taken for the container, and the entries are lost. The message then has to name the two places
// where it does no harm.
TEST(Silencing, ACommentAsTheFirstChildHidesTheEntriesAndTheCheckSaysSo)
{
    const CheckResult result =
        checkConfiguration("<r><!-- onlinefileconfig-ignore: flag-text --><t><a/></t></r>", QString());
    ASSERT_FALSE(result.diagnostics.isEmpty());
    EXPECT_EQ(result.diagnostics.first().severity, Diagnostic::Error);
    EXPECT_TRUE(result.diagnostics.first().message.contains(
        QLatin1String("a comment that silences the checker goes before <r> (for the file) or inside <t>")))
        << qPrintable(result.diagnostics.first().message);
}

TEST(Checker, ResourcePathsAreLookedUpInTheAddonsOwnBundle)
{
    const TestAddon addon;
    // Uses the sample's real bundle, whose names lie under onlinefile; the test depends on it
    // holding sheet.svg.
    ASSERT_TRUE(QFile::copy(QStringLiteral(REZ_SAMPLE_ADDON_DIR "/res/icon.rcc"),
                            addon.resFolder() + QLatin1String("/icon.rcc")));
    addon.writeConfig(configWith("<a svgPath=\":/onlinefile/sheet.svg\"/>\n"
                                 "<b svgPath=\":/onlinefile/shet.svg\"/>\n"
                                 "<c svgPath=\":/host/sheet.svg\"/>"));
    const CheckResult result = checkFolder(addon.folder());
    ASSERT_EQ(result.diagnostics.size(), 2) << "only the names the bundle lacks";
    // Under the bundle's own folder the add-on must provide it; under another the host may.
    EXPECT_EQ(result.lines.position(result.diagnostics.at(0).offset).line, 5);
    EXPECT_EQ(result.diagnostics.at(0).rule, QStringLiteral("missing-resource"));
    // The suggested fix is the bundle's name close to the misspelt one, given as a full resource
    // path that can replace the value.
    EXPECT_EQ(result.diagnostics.at(0).fix.replacement, QStringLiteral(":/onlinefile/sheet.svg"));
    EXPECT_EQ(result.lines.position(result.diagnostics.at(1).offset).line, 6);
    EXPECT_EQ(result.diagnostics.at(1).severity, Diagnostic::Note);
    // Qt's resources are shared by the whole process. Were the bundle registered under its own
    // root, this path would exist here, and the lookup for one add-on could find another's files.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(":/onlinefile/sheet.svg")))
        << "the check maps the add-on's bundle apart from the process's own resources";
}

// A table the host would refuse to build is refused whole, as the library refuses it.
TEST(Checker, ATableOverItsLimitsIsRefused)
{
    const int kMaxKeyValueParts = 250000;  // as the README states it
    // One part more than allowed. All of them give the same key, so the limit must count the parts
    // written in the file and not the keys left in the map.
    const CheckResult result =
        checkConfiguration(configWith("<a extraParam=\"" + QByteArray("k=;").repeated(kMaxKeyValueParts + 1) + "\"/>"),
                           QString());
    ASSERT_EQ(result.diagnostics.size(), 1);
    EXPECT_EQ(result.diagnostics.first().rule, QStringLiteral("refused-file"));
    EXPECT_TRUE(result.diagnostics.first().message.contains(QLatin1String("extraParam parts")))
        << qPrintable(result.diagnostics.first().message);
    // Nothing of a refused file is kept, so a caller cannot mistake part of a table for the whole.
    EXPECT_TRUE(result.table.isEmpty());
}

TEST(Checker, ManyAttributesAreEachReported)
{
    QByteArray attributes;
    // Each name is different, from x0 to x19999, so that each is reported as unknown and none as
    // an attribute given twice.
    for (int i = 0; i < 20000; ++i)
        attributes += " x" + QByteArray::number(i) + "=\"v\"";
    const CheckResult result = checkConfiguration(configWith("<a suffix=\"s\"" + attributes + "/>"), QString());
    // The number of diagnostics has no cap, and the known attribute among them is still read.
    EXPECT_EQ(result.diagnostics.size(), 20000);
    EXPECT_EQ(result.table.value(QStringLiteral("a")).suffix, QStringLiteral("s"));
}

} // namespace
