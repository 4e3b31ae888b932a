// Documents nobody here wrote: the fuzz seeds and libxml2's test documents, laid out as add-on
// folders. Each loads through the four exports without a crash, a hang or a blow-up; and every
// one the limits accept parses to the same document from its decoded text, as the library now
// reads it, as from its bytes, as the library read it before.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

#include "parserlimits.h"
#include "qtprinters.h"
#include "readfile.h"
#include "rezurodizuvezuzozar.h"

using namespace rezurodizuvezuzozar;

namespace {

// The files below folder whose names match the pattern name, in a stable order.
QStringList filesUnder(const QString &folder, const QString &name)
{
    QStringList files;
    QDirIterator it(folder, QStringList(name), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

struct Tally
{
    int accepted = 0;
    int refused = 0;
};

void expectSameDocument(const QString &path, Tally *tally)
{
    const QByteArray bytes = readFile(path);
    QString text;
    if (ParserLimits::check(bytes, &text) != ParserLimits::Verdict::Accepted) {
        ++tally->refused;
        return;
    }
    ++tally->accepted;
    QDomDocument fromBytes;
    QDomDocument fromText;
    const bool bytesParse = fromBytes.setContent(bytes);
    EXPECT_EQ(fromText.setContent(text), bytesParse) << qPrintable(path);
    if (bytesParse) {
        EXPECT_EQ(fromText.toString(), fromBytes.toString()) << qPrintable(path);
    }
}

TEST(Corpus, FuzzSeedsParseAlikeFromTextAndBytes)
{
    const QStringList files = filesUnder(QStringLiteral(REZ_FUZZ_CORPUS_DIR), QStringLiteral("*"));
    ASSERT_FALSE(files.isEmpty());
    Tally tally;
    for (const QString &file : files)
        expectSameDocument(file, &tally);
    EXPECT_GT(tally.accepted, 0);
}

#ifdef REZ_XML_CORPUS_DIR
class XmlCorpus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configs = filesUnder(QStringLiteral(REZ_XML_CORPUS_DIR), QStringLiteral("onlinefileconfig.xml"));
        ASSERT_GT(configs.size(), 1000) << "the corpus was unpacked";
    }

    QStringList configs;
};

TEST_F(XmlCorpus, DocumentsParseAlikeFromTextAndBytes)
{
    Tally tally;
    for (const QString &config : configs)
        expectSameDocument(config, &tally);
    // Most of the corpus is ordinary XML; what is refused are its DTD and entity tests.
    EXPECT_GT(tally.accepted, tally.refused);
    ::testing::Test::RecordProperty("accepted", tally.accepted);
    ::testing::Test::RecordProperty("refused", tally.refused);
}

TEST_F(XmlCorpus, EveryFolderLoadsThroughTheExports)
{
    int withEntries = 0;
    for (const QString &config : configs) {
        const QString folder = QFileInfo(config).dir().absolutePath().chopped(int(qstrlen("/res")));
        InitOnlineFileConfig();
        SetResPath(folder);
        const QMap<QString, VynOnlineFileInfoStruct> first = GetOnlineFileInfo();
        EXPECT_EQ(GetOnlineFileInfo().size(), first.size()) << qPrintable(config);
        UninitOnlineFileConfig();
        withEntries += first.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(withEntries, 0);
}
#endif

} // namespace
