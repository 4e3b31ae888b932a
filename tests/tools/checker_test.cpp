// The checker's reading of a file agrees with the library's: the same table, entry by entry.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

#include "checker.h"
#include "qtprinters.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

QByteArray asJson(const OnlineFileTable &table)
{
    return QJsonDocument(tableAsJson(table)).toJson(QJsonDocument::Compact);
}

OnlineFileTable libraryTable(const QString &folder)
{
    InitOnlineFileConfig();
    SetResPath(folder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();
    return table;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectAgreement(const QString &folder)
{
    const QByteArray content = readAll(folder + QLatin1String("/res/onlinefileconfig.xml"));
    const CheckResult result = checkConfiguration(content, folder);
    EXPECT_EQ(asJson(result.table), asJson(libraryTable(folder)));
}

struct TrickyFile
{
    const char *name;
    QByteArray content;
};

void PrintTo(const TrickyFile &c, std::ostream *out) { *out << c.name; }

class Agreement : public ::testing::TestWithParam<TrickyFile>
{
};

TEST_P(Agreement, CheckerReadsWhatTheLibraryReads)
{
    const TestAddon addon;
    addon.addResFile(QStringLiteral("icons/doc.png"));
    addon.writeConfig(GetParam().content);
    expectAgreement(addon.folder());
}

INSTANTIATE_TEST_SUITE_P(
    Files, Agreement,
    ::testing::Values(
        TrickyFile{"DuplicatesAndOrder", configWith("<b suffix=\"1\"/><a appType=\"x\"/><b isSupportOpen=\"yes\"/>")},
        TrickyFile{"FlagTexts", configWith("<a isSupportOpen=\"false \" allowShare=\"no\" allowCopy=\"FALSE\" "
                                           "allowCut=\"0\" isFullUrl=\"\" isOnlineFile=\" 0\"/>")},
        TrickyFile{"KeyValueLists", configWith("<a extraParam=\"a=1;b=2;;c;d=1=2;=x;e=\"/><b extraParam=\"k=1;k=2\"/>")},
        TrickyFile{"Icons", configWith("<a icoPath=\"/icons/doc.png\"/><b icoPath=\"icons/doc.png\"/>"
                                       "<c icoPath=\"/missing.png\" icoResPath=\"x\" svgPath=\"\" svg24Path=\" \"/>")},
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
    [](const ::testing::TestParamInfo<TrickyFile> &testCase) { return std::string(testCase.param.name); });

TEST(AgreementOnShippedFiles, TestAddonsAndTheSample)
{
    for (const char *name : {"pitfalls", "hidden", "broken", "refused"})
        expectAgreement(QStringLiteral(REZ_CHECKER_DATA "/%1").arg(QLatin1String(name)));
    expectAgreement(QStringLiteral(REZ_SAMPLE_ADDON_DIR));
}

TEST(Checker, SilentOnTheSampleAddon)
{
    const QString folder = QStringLiteral(REZ_SAMPLE_ADDON_DIR);
    const CheckResult result =
        checkConfiguration(readAll(folder + QLatin1String("/res/onlinefileconfig.xml")), folder);
    EXPECT_TRUE(result.diagnostics.isEmpty());
    EXPECT_EQ(result.table.size(), 10);
}

TEST(Checker, ManyAttributesAreEachReported)
{
    QByteArray attributes;
    for (int i = 0; i < 20000; ++i)
        attributes += " x" + QByteArray::number(i) + "=\"v\"";
    const CheckResult result = checkConfiguration(configWith("<a suffix=\"s\"" + attributes + "/>"), QString());
    EXPECT_EQ(result.diagnostics.size(), 20000);
    EXPECT_EQ(result.table.value(QStringLiteral("a")).suffix, QStringLiteral("s"));
}

} // namespace
