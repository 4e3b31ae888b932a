// The preview page: what it says about each entry, and that no value becomes markup.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include "casename.h"
#include "checker.h"
#include "preview.h"
#include "qtprinters.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

QString pageFor(const TestAddon &addon, const QByteArray &content, const QString &installRoot = QString())
{
    addon.writeConfig(content);
    const PreviewSource source{addon.folder(), addon.resFolder() + QLatin1String("/onlinefileconfig.xml"),
                               addon.folder(), checkConfiguration(content, addon.folder(), installRoot),
                               QStringLiteral("9.9")};
    return QString::fromUtf8(previewPage(source));
}

TEST(Preview, NoValueBecomesMarkup)
{
    const TestAddon addon;
    const QString page = pageFor(addon, configWith("<a suffix=\"&lt;script&gt;x&lt;/script&gt;\" "
                                                   "appType=\"&quot;&gt;&lt;img src=x&gt;\" openCmd=\"' onclick='y\" "
                                                   "extraParam=\"&lt;b&gt;=&gt;\"/>"));
    EXPECT_FALSE(page.contains(QLatin1String("<script"))) << qPrintable(page);
    EXPECT_FALSE(page.contains(QLatin1String("<img src=x"))) << "only the page's own images";
    EXPECT_FALSE(page.contains(QLatin1String("' onclick='")));
    EXPECT_TRUE(page.contains(QLatin1String("&lt;script&gt;x&lt;/script&gt;")));
    EXPECT_TRUE(page.contains(QLatin1String("&#39; onclick=&#39;y")));
    EXPECT_TRUE(page.contains(QLatin1String("<code>&lt;b&gt;</code></td><td><code>&gt;</code>")));
    EXPECT_TRUE(page.contains(QLatin1String("content=\"default-src 'none'; img-src data:; style-src 'unsafe-inline'\"")));
    // Every image the page has is one of its own data: URLs.
    const QRegularExpression image(QStringLiteral("<img [^>]*>"));
    for (auto match = image.globalMatch(page); match.hasNext();)
        EXPECT_TRUE(match.next().captured().startsWith(QLatin1String("<img src=\"data:image/")));
}

struct IconCase
{
    const char *name;
    QByteArray entry;
    const char *attribute;
    const char *says;  // what the placeholder says, or empty when the image is shown
};

class PreviewIcons : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(PreviewIcons, ShowTheImageOrSayWhyNot)
{
    const IconCase &c = GetParam();
    const TestAddon addon;
    QFile png(addon.resFolder() + QLatin1String("/icons/doc.png"));
    ASSERT_TRUE(touchFile(png.fileName()) && png.open(QIODevice::WriteOnly));
    png.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, '\0'));
    png.close();
    ASSERT_TRUE(touchFile(addon.resFolder() + QLatin1String("/icons/text.png")));
    ASSERT_TRUE(QDir().mkpath(addon.resFolder() + QLatin1String("/icons/folder.png")));
    // An install folder with no icons, so that a name missing from res is missing for the host.
    const QString page = pageFor(addon, configWith(c.entry), addon.folder() + QLatin1String("/host"));

    const QRegularExpression figure(QStringLiteral("<figure class=\"icon\" data-attribute=\"%1\" data-state=\"(\\w+)\".*?</figure>")
                                        .arg(QLatin1String(c.attribute)));
    const QRegularExpressionMatch match = figure.match(page);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(page);
    if (*c.says == '\0') {
        EXPECT_EQ(match.captured(1), QStringLiteral("shown"));
        EXPECT_TRUE(match.captured().contains(QLatin1String("<img src=\"data:image/png;base64,")));
    } else {
        EXPECT_EQ(match.captured(1), QStringLiteral("missing"));
        EXPECT_TRUE(match.captured().contains(QLatin1String(c.says))) << qPrintable(match.captured());
        EXPECT_FALSE(match.captured().contains(QLatin1String("<img")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, PreviewIcons,
    ::testing::Values(
        IconCase{"FoundInRes", "<a icoPath=\"/icons/doc.png\"/>", "icoPath", ""},
        IconCase{"FoundByWindowsRules", "<a icoPath=\"\\ICONS\\\\doc.png.\"/>", "icoPath", ""},
        IconCase{"Missing", "<a icoPath=\"/icons/none.png\"/>", "icoPath", "not found: the host gets an empty icoPath"},
        IconCase{"AFolder", "<a icoPath=\"/icons/folder.png\"/>", "icoPath", "names a folder: the host draws no icon"},
        IconCase{"NoImage", "<a icoPath=\"/icons/text.png\"/>", "icoPath", "its bytes are no image a page can show"},
        IconCase{"ResourceWithoutBundle", "<a svgPath=\":/onlinefile/doc.svg\"/>", "svgPath",
                 "not in this add-on&#39;s icon.rcc; the host may provide it"},
        IconCase{"NoResourcePath", "<a svg24Path=\"/onlinefile/doc.svg\"/>", "svg24Path",
                 "no resource path: those start with &quot;:/&quot;"}),
    CaseName());

// Entries the host never reads are listed apart with the reason, at their lines.
struct UnseenCase
{
    const char *name;
    QByteArray content;
    QString tag;
    int line;
    const char *reason;
};

class UnseenEntries : public ::testing::TestWithParam<UnseenCase>
{
};

TEST_P(UnseenEntries, AreNamedWithTheReason)
{
    const UnseenCase &c = GetParam();
    const CheckResult result = checkConfiguration(c.content, QString());
    ASSERT_EQ(result.unseen.size(), 1) << ::testing::PrintToString(result.table);
    EXPECT_EQ(result.unseen.first().tag, c.tag);
    EXPECT_EQ(result.unseen.first().line, c.line);
    EXPECT_TRUE(result.unseen.first().reason.contains(QLatin1String(c.reason))) << qPrintable(result.unseen.first().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnseenEntries,
    ::testing::Values(
        UnseenCase{"ReplacedByALaterOne", "<r><t>\n<a suffix=\"1\"/>\n<a suffix=\"2\"/></t></r>", QStringLiteral("a"), 2,
                   "replaced whole by the later <a> at line 3"},
        UnseenCase{"InASecondContainer", "<r><t><a/></t>\n<more>\n<b/></more></r>", QStringLiteral("b"), 3,
                   "in <more>, which is not the first child of <r>"},
        UnseenCase{"HiddenByAComment", "<r><!-- note -->\n<t>\n<a/></t></r>", QStringLiteral("a"), 3,
                   "in <t>, which the host never reads: it took the comment at line 1 for the container"},
        UnseenCase{"TakenForTheContainer", "<r>\n<a suffix=\"x\"/></r>", QStringLiteral("a"), 2,
                   "taken by the host for the container of the entries"}),
    CaseName());

TEST(Preview, DiagnosticsBelongToTheirEntry)
{
    const CheckResult result = checkConfiguration(
        configWith("<a allowCopy=\"no\"><child/></a>\n<b bogus=\"1\"/>\n  text"), QString());
    QStringList owners;
    for (const Diagnostic &diagnostic : result.diagnostics)
        owners.append(diagnostic.rule + QLatin1Char('@') + diagnostic.entry);
    EXPECT_EQ(owners, QStringList({QStringLiteral("flag-text@a"), QStringLiteral("entry-child@a"),
                                   QStringLiteral("unknown-attribute@b"), QStringLiteral("text-among-entries@")}));
}

} // namespace
