// The checker, its fixes and the preview over XML nobody here wrote: libxml2's test documents,
// laid out as add-on folders. The checker reads every one as the library does; a fix never
// breaks a document that parsed; no page holds markup the document brought.
#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "checker.h"
#include "encoding.h"
#include "fixes.h"
#include "parserlimits.h"
#include "preview.h"
#include "librarytable.h"
#include "qtprinters.h"
#include "readfile.h"
#include "rezurodizuvezuzozar.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

namespace {

QStringList corpusConfigs()
{
    QStringList files;
    QDirIterator it(QStringLiteral(REZ_XML_CORPUS_DIR), {QStringLiteral("onlinefileconfig.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator promises no order; sorting makes failures come out in the same order on each
    // run.
    files.sort();
    return files;
}

// Takes a path such as /c/one/res/onlinefileconfig.xml to /c/one: dir() drops the file name,
// chopped() the four characters of "/res". The parent folder must be named res, since four
// characters are cut whatever they are.
QString addonFolderOf(const QString &config)
{
    return QFileInfo(config).dir().absolutePath().chopped(int(qstrlen("/res")));
}

bool notWellFormed(const CheckResult &result)
{
    for (const Diagnostic &diagnostic : result.diagnostics) {
        // A refused file counts as unparsed too, so a fix that turned a parsed document into a
        // refused one fails the test below.
        if (diagnostic.rule == QLatin1String("not-well-formed") || diagnostic.rule == QLatin1String("refused-file"))
            return true;
    }
    return false;
}

class CheckerOnCorpus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configs = corpusConfigs();
        // A fatal failure in SetUp keeps the test body from running. Without it an empty corpus
        // would let the page test, which has no count of its own, pass with zero rounds.
        ASSERT_GT(configs.size(), 1000) << "the corpus was unpacked";
    }

    QStringList configs;
};

TEST_F(CheckerOnCorpus, ReadsTheTableTheLibraryReads)
{
    int withEntries = 0;
    for (const QString &config : qAsConst(configs)) {
        const QString folder = addonFolderOf(config);
        const CheckResult result = checkConfiguration(readFile(config), folder);
        // Each document gets its own round of init, path, read and shutdown. The path must be set
        // before the read, which takes no argument to name the folder.
        InitOnlineFileConfig();
        SetResPath(folder);
        const OnlineFileTable library = GetOnlineFileInfo();
        UninitOnlineFileConfig();
        EXPECT_EQ(asJson(result.table), asJson(library)) << qPrintable(config);
        // The host sees no entries exactly when the checker says so with an error.
        const bool saysError = std::any_of(result.diagnostics.cbegin(), result.diagnostics.cend(),
                                           [](const Diagnostic &d) { return d.severity == Diagnostic::Error; });
        EXPECT_EQ(saysError, library.isEmpty()) << qPrintable(config);
        withEntries += library.isEmpty() ? 0 : 1;
    }
    // Two empty tables are equal too, so agreement alone proves little; this floor makes sure that
    // over 100 documents gave entries to compare.
    EXPECT_GT(withEntries, 100);
}

TEST_F(CheckerOnCorpus, FixesKeepEveryDocumentThatParsed)
{
    int edited = 0;
    for (const QString &config : qAsConst(configs)) {
        const QByteArray content = readFile(config);
        const CheckResult before = checkConfiguration(content, addonFolderOf(config));
        const FixedFile fixed = applyFixes(content, before);
        if (fixed.applied.isEmpty()) {
            EXPECT_EQ(fixed.content, content) << qPrintable(config);
            continue;
        }
        ++edited;
        const CheckResult after = checkConfiguration(fixed.content, addonFolderOf(config));
        // Only documents that parsed before are held to this: a fix to an ill-formed one may leave
        // other faults that still stop it.
        if (!notWellFormed(before)) {
            EXPECT_FALSE(notWellFormed(after)) << qPrintable(config);
        }
        // The total may grow by one diagnostic for each applied fix: with 3 before and 2 fixes, up
        // to 5 pass.
        EXPECT_LE(after.diagnostics.size(), before.diagnostics.size() + fixed.applied.size()) << qPrintable(config);
    }
    EXPECT_GT(edited, 0) << "the corpus holds documents with a plain fix";
    ::testing::Test::RecordProperty("edited", edited);
}

TEST_F(CheckerOnCorpus, PagesHoldNoMarkupFromTheDocuments)
{
    for (const QString &config : qAsConst(configs)) {
        const QString folder = addonFolderOf(config);
        const PreviewSource source{folder, config, folder, checkConfiguration(readFile(config), folder),
                                   QStringLiteral("0"), nullptr};
        const QString page = QString::fromUtf8(previewPage(source));
        EXPECT_FALSE(page.contains(QLatin1String("<script"), Qt::CaseInsensitive)) << qPrintable(config);
        // One article per table entry: an element of that name let through from the document would
        // raise the count, a lost entry would lower it.
        EXPECT_EQ(page.count(QLatin1String("<article ")), source.result.table.size()) << qPrintable(config);
        EXPECT_TRUE(page.endsWith(QLatin1String("</html>\n"))) << qPrintable(config);
    }
}

} // namespace

namespace {

QString withoutMark(const QString &text)
{
    return text.startsWith(QChar(QChar::ByteOrderMark)) ? text.mid(1) : text;
}

// The one answer to a file's encoding, which the check, --fix and preview use, is the one the
// library's reading gives: decoding with it gives the library's text.
TEST(EncodingOnCorpus, IsTheOneTheLibraryReadsWith)
{
    int compared = 0;
    for (const QString &config : corpusConfigs()) {
        const QByteArray bytes = readFile(config);
        // A file of exactly the limit is still compared; larger ones are skipped and left out of
        // the count.
        if (bytes.size() > ParserLimits::kMaxFileSize)
            continue;
        const FileEncoding encoding = encodingOf(bytes);
        ASSERT_NE(encoding.codec, nullptr) << qPrintable(config);
        // The mark is taken off both sides, so a decoder that keeps it and one that drops it still
        // agree.
        EXPECT_EQ(withoutMark(encoding.codec->toUnicode(bytes)), withoutMark(ParserLimits::decode(bytes)))
            << qPrintable(config) << " read as " << encoding.codec->name().constData();
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

} // namespace
