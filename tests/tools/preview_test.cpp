// The preview page: what it says about each entry, and that no value becomes markup.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include "casename.h"
#include "checker.h"
#include "preview.h"
#include "qtprinters.h"
#include "rccwriter.h"
#include "testaddon.h"
#include "testicons.h"

using namespace rezurodizuvezuzozar;

namespace {

QString pageFor(const TestAddon &addon, const QByteArray &content, const QString &installRoot = QString())
{
    addon.writeConfig(content);
    // The check runs on the same bytes that were just written, so the page and the file it names
    // agree.
    const PreviewSource source{addon.folder(), addon.resFolder() + QLatin1String("/onlinefileconfig.xml"),
                               addon.folder(), checkConfiguration(content, addon.folder(), installRoot),
                               QStringLiteral("9.9"), nullptr};
    return QString::fromUtf8(previewPage(source));
}

// The data: URL of the image a figure shows, from the page's one rule for it; empty for none.
QString imageOf(const QString &page, const QString &figure)
{
    // A figure does not hold its image but a class such as img-3; the address stands in the style
    // rule of that class. Finding the image therefore takes two steps: the class from the figure,
    // then its rule from the page.
    const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("class=\"image (img-\\d+)\"")).match(figure);
    if (!shown.hasMatch())
        return QString();
    // The space and brace after the class name keep img-1 from matching the rule of img-12. The
    // address runs up to the next quote.
    const QRegularExpression rule(QStringLiteral("\\.%1 \\{ content: url\\(\"([^\"]*)\"\\); \\}").arg(shown.captured(1)));
    // Where the page has no such rule nothing is captured and the result is empty, the same as for
    // a figure without an image.
    return rule.match(page).captured(1);
}

// Each value tries to end the text or the attribute it is written in; it is shown as written.
struct MarkupCase
{
    // The entry is escaped so that the XML is well-formed and the parsed value holds the raw
    // characters: &lt;script&gt; in the file is <script> by the time the page is written.
    const char *name;
    QByteArray entry;
    const char *notInPage;
    const char *inPage;
};

class NoValueBecomesMarkup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(NoValueBecomesMarkup, AnywhereOnThePage)
{
    const MarkupCase &c = GetParam();
    const TestAddon addon;
    const QString page = pageFor(addon, configWith(c.entry));
    // Both checks are needed: the first alone would pass if the value were dropped from the page,
    // the second alone if it were also written raw somewhere else.
    EXPECT_FALSE(page.contains(QLatin1String(c.notInPage))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QLatin1String(c.inPage))) << qPrintable(page);
    // The page's own policy for the browser: nothing may be loaded or run except images from data:
    // addresses and the styles in the page. The image rules need both exceptions.
    EXPECT_TRUE(page.contains(QLatin1String("content=\"default-src 'none'; img-src data:; style-src 'unsafe-inline'\"")));
    EXPECT_FALSE(page.contains(QLatin1String("<img"))) << "the page's images are its style's";
    EXPECT_FALSE(page.contains(QLatin1String("<script")));
}

// The pair shows the order of the work: the parsed value <b>=> is split at its "=" first, and the
// name <b> and the value > are then escaped each in its own cell. Escaping comes with writing, not
// before the split.
INSTANTIATE_TEST_SUITE_P(
    Values, NoValueBecomesMarkup,
    ::testing::Values(
        MarkupCase{"ElementInText", "<a suffix=\"&lt;script&gt;x&lt;/script&gt;\"/>", "<script",
                   "&lt;script&gt;x&lt;/script&gt;"},
        MarkupCase{"ElementAfterAQuote", "<a appType=\"&quot;&gt;&lt;img src=x&gt;\"/>", "<img src=x",
                   "&quot;&gt;&lt;img src=x&gt;"},
        MarkupCase{"Apostrophes", "<a openCmd=\"' onclick='y\"/>", "' onclick='", "&#39; onclick=&#39;y"},
        MarkupCase{"PairOfMarkup", "<a extraParam=\"&lt;b&gt;=&gt;\"/>", "<b>",
                   "<code>&lt;b&gt;</code></td><td><code>&gt;</code>"},
        // A quote is the value's only special character, in the attributes an icon is named in.
        MarkupCase{"QuotesInAResourceTitle", "<a svgPath=\":/a&quot; onmouseover=&quot;y\"/>", "\" onmouseover=\"",
                   "title=\"svgPath=&quot;:/a&quot; onmouseover=&quot;y&quot;\""},
        MarkupCase{"QuotesInAResourceCaption", "<a svg24Path=\":/a&quot; onmouseover=&quot;y\"/>", "\" onmouseover=\"",
                   "<code>a&quot; onmouseover=&quot;y</code>"},
        MarkupCase{"QuotesInAFileTitle", "<a icoPath=\"/icons/a&quot; onmouseover=&quot;y.png\"/>", "\" onmouseover=\"",
                   "onmouseover=&quot;y.png&quot;\""}),
    CaseName());

struct IconCase
{
    const char *name;
    QByteArray entry;
    // Picks the figure to look at by its data-attribute, so it must be the attribute the entry
    // sets.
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
    png.write(TestIcons::png());
    // Closed by hand because the page is made while the object is still in scope; without this the
    // picture might not be on disk yet when it is read.
    png.close();
    // Left without content, which is what the placeholder for it reports.
    ASSERT_TRUE(touchFile(addon.resFolder() + QLatin1String("/icons/text.png")));
    // A folder with an icon's name: the path exists, so it is not simply missing, yet it cannot be
    // drawn.
    ASSERT_TRUE(QDir().mkpath(addon.resFolder() + QLatin1String("/icons/folder.png")));
    // An install folder with no icons, so that a name missing from res is missing for the host.
    const QString page = pageFor(addon, configWith(c.entry), addon.folder() + QLatin1String("/host"));

    // The dot matches no line break, so this finds a figure only when it stands on one line with
    // data-attribute right before data-state. The lazy .*? stops at the figure's own end tag.
    const QRegularExpression figure(QStringLiteral("<figure class=\"icon\" data-attribute=\"%1\" data-state=\"(\\w+)\".*?</figure>")
                                        .arg(QLatin1String(c.attribute)));
    const QRegularExpressionMatch match = figure.match(page);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(page);
    if (*c.says == '\0') {
        EXPECT_EQ(match.captured(1), QStringLiteral("shown"));
        EXPECT_TRUE(imageOf(page, match.captured()).startsWith(QLatin1String("data:image/png;base64,")))
            << qPrintable(match.captured());
    } else {
        EXPECT_EQ(match.captured(1), QStringLiteral("missing"));
        EXPECT_TRUE(match.captured().contains(QLatin1String(c.says))) << qPrintable(match.captured());
        EXPECT_FALSE(match.captured().contains(QLatin1String("class=\"image")));
        // Holds for the whole page because each case has one entry with one icon, so no other
        // figure can bring in an image.
        EXPECT_FALSE(page.contains(QLatin1String("data:image/")));
    }
}

// The Windows spelling differs from /icons/doc.png in four ways that all have to be evened out:
// backslashes for slashes, a doubled separator, capitals and a dot at the end.
INSTANTIATE_TEST_SUITE_P(
    Icons, PreviewIcons,
    ::testing::Values(
        IconCase{"FoundInRes", "<a icoPath=\"/icons/doc.png\"/>", "icoPath", ""},
        IconCase{"FoundByWindowsRules", "<a icoPath=\"\\ICONS\\\\doc.png.\"/>", "icoPath", ""},
        IconCase{"Missing", "<a icoPath=\"/icons/none.png\"/>", "icoPath", "not found: the host gets an empty icoPath"},
        IconCase{"AFolder", "<a icoPath=\"/icons/folder.png\"/>", "icoPath", "names a folder: the host draws no icon"},
        IconCase{"NoImage", "<a icoPath=\"/icons/text.png\"/>", "icoPath", "found, but the host cannot decode it: it is empty"},
        IconCase{"ResourceWithoutBundle", "<a svgPath=\":/onlinefile/doc.svg\"/>", "svgPath",
                 "not in this add-on&#39;s icon.rcc; the host may provide it"},
        IconCase{"NoResourcePath", "<a svg24Path=\"/onlinefile/doc.svg\"/>", "svg24Path",
                 "no resource path: those start with &quot;:/&quot;"}),
    CaseName());

// Resources from the add-on's icon.rcc: each read and encoded once however it is spelt, as
// Qt finds it, and one that expands past the cap named, not embedded.
struct ResourceCase
{
    const char *name;
    // The cases put a picture in front and pad it, which sets the size without keeping it from
    // being decoded.
    QByteArray content;  // of the bundle's one file, a.png
    bool compressed;
    QStringList values;  // of svgPath, one entry each
    const char *says;    // what each placeholder says, or empty when every image is shown
};

class PreviewResources : public ::testing::TestWithParam<ResourceCase>
{
};

// A picture whatever follows it: a reader stops at its end.
const QByteArray kPng = TestIcons::png();
// Far above the markup of a card with a few icons, far below the images the tests embed.
constexpr int kCardMarkup = 4096;

TEST_P(PreviewResources, AreEmbeddedOnceAndWithinTheCap)
{
    const ResourceCase &c = GetParam();
    const TestAddon addon;
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write(RccWriter::bundleWithFile(QStringLiteral("a.png"), c.content, c.compressed));
    // Closed before the page is made, so that the bundle is read whole.
    bundle.close();
    QByteArray entries;
    // Each entry gets a tag of its own, e0, e1 and so on: of two entries with one tag only the
    // later survives, and the number of figures would fall short.
    for (int i = 0; i < c.values.size(); ++i)
        entries += "<e" + QByteArray::number(i) + " svgPath=\"" + c.values.at(i).toUtf8() + "\"/>";
    const QString page = pageFor(addon, configWith(entries));
    const QRegularExpression figure(QStringLiteral("<figure class=\"icon\" data-attribute=\"svgPath\" data-state=\"(\\w+)\".*?</figure>"));
    int figures = 0;
    for (auto match = figure.globalMatch(page); match.hasNext(); ++figures) {
        const QRegularExpressionMatch one = match.next();
        EXPECT_EQ(one.captured(1), QLatin1String(*c.says ? "missing" : "shown")) << qPrintable(one.captured());
        // When says is empty this holds for any text, so a shown image is judged by its state
        // alone.
        EXPECT_TRUE(one.captured().contains(QLatin1String(c.says))) << qPrintable(one.captured());
    }
    // Guards the loop above, which would pass without a single check if the pattern matched
    // nothing.
    EXPECT_EQ(figures, c.values.size());
    // The page holds the image once however many entries show it, and nothing of it otherwise.
    EXPECT_EQ(page.count(QLatin1String("data:image/")), *c.says ? 0 : 1);
    // Base64 writes 4 characters for every 3 bytes begun: 100000 bytes make 33334 groups and
    // 133336 characters. What is counted stops at 2 MB, the most that is embedded.
    const qint64 encoded = (qMin<qint64>(c.content.size(), 2 * 1024 * 1024) + 2) / 3 * 4;
    // The room for the page's frame and cards is smaller than a second copy of the image. For the
    // six spellings it is 65536 + 6 * 4096 = 90112 characters, while another copy would add over
    // 133336.
    EXPECT_LT(page.size(), 64 * 1024 + c.values.size() * kCardMarkup + (*c.says ? 0 : encoded));
}

// The large content is a run of zeros, so the packed bundle is small and only its expanded size is
// past the cap. The two names that are not found show the limits of the spelling: a qrc: address
// is no resource path, and case counts. Their "missing" is matched by the figure's own state.
INSTANTIATE_TEST_SUITE_P(
    Resources, PreviewResources,
    ::testing::Values(
        ResourceCase{"SpeltAsQtFindsThem", kPng + QByteArray(100000, 'x'), false,
                     {QStringLiteral(":/a.png"), QStringLiteral(":a.png"), QStringLiteral("://a.png"),
                      QStringLiteral(":///a.png"), QStringLiteral(":/./a.png"), QStringLiteral(":/b/../a.png")},
                     ""},
        ResourceCase{"NotFoundByQt", kPng, false, {QStringLiteral("qrc:/a.png"), QStringLiteral(":/A.png")}, "missing"},
        ResourceCase{"ExpandedPastTheCap", kPng + QByteArray(63 * 1024 * 1024, '\0'), true,
                     {QStringLiteral(":/a.png"), QStringLiteral(":a.png"), QStringLiteral("://a.png"),
                      QStringLiteral(":///a.png"), QStringLiteral(":/./a.png")},
                     "over 2 MB once expanded: not shown"},
        ResourceCase{"CompressedWithinTheCap", kPng + QByteArray(1024 * 1024, '\0'), true,
                     {QStringLiteral(":/a.png"), QStringLiteral(":a.png")}, ""}),
    CaseName());

// However many entries name an image, and however they spell its name, the page holds it once:
// its size grows with the distinct images and the entries' markup, not with the references.
struct SharingCase
{
    const char *name;
    // Each "=" is counted as one reference to an icon, so the values themselves must not contain
    // one.
    QByteArrayList icons;  // each entry's icon attributes, the list repeated for the entries
    int rounds;
    int distinct;          // images the page holds
};

class PreviewSharing : public ::testing::TestWithParam<SharingCase>
{
};

TEST_P(PreviewSharing, HoldsEachImageOnce)
{
    const SharingCase &c = GetParam();
    const TestAddon addon;
    const QByteArray image = kPng + QByteArray(256 * 1024, 'x');
    for (const char *name : {"/icons/doc.png", "/icons/other.png"}) {
        QFile file(addon.resFolder() + QLatin1String(name));
        ASSERT_TRUE(touchFile(file.fileName()) && file.open(QIODevice::WriteOnly));
        // The name is added after the picture so that the two files differ in their bytes and are
        // two images however the page tells images apart.
        file.write(image + name);
    }
    QFile bundle(addon.resFolder() + QLatin1String("/icon.rcc"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write(RccWriter::bundleWithFile(QStringLiteral("a.png"), image + "resource", true));
    bundle.close();
    QByteArray entries;
    int references = 0;
    const int cards = c.rounds * c.icons.size();
    for (int round = 0; round < c.rounds; ++round) {
        for (const QByteArray &icons : c.icons) {
            // The running count of references also makes the tags distinct, as every entry adds at
            // least one: with three attributes each they are e0, e3, e6 and so on.
            entries += "<e" + QByteArray::number(references) + ' ' + icons + "/>\n";
            references += icons.count('=');
        }
    }
    const QString page = pageFor(addon, configWith(entries), addon.folder() + QLatin1String("/host"));

    const QRegularExpression figure(QStringLiteral("<figure class=\"icon\" [^>]*data-state=\"(\\w+)\".*?</figure>"));
    QSet<QString> images;
    int shown = 0;
    for (auto match = figure.globalMatch(page); match.hasNext(); ++shown) {
        const QRegularExpressionMatch one = match.next();
        // Stops at the first icon that is not shown and prints only the start of it, as the page
        // can be very long.
        ASSERT_EQ(one.captured(1), QStringLiteral("shown")) << qPrintable(one.captured().left(2000));
        images.insert(imageOf(page, one.captured()));
    }
    EXPECT_EQ(shown, references);
    // imageOf() gives an empty string for a figure without an image; that must not count as one of
    // the distinct images.
    images.remove(QString());
    EXPECT_EQ(images.size(), c.distinct);
    // The set above tells which images the figures point to, while this counts the copies written
    // in the page; one that no figure uses, or a second copy, shows only here.
    EXPECT_EQ(page.count(QLatin1String("data:image/")), c.distinct);
    // The 16 is the length of /icons/other.png, the longest of the endings added to the picture,
    // and the 2 rounds up to whole groups of three bytes.
    const int encoded = (image.size() + 16 + 2) / 3 * 4;
    // For 200 entries with one file the bound is a little over 1.2 million characters, while a
    // copy in each entry would take about 70 million.
    EXPECT_LT(page.size(), 64 * 1024 + cards * kCardMarkup + c.distinct * encoded);
}

INSTANTIATE_TEST_SUITE_P(
    References, PreviewSharing,
    ::testing::Values(
        SharingCase{"OneFileForManyEntries", {"icoPath=\"/icons/doc.png\""}, 200, 1},
        SharingCase{"OneFileSpeltByWindowsRules",
                    {"icoPath=\"/icons/doc.png\"", "icoPath=\"\\ICONS\\\\doc.png.\"", "icoPath=\"/Icons/DOC.png\""}, 20, 1},
        SharingCase{"OneResourceSpeltAsQtFindsIt",
                    {"svgPath=\":/a.png\"", "svgPath=\":a.png\"", "svgPath=\"://a.png\"", "svgPath=\":///a.png\"",
                     "svgPath=\":/./a.png\"", "svgPath=\":/b/../a.png\""},
                    20, 1},
        SharingCase{"OneResourceInEveryAttribute", {"icoResPath=\":/a.png\" svgPath=\":a.png\" svg24Path=\"://a.png\""}, 50, 1},
        SharingCase{"AFileAndAResource", {"icoPath=\"/icons/doc.png\" svgPath=\":/a.png\""}, 50, 2},
        SharingCase{"TwoFiles", {"icoPath=\"/icons/doc.png\"", "icoPath=\"/icons/other.png\""}, 50, 2}),
    CaseName());

// Entries the host never reads are listed apart with the reason, at their lines.
struct UnseenCase
{
    const char *name;
    QByteArray content;
    QString tag;
    // Counted from 1 in content, where the line breaks are placed so that the entry meant stands
    // on a different line from the start of the file.
    int line;
    const char *reason;
};

class UnseenEntries : public ::testing::TestWithParam<UnseenCase>
{
};

TEST_P(UnseenEntries, AreNamedWithTheReason)
{
    const UnseenCase &c = GetParam();
    // No folder is given: which entries the host reads follows from the shape of the text alone.
    const CheckResult result = checkConfiguration(c.content, QString());
    // Must stop the test when it fails, since first() below needs an element.
    ASSERT_EQ(result.unseen.size(), 1) << ::testing::PrintToString(result.table);
    EXPECT_EQ(result.unseen.first().tag, c.tag);
    EXPECT_EQ(result.lines.lineOf(result.unseen.first().offset), c.line);
    EXPECT_TRUE(result.unseen.first().reason.contains(QLatin1String(c.reason))) << qPrintable(result.unseen.first().reason);
}

// The host takes the root's first child node for the container, even a comment, and reads entries
// only inside it. So <b> in a second container is lost, a comment in front hides the whole of <t>,
// and an <a> directly under the root is itself taken for the container.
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
    // The owner is the entry's tag, so text between entries, which belongs to none, ends in a bare
    // "@".
    for (const Diagnostic &diagnostic : result.diagnostics)
        owners.append(diagnostic.rule + QLatin1Char('@') + diagnostic.entry);
    // Not sorted, unlike the lists of rules in the other tests: the diagnostics must come in the
    // order of the text.
    EXPECT_EQ(owners, QStringList({QStringLiteral("flag-text@a"), QStringLiteral("entry-child@a"),
                                   QStringLiteral("unknown-attribute@b"), QStringLiteral("text-among-entries@")}));
}

} // namespace
