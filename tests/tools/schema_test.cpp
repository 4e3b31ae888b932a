// The schema and the checker agree on what is valid, wherever a schema can tell: a file passes
// xmllint --schema exactly when check finds nothing in it. What only the checker can know
// (names on disk, names given twice, misspelt attribute names) is listed apart.
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

#include "rccwriter.h"
#include "casename.h"
#include "checker.h"
#include "formatrules.h"
#include "qtprinters.h"
#include "readfile.h"
#include "testaddon.h"
#include "testicons.h"

using namespace rezurodizuvezuzozar;

namespace {

// Names three of the four possible outcomes. A file that the schema rejects and the checker
// accepts has no verdict here, so no case can declare that as expected.
enum class Verdict { Valid, Invalid, OnlyTheCheckerTells };

struct SchemaCase
{
    const char *name;
    // Pasted between the filetypes tags as it stands, so it must be well-formed XML; it may hold
    // several entries, as the cases about duplicates do.
    QByteArray entry;
    Verdict verdict;
};

class SchemaAgreement : public ::testing::TestWithParam<SchemaCase>
{
protected:
    // Gives each case a fresh add-on with one loose icon and a bundle of two, the files that the
    // valid paths in the cases point to. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(writeFileAt(m_addon.resFolder() + QLatin1String("/icons/doc.png"), TestIcons::png()));
        // Closed, and so flushed, when SetUp returns, before the checker reads the bundle.
        QFile bundle(m_addon.resFolder() + QLatin1String("/icon.rcc"));
        ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
        // A bundled name is reached with ":/" before it: "a b.svg" answers to ":/a b.svg", which
        // shows that an inner space is allowed.
        bundle.write(RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg"), QStringLiteral("a b.svg")}));
        m_addon.writeConfig("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <filetypes>\n    "
                            + GetParam().entry + "\n  </filetypes>\n</onlinefileconfig>\n");
    }

    // Runs xmllint on the file and keeps its error output for schemaSays. REZ_XMLLINT and
    // REZ_SCHEMA must be string literals defined by the build.
    bool schemaAccepts() const
    {
        QProcess xmllint;
        xmllint.start(QStringLiteral(REZ_XMLLINT),
                      {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(REZ_SCHEMA), configPath()});
        // Fails the test if the tool does not start or takes over 30 seconds. Otherwise a missing
        // xmllint would look like a schema that rejects the file, and the Invalid cases would
        // agree with it.
        EXPECT_TRUE(xmllint.waitForFinished(30000));
        m_schemaSays = QString::fromLocal8Bit(xmllint.readAllStandardError());
        // The exit code means something only after a normal exit, so a crash counts as not
        // accepted.
        return xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
    }

    // Returns the first message more severe than a note, or an empty string if there is none.
    // Notes are passed over, so a file with nothing but notes counts as valid.
    QString checkerSays() const
    {
        // Checks the bytes on disk, the same ones xmllint reads. The install folder named here is
        // not created by this fixture.
        const CheckResult result =
            checkConfiguration(readFile(configPath()), m_addon.folder(),
                               m_addon.folder() + QLatin1String("/host-without-icons"));
        for (const Diagnostic &diagnostic : result.diagnostics) {
            if (diagnostic.severity != Diagnostic::Note)
                return diagnostic.message;
        }
        return QString();
    }

    // Both judges read this path, so writeConfig has to write to the same name.
    QString configPath() const { return m_addon.resFolder() + QLatin1String("/onlinefileconfig.xml"); }
    // Empty until schemaAccepts has run.
    QString schemaSays() const { return m_schemaSays; }

private:
    TestAddon m_addon;
    // Mutable because schemaAccepts is const and still has to store the output.
    mutable QString m_schemaSays;
};

TEST_P(SchemaAgreement, OnWhatIsValid)
{
    // Runs first because it fills the text that schemaSays prints when an expectation below fails.
    const bool schemaValid = schemaAccepts();
    const QString finding = checkerSays();
    switch (GetParam().verdict) {
    case Verdict::Valid:
        EXPECT_TRUE(schemaValid) << qPrintable(schemaSays());
        EXPECT_TRUE(finding.isEmpty()) << qPrintable(finding);
        break;
    // Both must object, each for its own reason: the cases don't compare what the two say.
    case Verdict::Invalid:
        EXPECT_FALSE(schemaValid);
        EXPECT_FALSE(finding.isEmpty());
        break;
    // The schema has to accept these. If it learns to reject one, the case fails here and its
    // verdict must change to Invalid.
    case Verdict::OnlyTheCheckerTells:
        EXPECT_TRUE(schemaValid) << qPrintable(schemaSays());
        EXPECT_FALSE(finding.isEmpty());
        break;
    }
}

// Paths are judged by form and by what SetUp wrote: "icons/doc.png" names a real file yet is
// invalid without its leading separator, while "/icons/none.png" has the right form and only the
// checker misses the file. "&#10;" is a character reference, so that line break reaches the
// schema, unlike one typed into the value. The zero-width space literal is split before "doc"
// because a hex escape takes in every hex digit after it, and "d" is one.
INSTANTIATE_TEST_SUITE_P(
    Files, SchemaAgreement,
    ::testing::Values(
        SchemaCase{"FlagsInAnyCase", "<a allowShare=\"TRUE\" allowCopy=\"False\" allowCut=\"fAlSe\"/>", Verdict::Valid},
        SchemaCase{"FlagsAsDigits", "<a allowShare=\"1\" allowCopy=\"0\"/>", Verdict::Valid},
        SchemaCase{"FlagYes", "<a allowShare=\"yes\"/>", Verdict::Invalid},
        SchemaCase{"FlagOff", "<a allowShare=\"off\"/>", Verdict::Invalid},
        SchemaCase{"FlagMisspelt", "<a isSupportOpen=\"ture\"/>", Verdict::Invalid},
        SchemaCase{"FlagWithASpace", "<a allowShare=\"false \"/>", Verdict::Invalid},
        SchemaCase{"FlagEmpty", "<a allowShare=\"\"/>", Verdict::Invalid},
        SchemaCase{"FlagTwoDigits", "<a allowShare=\"00\"/>", Verdict::Invalid},
        SchemaCase{"IconPathEmpty", "<a icoPath=\"\"/>", Verdict::Valid},
        SchemaCase{"IconPathFound", "<a icoPath=\"/icons/doc.png\"/>", Verdict::Valid},
        SchemaCase{"IconPathWithBackslashes", "<a icoPath=\"\\icons\\doc.png\"/>", Verdict::Valid},
        SchemaCase{"IconPathGlued", "<a icoPath=\"icons/doc.png\"/>", Verdict::Invalid},
        SchemaCase{"IconPathWithALeadingSpace", "<a icoPath=\" /icons/doc.png\"/>", Verdict::Invalid},
        SchemaCase{"IconPathWithATrailingSpace", "<a icoPath=\"/icons/doc.png \"/>", Verdict::Invalid},
        SchemaCase{"IconPathJustASeparator", "<a icoPath=\"/\"/>", Verdict::Invalid},
        SchemaCase{"IconPathMissing", "<a icoPath=\"/icons/none.png\"/>", Verdict::OnlyTheCheckerTells},
        SchemaCase{"ResourcePaths", "<a svgPath=\":/onlinefile/doc.svg\" icoResPath=\"\" svg24Path=\":/a b.svg\"/>",
                   Verdict::Valid},
        SchemaCase{"ResourceUrl", "<a svgPath=\"qrc:/onlinefile/doc.svg\"/>", Verdict::Invalid},
        SchemaCase{"ResourceBackslashes", "<a svgPath=\":\\onlinefile\\doc.svg\"/>", Verdict::Invalid},
        SchemaCase{"ResourceWithoutColon", "<a svgPath=\"/onlinefile/doc.svg\"/>", Verdict::Invalid},
        SchemaCase{"TextsWithInnerSpaces", "<a appType=\"a b\" url=\"https://h/?a=1&amp;b=2\" openCmd=\"\"/>",
                   Verdict::Valid},
        SchemaCase{"TextWithALeadingSpace", "<a appType=\" form\"/>", Verdict::Invalid},
        SchemaCase{"TextWithALineBreak", "<a suffix=\"odoc&#10;\"/>", Verdict::Invalid},
        // XML turns the line break into a space before the schema sees the value; the host keeps it.
        SchemaCase{"TextBrokenOverTwoLines", "<a url=\"https://h/\n      open\"/>", Verdict::OnlyTheCheckerTells},
        SchemaCase{"TextWithATab", "<a appType=\"a&#9;b\"/>", Verdict::Invalid},
        SchemaCase{"SuffixWithADot", "<a suffix=\".odoc\"/>", Verdict::Invalid},
        SchemaCase{"SuffixAsAWildcard", "<a suffix=\"*.odoc\"/>", Verdict::Invalid},
        SchemaCase{"SuffixAsAList", "<a suffix=\"odoc;odocx\"/>", Verdict::Invalid},
        SchemaCase{"SuffixAsAListWithSpaces", "<a suffix=\"odoc odocx\"/>", Verdict::Invalid},
        SchemaCase{"SuffixWithAZeroWidthSpace", "<a suffix=\"o\xe2\x80\x8b" "doc\"/>", Verdict::Invalid},
        SchemaCase{"SuffixWithAnAccent", "<a suffix=\"caf\xc3\xa9\"/>", Verdict::Valid},
        SchemaCase{"SuffixGivenTwice", "<a suffix=\"odoc\"/><b suffix=\"odoc\"/>", Verdict::OnlyTheCheckerTells},
        SchemaCase{"ResourceMissingFromTheBundle", "<a svgPath=\":/onlinefile/dok.svg\"/>",
                   Verdict::OnlyTheCheckerTells},
        SchemaCase{"IconPathAResourcePath", "<a icoPath=\":/onlinefile/doc.svg\"/>", Verdict::Invalid},
        SchemaCase{"Pairs", "<a extraParam=\"mode=edit;lang=en;\"/>", Verdict::Valid},
        SchemaCase{"PairsWithEmptyKeyOrValue", "<a extraParam=\"=x;y=;a b=c d\"/>", Verdict::Valid},
        SchemaCase{"PairsSpacedAroundEquals", "<a extraParam=\"mode = edit\"/>", Verdict::Invalid},
        SchemaCase{"PairsSpacedAfterSemicolon", "<a extraParam=\"a=1; b=2\"/>", Verdict::Invalid},
        SchemaCase{"PairWithoutEquals", "<a extraParam=\"a=1;b\"/>", Verdict::Invalid},
        SchemaCase{"PairWithTwoEquals", "<a extraParam=\"a=1=2\"/>", Verdict::Invalid},
        SchemaCase{"EmptyPartBetweenPairs", "<a extraParam=\"a=1;;b=2\"/>", Verdict::Valid},
        SchemaCase{"PairKeyGivenTwice", "<a extraParam=\"a=1;a=2\"/>", Verdict::OnlyTheCheckerTells},
        SchemaCase{"AttributeMisspelt", "<a allowShre=\"false\"/>", Verdict::OnlyTheCheckerTells},
        SchemaCase{"EntryGivenTwice", "<a suffix=\"x\"/><a suffix=\"y\"/>", Verdict::OnlyTheCheckerTells}),
    CaseName());

// An editor shows what each attribute does: every attribute the host reads is declared, with
// its documentation, and nothing else is.
TEST(Schema, DocumentsEveryAttributeTheHostReads)
{
    QFile file(QStringLiteral(REZ_SCHEMA));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument schema;
    // The second argument turns on namespace processing. Without it localName() is empty, the loop
    // skips every element and no attribute counts as declared.
    ASSERT_TRUE(schema.setContent(&file, true));
    const QString xs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    QStringList declared;
    // Walks only the direct children of the root, so an attribute declared inside a type is not
    // counted.
    for (QDomElement attribute = schema.documentElement().firstChildElement(); !attribute.isNull();
         attribute = attribute.nextSiblingElement()) {
        if (attribute.localName() != QLatin1String("attribute"))
            continue;
        const QString name = attribute.attribute(QStringLiteral("name"));
        declared.append(name);
        // Searches all levels below the attribute, so the documentation is found inside its
        // annotation element.
        const QDomNodeList documentation = attribute.elementsByTagNameNS(xs, QStringLiteral("documentation"));
        EXPECT_EQ(documentation.size(), 1) << qPrintable(name);
        // With no documentation, item(0) is a null node whose text is empty, so this fails as 0
        // against 20 and does not crash.
        EXPECT_GT(documentation.item(0).toElement().text().size(), 20) << qPrintable(name);
    }
    QStringList read;
    for (const OnlineFileFormat::Attribute &attribute : OnlineFileFormat::entryAttributes())
        read.append(attribute.name);
    // List equality covers order and repeats as well as names: a new attribute must stand at the
    // same place in the schema as in entryAttributes().
    EXPECT_EQ(declared, read) << "in the order the host reads them";
}

} // namespace
