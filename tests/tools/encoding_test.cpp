// Unsaved text is checked as the bytes it becomes when saved like the file on disk.
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "casename.h"
#include "encoding.h"
#include "qtprinters.h"

using namespace rezurodizuvezuzozar;

namespace {

struct SavedFileCase
{
    const char *name;
    const char *codec;
    bool byteOrderMark;
    // Goes in front of the XML; empty where the mark or the pattern of the bytes has to tell the
    // encoding.
    const char *declaration;
};

QByteArray saved(const SavedFileCase &c, const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName(c.codec);
    // The state decides the mark: IgnoreHeader suppresses it, and the default flags write it, for
    // UTF-8 as EF BB BF.
    QTextCodec::ConverterState state(c.byteOrderMark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
    return codec->fromUnicode(text.constData(), text.size(), &state);
}

QString configText(const SavedFileCase &c, const QString &value)
{
    // arg() applies to the second literal alone, so the declaration passes through untouched.
    return QString::fromLatin1(c.declaration) + QStringLiteral("<config>\n  <types>\n    <a appType=\"%1\"/>\n  </types>\n</config>\n").arg(value);
}

class SavedFiles : public ::testing::TestWithParam<SavedFileCase>
{
};

// As an editor holds the file: decoded, without its byte-order mark.
TEST_P(SavedFiles, TheEditorsTextIsSavedAsTheFileIs)
{
    const QByteArray bytes = saved(GetParam(), configText(GetParam(), QStringLiteral("caf\u00e9")));
    SavedFileCase unmarked = GetParam();
    unmarked.byteOrderMark = false;
    // Proves that the codec wrote a mark just when the case asks for one; otherwise marked and
    // unmarked cases could test the same bytes.
    ASSERT_EQ(bytes.size() > saved(unmarked, configText(GetParam(), QStringLiteral("caf\u00e9"))).size(),
              GetParam().byteOrderMark);
    EXPECT_EQ(encodedLike(configText(GetParam(), QStringLiteral("caf\u00e9")), bytes), bytes);
    // The new text must follow the encoding of the old bytes. Its accented letters exist in
    // ISO-8859-1 too, as E9 and E0, so each case can hold them.
    const QString edited = configText(GetParam(), QStringLiteral("d\u00e9j\u00e0"));
    EXPECT_EQ(encodedLike(edited, bytes), saved(GetParam(), edited));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SavedFiles,
    ::testing::Values(SavedFileCase{"Utf8", "UTF-8", false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
                      SavedFileCase{"Utf8WithByteOrderMark", "UTF-8", true, ""},
                      SavedFileCase{"Utf16LittleEndian", "UTF-16LE", false, ""},
                      SavedFileCase{"Utf16BigEndianWithByteOrderMark", "UTF-16BE", true, ""},
                      SavedFileCase{"Utf16LittleEndianWithByteOrderMark", "UTF-16LE", true, ""},
                      SavedFileCase{"Utf32LittleEndianWithByteOrderMark", "UTF-32LE", true, ""},
                      SavedFileCase{"Latin1Declared", "ISO-8859-1", false,
                                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"}),
    CaseName());

TEST(SavedFiles, ANewFileIsUtf8)
{
    // Empty bytes give no encoding to follow: U+00E9 becomes C3 A9, with no mark in front.
    EXPECT_EQ(encodedLike(QStringLiteral("<a b=\"\u00e9\"/>"), QByteArray()), QByteArray("<a b=\"\xc3\xa9\"/>"));
}

TEST(SavedFiles, TextWithAByteOrderMarkOfItsOwnGetsNoSecond)
{
    // Adding the file's mark without looking at the text would write EF BB BF twice.
    const QByteArray bytes("\xef\xbb\xbf<a/>");
    EXPECT_EQ(encodedLike(QChar(QChar::ByteOrderMark) + QStringLiteral("<a/>"), bytes), bytes);
}

} // namespace
