// The host's encodings, held against the host's own Qt: what the tool knows of its codecs, and
// the table the library makes of a file in each encoding, on any machine. Every expectation here
// was printed by the Windows build under Wine (HostEncodingTables.DISABLED_PrintTheLibrarysTables), and
// the Windows run asserts that the library there still gives it; off Windows the check must
// give the same tables, though the Qt it runs on decodes otherwise.
#include <algorithm>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextCodec>

#include <gtest/gtest.h>

#include "casename.h"
#include "checker.h"
#include "fixes.h"
#include "librarytable.h"
#include "testaddon.h"
#include "windowscodecs.h"

#ifndef _WIN32
#  include "hostcodecs.h"
#endif

using namespace rezurodizuvezuzozar;

namespace {

// Off Windows the codecs built into the tool stand for the host's: each is the one the
// description names, under the names and aliases the host's Qt gives it.
#ifndef _WIN32
TEST(HostQtDescription, NamesQtsOwnCodecsBuiltIn)
{
    // Stops the test when the list is too short, since the loop below would pass on an empty list
    // without comparing anything. It is a lower bound, so a longer list does not break it.
    ASSERT_GE(HostQt::codecs().size(), 60) << "every codec of a Qt built without ICU";
    for (const HostQt::Codec &codec : HostQt::codecs()) {
        // An entry for which readsByMachine holds is passed over before the lookup, so nothing is
        // asked of a built-in codec for it. It still counts towards the 60 above.
        if (HostQt::readsByMachine(codec))
            continue;
        // The lookup goes by MIB number, the numeric identifier of a character set, and not by
        // name. That leaves the name and the aliases as independent facts for the two comparisons
        // below; a lookup by name would make the first of them nearly true by itself.
        const QTextCodec *builtIn = HostCodecs::codecForMib(codec.mib);
        // Fatal, because the next two lines dereference the pointer. The price is that the first
        // codec not found ends the test and the entries after it are not compared in that run.
        ASSERT_NE(builtIn, nullptr) << codec.name.constData();
        EXPECT_EQ(builtIn->name(), codec.name);
        // Both expectations are non-fatal, so one run reports the differences of each codec it
        // reaches. The aliases are compared as lists, element by element: the same aliases in
        // another order fail too.
        EXPECT_EQ(builtIn->aliases(), codec.aliases) << codec.name.constData();
    }
}
#endif

// Stands outside the platform guard, so it runs on Windows as well as elsewhere. The values are
// exact facts about one build of Qt: moving the host to another Qt, or building it with other
// options, means changing them together with the description they test.
TEST(HostQtDescription, HasNoIcuNorZstd)
{
    EXPECT_EQ(HostQt::version(), QStringLiteral("5.15.8"));
    // Minus one is how Qt's own QT_FEATURE_ macros write a feature that is switched off, with 1
    // for one that is on. The test therefore wants -1 and would reject a plain 0.
    EXPECT_EQ(HostQt::feature("icu"), -1);
    EXPECT_FALSE(HostQt::decompressesZstd());
    // The whole list is compared, so a second compression fails this line just as an empty list
    // would.
    EXPECT_EQ(HostQt::bundleCompressions(), QStringList{QStringLiteral("zlib")});
    EXPECT_TRUE(HostQt::drawsImageFormat("PNG"));
    EXPECT_TRUE(HostQt::drawsImageFormat("ico"));
    // The formats are asked for in capitals (PNG) and in small letters (ico, jpeg). As ico is
    // accepted in small letters, the refusal of jpeg is meant to tell of the format and not of the
    // spelling.
    EXPECT_FALSE(HostQt::drawsImageFormat("jpeg")) << "the project's Qt builds no JPEG plugin";
}

// Which codec the host's Qt picks for a declared name, as that Qt answers (on Windows the
// answer is its own; elsewhere the tool's copy of its rule).
struct NameCase
{
    // GoogleTest accepts only letters, digits and underscores in the name of a parameterized test,
    // and no name twice in a suite. Hence a label such as Iso8859WithSpace beside the spelling it
    // stands for, ISO 8859-1, which could not be a test name itself.
    const char *name;
    QByteArray asked;
    QByteArray found;  // empty: none
};

// Empty on purpose: the cases share no state, and the class only ties the suite's name to its
// parameter type.
class HostCodecNames : public ::testing::TestWithParam<NameCase>
{
};

// Looks up one spelling and compares the name of the codec found. For instance utf8 has to lead to
// the codec named UTF-8, and x-sjis to none at all. The comparison uses the codec's canonical
// name, so a spelling that reaches the right codec through an alias passes as well.
TEST_P(HostCodecNames, AreFoundByTheHostsRule)
{
    const HostQt::Codec *codec = HostQt::codecForName(GetParam().asked);
    // No codec becomes an empty array, which equals the empty expectation of the cases that should
    // find nothing, so one comparison serves both outcomes. If a codec turns up where none is
    // expected, the failure message shows its name.
    EXPECT_EQ(codec ? codec->name : QByteArray(), GetParam().found);
}

// Together the cases outline the rule. Letter case and punctuation do not count: utf8, UTF_8 and
// "UTF-8;" all reach UTF-8, while "--" and the empty name, with no letter or digit to go by, reach
// nothing. Aliases count, so CP936 gives GBK and CP949 gives windows-949, but a related name is
// not guessed: x-sjis finds nothing although shift-jis finds Shift_JIS. UTF-7 finds nothing
// either, which is why the UTF-7 rows further down cannot be saved by a codec.
INSTANTIATE_TEST_SUITE_P(
    Names, HostCodecNames,
    ::testing::Values(NameCase{"Canonical", "UTF-8", "UTF-8"}, NameCase{"AnyCaseNoPunctuation", "utf8", "UTF-8"},
                      NameCase{"OtherPunctuation", "UTF_8", "UTF-8"}, NameCase{"Alias", "latin1", "ISO-8859-1"},
                      NameCase{"LatinWithDash", "Latin-1", "ISO-8859-1"}, NameCase{"Iso8859WithSpace", "ISO 8859-1", "ISO-8859-1"},
                      NameCase{"EucKrIsNotRenamed", "EUC-KR", "EUC-KR"}, NameCase{"Cp949", "CP949", "windows-949"},
                      NameCase{"ShiftJis", "shift-jis", "Shift_JIS"}, NameCase{"Sjis", "x-sjis", QByteArray()},
                      NameCase{"Gbk", "gbk", "GBK"}, NameCase{"Cp936", "CP936", "GBK"},
                      NameCase{"Big5Hkscs", "big5hkscs", "Big5-HKSCS"}, NameCase{"Iso2022Jp", "iso-2022-jp", "ISO-2022-JP"},
                      NameCase{"Utf7", "UTF-7", QByteArray()}, NameCase{"Ascii", "US-ASCII", QByteArray()},
                      NameCase{"System", "system", "System"}, NameCase{"Unknown", "x-no-such-encoding", QByteArray()},
                      NameCase{"OnlyPunctuation", "--", QByteArray()}, NameCase{"Empty", "", QByteArray()},
                      NameCase{"TrailingPunctuation", "UTF-8;", "UTF-8"}),
    CaseName());

// Only InIt needs the host to have a codec for the declared name. AsUtf8 leaves the declaration as
// it is, so the file says one encoding and holds another. AsWritten takes the value's bytes from
// the row and ignores the text in meant.
enum class Saved { InIt, AsUtf8, AsWritten };

// A file in one encoding: the value an author meant, declared as declared, saved in the declared
// encoding by the host's own codec, or as UTF-8, or as written.
struct EncodingRow
{
    // Serves as the test's name and as the first column that the printing test writes, so a
    // printed line can be matched with its row.
    const char *name;
    // Goes into the XML declaration and, for InIt, also into the search for the codec. A name the
    // host does not know, such as x-no-such-encoding, is allowed only with the other two ways of
    // saving.
    const char *declared;
    // UTF-16 text ended by a zero, because it is read without a length. A first character U+FEFF
    // is taken as the file's byte-order mark and not as part of the value, but only by InIt; the
    // rows with such a mark all use InIt.
    const char16_t *meant;
    Saved saved;
    // Compared as text, byte for byte, so the order of the members and the absence of blanks
    // matter. The octal \042 is the double quote. The value "[]" means that the host gets no entry
    // at all from the file, which is a result to be matched like the others.
    const char *table;  // the host's table, in compactTable's form, as the library gave it under Wine
    // Read only for AsWritten. The default lets the other rows leave it out; it stands last so
    // that they can stop after the table.
    QByteArray written = QByteArray();
};

// Puts the value in two places, as appType and inside extraParam, where title and kind are
// separated by a semicolon, so a row tests both a plain attribute and a divided one. The second
// element is pure ASCII: whether it is still in the table shows if a misread value spoiled only
// itself or the whole file.
QString configText(const EncodingRow &row, const QString &value)
{
    // Both arguments are given to one arg call, which fills the places in a single pass, so a
    // percent sign in the value cannot be taken for another place; %2 occurs twice and both are
    // filled. The value goes in without XML escaping. A sample must therefore hold no double
    // quote, ampersand or less-than sign, and no semicolon, which would split extraParam.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<config>\n  <types>\n"
                          "    <doc suffix=\"doc\" appType=\"%2\" extraParam=\"title=%2;kind=doc\"/>\n"
                          "    <sheet suffix=\"sheet\" appType=\"sheet\"/>\n  </types>\n</config>\n")
        .arg(QLatin1String(row.declared), value);
}

// Builds the bytes of a row's file. The result is empty in one case only, when a row is to be
// saved by a codec the host does not have, and SetUp relies on that to tell the row cannot be
// tested. The tests and the printing test both take their bytes from here, so printed tables
// belong to the same files that are checked.
QByteArray savedBytes(const EncodingRow &row)
{
    const QString meant = QString::fromUtf16(row.meant);
    // Two of the ways return from inside the switch. InIt leaves it and goes on to the codec
    // below, the only path on which a mark in the sample is moved to the front of the file.
    switch (row.saved) {
    case Saved::AsUtf8:
        return configText(row, meant).toUtf8();
    case Saved::AsWritten: {
        // A placeholder is put through the text functions and then replaced in the finished bytes,
        // so the row's bytes reach the file without any conversion, even where they are valid in
        // no encoding. Both occurrences are replaced, in appType and in title. The word must not
        // appear elsewhere in the configuration or in the declared name. toLatin1 loses nothing
        // here, as all the text around the value is ASCII.
        const QByteArray marker = "VALUE";
        return configText(row, QString::fromLatin1(marker)).toLatin1().replace(marker, row.written);
    }
    case Saved::InIt:
        break;
    }
    // The byte-order mark, if any, is the sample's first character, in the codec's own order.
    const QString text = meant.startsWith(QChar(QChar::ByteOrderMark))
        ? QChar(QChar::ByteOrderMark) + configText(row, meant.mid(1))
        : configText(row, meant);
    // At this point a mark has moved from the value to the front of the text. For kUnicodeMarked
    // the file starts with U+FEFF and then the XML declaration, and the value starts at U+00D6;
    // left where it was, the mark would stand inside both attributes.
    const HostQt::Codec *codec = HostQt::codecForName(QByteArray(row.declared));
    // An empty result instead of a null dereference on the next lines; the fixture turns it into a
    // failure with a message of its own.
    if (!codec)
        return QByteArray();
    // With IgnoreHeader Qt writes no byte-order mark of its own. The mark is then in the file
    // exactly when the row has one: Utf16LE is saved without, Utf16WithMark with a single one.
    // Without the flag the marked rows could get a second mark and the unmarked ones a first.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return HostQt::textCodec(*codec)->fromUnicode(text.constData(), text.size(), &state);
}

// The table in a line: each entry's members that are not the default record's.
QByteArray compactTable(const OnlineFileTable &table)
{
    // The defaults are made by sending a default record through the same tableAsJson as the real
    // table, so both sides of the comparison are written in the same way and a new member of the
    // record needs no change here. The key given is just a filler, since the loop below leaves the
    // tag member out of the comparison.
    const QJsonObject defaults = tableAsJson({{QStringLiteral("tag"), VynOnlineFileInfoStruct()}}).first().toObject();
    QJsonArray entries;
    for (const QJsonValue &value : tableAsJson(table)) {
        // Works on a copy. The inner loop walks the defaults and removes from the entry, so
        // removing a member does not disturb the iterator in use.
        QJsonObject entry = value.toObject();
        for (auto member = defaults.constBegin(); member != defaults.constEnd(); ++member) {
            // A member equal to its default is dropped, so its absence from an expected line is
            // itself an assertion: the value is the default one. The tag is kept in any case, even
            // for an element that happened to have the filler's name, because it tells which
            // element the entry belongs to.
            if (member.key() != QLatin1String("tag") && entry.value(member.key()) == member.value())
                entry.remove(member.key());
        }
        entries.append(entry);
    }
    // Compact output has no line breaks or blanks between members, and QJsonObject keeps its keys
    // sorted, which gives the steady order appType, extraParam, suffix, tag seen in the rows.
    // Characters outside ASCII come out as UTF-8. An empty table gives "[]".
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

// GoogleTest makes a new fixture object for each row, so each row has an add-on of its own and no
// configuration is carried from one to the next.
class HostEncodings : public ::testing::TestWithParam<EncodingRow>
{
protected:
    void SetUp() override
    {
        m_bytes = savedBytes(GetParam());
        // A fatal failure in SetUp keeps GoogleTest from running the test body. Without it a row
        // whose codec is not there would go on with an empty file, and a row that expects "[]"
        // could pass for the wrong reason.
        ASSERT_FALSE(m_bytes.isEmpty()) << "the host has no codec for the row's bytes";
        // Written before the test body, because the library is given only the folder and not the
        // bytes.
        m_addon.writeConfig(m_bytes);
    }

    TestAddon m_addon;
    // Kept beside the add-on so that the check, which takes the bytes, and the library, which
    // reads the folder, work on the same content.
    QByteArray m_bytes;
};

// The check's table has to equal the row on each platform; on Windows the library's table is held
// against the same row. When only one of the two expectations fails there, it shows whether the
// check or the recorded table has drifted from the library.
TEST_P(HostEncodings, GiveTheHostsTable)
{
    const CheckResult result = checkConfiguration(m_bytes, m_addon.folder());
    // The expected C string is wrapped in a QByteArray so that contents and not pointers are
    // compared. Only the table counts here: diagnostics for the same file neither fail nor satisfy
    // this test.
    EXPECT_EQ(compactTable(result.table), QByteArray(GetParam().table));
#ifdef _WIN32
    EXPECT_EQ(compactTable(libraryTable(m_addon.folder())), QByteArray(GetParam().table)) << "the library under Wine";
#endif
}

// The samples are written with escapes, so they do not depend on the encoding in which this source
// is saved or compiled. Each is chosen so that the encodings it is saved in have all its
// characters; a character the codec lacks would already be lost in saving and the row would no
// longer test reading.
const char16_t kLatin1[] = u"\u00d6ffnen caf\u00e9";
// The euro sign and the oe ligature are in ISO-8859-15 and in windows-1252 but not in ISO-8859-1.
// The two encodings put them at different bytes, so one sample gives two different files that must
// lead to the same table.
const char16_t kLatin9[] = u"\u00d6ffnen \u20ac \u0153";
// Shared by ISO-8859-2 and windows-1250, which agree on some of these letters and differ on
// others, such as U+017A. A mix-up of the two would show in the table.
const char16_t kCentral[] = u"\u0141\u00f3d\u017a \u017b\u00f3\u0142\u0107";
const char16_t kMaltese[] = u"\u0126ar\u0121a";
const char16_t kBaltic4[] = u"\u0122irts \u0136\u012bla";
// Used with ISO-8859-5, windows-1251 and KOI8-R, which place the Cyrillic letters quite
// differently. The rows saved in the encoding share one expected table, while the rows saved as
// UTF-8 have three different ones.
const char16_t kCyrillic[] = u"\u041e\u0442\u043a\u0440\u044b\u0442\u044c";
// Has U+0456 and U+0491, which KOI8-U has and KOI8-R does not, so that a KOI8-U file read as
// KOI8-R would give another table.
const char16_t kUkrainian[] = u"\u0412\u0456\u0434\u043a\u0440\u0438\u0442\u0438 \u0491";
const char16_t kArabic[] = u"\u0641\u062a\u062d";
// The accented capital U+0386 has one byte in ISO-8859-7 and another in windows-1253, while the
// small letters after it have the same byte in both. It is the character that tells the two apart.
const char16_t kGreek[] = u"\u0386\u03bd\u03bf\u03b9\u03b3\u03bc\u03b1";
const char16_t kHebrew[] = u"\u05e4\u05ea\u05d7";
// The three letters after the space stand where ISO-8859-1 has Icelandic ones, so a reader that
// falls back to Latin-1 is caught, which the first word alone would not do.
const char16_t kTurkish[] = u"A\u00e7 \u015f\u011f\u0131";
const char16_t kNordic[] = u"\u014a\u0167 \u014b";
const char16_t kThai[] = u"\u0e40\u0e1b\u0e34\u0e14";
const char16_t kBaltic13[] = u"Atv\u0113rt \u0105";
const char16_t kCeltic[] = u"\u0174\u0177 \u1e03";
// These are the letters with a comma below, U+0219 and U+021B, and not the similar ones with a
// cedilla. ISO-8859-16 has the former; changing them for the look-alikes would change what is
// saved.
const char16_t kRomanian[] = u"Deschide \u0219\u021b";
// Windows-1258 writes many Vietnamese vowels as a base letter and a combining mark. These letters
// each have a single byte, so saving and reading give back the same characters without any
// composing.
const char16_t kVietnamese[] = u"\u0110 \u01a1\u01b0";
// Four characters of three UTF-8 bytes each, 12 bytes in all. A decoder that reads pairs makes six
// characters of them and ends exactly before the closing quote, which is how GbkAsUtf8 still
// yields a table. A sample with an odd number of bytes could behave quite differently.
const char16_t kChinese[] = u"\u6253\u5f00\u6587\u4ef6";
const char16_t kTraditional[] = u"\u958b\u555f\u6a94\u6848";
// Seven characters, 21 bytes in UTF-8. Under Shift_JIS and EUC-JP these bytes cost the whole file,
// and the rows expect no entries, while under ISO-2022-JP the elements survive with an unreadable
// value.
const char16_t kJapanese[] = u"\u30d5\u30a1\u30a4\u30eb\u3092\u958b\u304f";
const char16_t kKorean[] = u"\ud30c\uc77c \uc5f4\uae30";
// Covers each length a character can have in UTF-8, from one byte to four. The last character lies
// beyond the BMP and takes two units of this array, so surrogate pairs are tested in the UTF-16
// rows as well.
const char16_t kUnicode[] = u"\u00d6ffnen \u6253\u5f00 \U0001f4c4";
// The same text as kUnicode with a mark in front. The mark must not reach the table: Utf8 and
// Utf8WithMark expect the same line, as do Utf16BE and Utf16BEWithMark.
const char16_t kUnicodeMarked[] = u"\ufeff\u00d6ffnen \u6253\u5f00 \U0001f4c4";

// The tables record what the host does, not what it ought to do. Most encodings come in pairs:
// saved in the declared encoding the value comes back, saved as UTF-8 it comes back misread or the
// file yields nothing. Even a proper save can lose something: Gb18030 expects a last character
// three bytes long where Utf8 has four for the same sample. The UTF-32 rows all expect no entries.
// When the host's Qt changes, take new tables from the printing test below instead of editing them
// by hand.
const EncodingRow kRows[] = {
        EncodingRow{"Utf8", "UTF-8", kUnicode, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf8WithMark", "UTF-8", kUnicodeMarked, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf16WithMark", "UTF-16", kUnicodeMarked, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf16AsUtf8", "UTF-16", kUnicode, Saved::AsUtf8, "[]"},
        EncodingRow{"Utf16LE", "UTF-16LE", kUnicode, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf16BE", "UTF-16BE", kUnicode, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf16BEWithMark", "UTF-16BE", kUnicodeMarked, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \360\237\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf32WithMark", "UTF-32", kUnicodeMarked, Saved::InIt, "[]"},
        EncodingRow{"Utf32AsUtf8", "UTF-32", kUnicode, Saved::AsUtf8, "[]"},
        EncodingRow{"Utf32LE", "UTF-32LE", kUnicode, Saved::InIt, "[]"},
        EncodingRow{"Utf32BE", "UTF-32BE", kUnicode, Saved::InIt, "[]"},
        EncodingRow{"Iso8859_1", "ISO-8859-1", kLatin1, Saved::InIt, "[{\042appType\042:\042\303\226ffnen caf\303\251\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen caf\303\251\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_1AsUtf8", "ISO-8859-1", kLatin1, Saved::AsUtf8, "[{\042appType\042:\042\303\203\302\226ffnen caf\303\203\302\251\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\203\302\226ffnen caf\303\203\302\251\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_2", "ISO-8859-2", kCentral, Saved::InIt, "[{\042appType\042:\042\305\201\303\263d\305\272 \305\273\303\263\305\202\304\207\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\305\201\303\263d\305\272 \305\273\303\263\305\202\304\207\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_2AsUtf8", "ISO-8859-2", kCentral, Saved::AsUtf8, "[{\042appType\042:\042\304\271\302\201\304\202\305\202d\304\271\305\237 \304\271\305\245\304\202\305\202\304\271\302\202\303\204\302\207\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\304\271\302\201\304\202\305\202d\304\271\305\237 \304\271\305\245\304\202\305\202\304\271\302\202\303\204\302\207\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_3", "ISO-8859-3", kMaltese, Saved::InIt, "[{\042appType\042:\042\304\246ar\304\241a\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\304\246ar\304\241a\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_3AsUtf8", "ISO-8859-3", kMaltese, Saved::AsUtf8, "[{\042appType\042:\042\303\204\304\244ar\303\204\304\246a\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\204\304\244ar\303\204\304\246a\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_4", "ISO-8859-4", kBaltic4, Saved::InIt, "[{\042appType\042:\042\304\242irts \304\266\304\253la\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\304\242irts \304\266\304\253la\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_4AsUtf8", "ISO-8859-4", kBaltic4, Saved::AsUtf8, "[{\042appType\042:\042\303\204\304\270irts \303\204\304\274\303\204\304\242la\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\204\304\270irts \303\204\304\274\303\204\304\242la\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_5", "ISO-8859-5", kCyrillic, Saved::InIt, "[{\042appType\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_5AsUtf8", "ISO-8859-5", kCyrillic, Saved::AsUtf8, "[{\042appType\042:\042\320\260\302\236\320\261\302\202\320\260\320\232\320\261\302\200\320\261\302\213\320\261\302\202\320\261\302\214\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\260\302\236\320\261\302\202\320\260\320\232\320\261\302\200\320\261\302\213\320\261\302\202\320\261\302\214\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_6", "ISO-8859-6", kArabic, Saved::InIt, "[{\042appType\042:\042\331\201\330\252\330\255\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\331\201\330\252\330\255\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_6AsUtf8", "ISO-8859-6", kArabic, Saved::AsUtf8, "[{\042appType\042:\042\330\271\302\201\330\270\357\277\275\330\270\302\255\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\330\271\302\201\330\270\357\277\275\330\270\302\255\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_7", "ISO-8859-7", kGreek, Saved::InIt, "[{\042appType\042:\042\316\206\316\275\316\277\316\271\316\263\316\274\316\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\316\206\316\275\316\277\316\271\316\263\316\274\316\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_7AsUtf8", "ISO-8859-7", kGreek, Saved::AsUtf8, "[{\042appType\042:\042\316\236\302\206\316\236\302\275\316\236\316\217\316\236\316\211\316\236\302\263\316\236\316\214\316\236\302\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\316\236\302\206\316\236\302\275\316\236\316\217\316\236\316\211\316\236\302\263\316\236\316\214\316\236\302\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_8", "ISO-8859-8", kHebrew, Saved::InIt, "[{\042appType\042:\042\327\244\327\252\327\227\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\327\244\327\252\327\227\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_8AsUtf8", "ISO-8859-8", kHebrew, Saved::AsUtf8, "[{\042appType\042:\042\357\277\275\302\244\357\277\275\303\227\357\277\275\302\227\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\302\244\357\277\275\303\227\357\277\275\302\227\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_9", "ISO-8859-9", kTurkish, Saved::InIt, "[{\042appType\042:\042A\303\247 \305\237\304\237\304\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042A\303\247 \305\237\304\237\304\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_9AsUtf8", "ISO-8859-9", kTurkish, Saved::AsUtf8, "[{\042appType\042:\042A\303\203\302\247 \303\205\302\237\303\204\302\237\303\204\302\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042A\303\203\302\247 \303\205\302\237\303\204\302\237\303\204\302\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_10", "ISO-8859-10", kNordic, Saved::InIt, "[{\042appType\042:\042\305\212\305\247 \305\213\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\305\212\305\247 \305\213\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_10AsUtf8", "ISO-8859-10", kNordic, Saved::AsUtf8, "[{\042appType\042:\042\303\205\302\212\303\205\302\247 \303\205\302\213\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\205\302\212\303\205\302\247 \303\205\302\213\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_11", "ISO-8859-11", kThai, Saved::InIt, "[{\042appType\042:\042\340\271\200\340\270\233\340\270\264\340\270\224\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\340\271\200\340\270\233\340\270\264\340\270\224\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_11AsUtf8", "ISO-8859-11", kThai, Saved::AsUtf8, "[{\042appType\042:\042\340\271\200\340\270\231\342\202\254\340\271\200\340\270\230\357\277\275\340\271\200\340\270\230\340\270\224\340\271\200\340\270\230\342\200\235\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\340\271\200\340\270\231\342\202\254\340\271\200\340\270\230\357\277\275\340\271\200\340\270\230\340\270\224\340\271\200\340\270\230\342\200\235\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_13", "ISO-8859-13", kBaltic13, Saved::InIt, "[{\042appType\042:\042Atv\304\223rt \304\205\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Atv\304\223rt \304\205\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_13AsUtf8", "ISO-8859-13", kBaltic13, Saved::AsUtf8, "[{\042appType\042:\042Atv\303\204\302\223rt \303\204\302\205\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Atv\303\204\302\223rt \303\204\302\205\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_14", "ISO-8859-14", kCeltic, Saved::InIt, "[{\042appType\042:\042\305\264\305\267 \341\270\203\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\305\264\305\267 \341\270\203\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_14AsUtf8", "ISO-8859-14", kCeltic, Saved::AsUtf8, "[{\042appType\042:\042\303\205\341\271\200\303\205\341\271\226 \303\241\341\272\201\302\203\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\205\341\271\200\303\205\341\271\226 \303\241\341\272\201\302\203\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_15", "ISO-8859-15", kLatin9, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \342\202\254 \305\223\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \342\202\254 \305\223\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_15AsUtf8", "ISO-8859-15", kLatin9, Saved::AsUtf8, "[{\042appType\042:\042\303\203\302\226ffnen \303\242\302\202\302\254 \303\205\302\223\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\203\302\226ffnen \303\242\302\202\302\254 \303\205\302\223\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_16", "ISO-8859-16", kRomanian, Saved::InIt, "[{\042appType\042:\042Deschide \310\231\310\233\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Deschide \310\231\310\233\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso8859_16AsUtf8", "ISO-8859-16", kRomanian, Saved::AsUtf8, "[{\042appType\042:\042Deschide \303\210\302\231\303\210\302\233\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Deschide \303\210\302\231\303\210\302\233\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1250", "windows-1250", kCentral, Saved::InIt, "[{\042appType\042:\042\305\201\303\263d\305\272 \305\273\303\263\305\202\304\207\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\305\201\303\263d\305\272 \305\273\303\263\305\202\304\207\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1250AsUtf8", "windows-1250", kCentral, Saved::AsUtf8, "[{\042appType\042:\042\304\271\357\277\275\304\202\305\202d\304\271\305\237 \304\271\302\273\304\202\305\202\304\271\342\200\232\303\204\342\200\241\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\304\271\357\277\275\304\202\305\202d\304\271\305\237 \304\271\302\273\304\202\305\202\304\271\342\200\232\303\204\342\200\241\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1251", "windows-1251", kCyrillic, Saved::InIt, "[{\042appType\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1251AsUtf8", "windows-1251", kCyrillic, Saved::AsUtf8, "[{\042appType\042:\042\320\240\321\233\320\241\342\200\232\320\240\321\224\320\241\320\202\320\241\342\200\271\320\241\342\200\232\320\241\320\212\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\240\321\233\320\241\342\200\232\320\240\321\224\320\241\320\202\320\241\342\200\271\320\241\342\200\232\320\241\320\212\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1252", "windows-1252", kLatin9, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \342\202\254 \305\223\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \342\202\254 \305\223\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1252AsUtf8", "windows-1252", kLatin9, Saved::AsUtf8, "[{\042appType\042:\042\303\203\342\200\223ffnen \303\242\342\200\232\302\254 \303\205\342\200\234\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\203\342\200\223ffnen \303\242\342\200\232\302\254 \303\205\342\200\234\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1252Undefined", "windows-1252", kLatin1, Saved::AsWritten, "[{\042appType\042:\042\357\277\275\357\277\275\357\277\275\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\357\277\275\357\277\275\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "\x81\x8d\x90"},
        EncodingRow{"Windows1253", "windows-1253", kGreek, Saved::InIt, "[{\042appType\042:\042\316\206\316\275\316\277\316\271\316\263\316\274\316\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\316\206\316\275\316\277\316\271\316\263\316\274\316\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1253AsUtf8", "windows-1253", kGreek, Saved::AsUtf8, "[{\042appType\042:\042\316\236\342\200\240\316\236\302\275\316\236\316\217\316\236\316\211\316\236\302\263\316\236\316\214\316\236\302\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\316\236\342\200\240\316\236\302\275\316\236\316\217\316\236\316\211\316\236\302\263\316\236\316\214\316\236\302\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1254", "windows-1254", kTurkish, Saved::InIt, "[{\042appType\042:\042A\303\247 \305\237\304\237\304\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042A\303\247 \305\237\304\237\304\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1254AsUtf8", "windows-1254", kTurkish, Saved::AsUtf8, "[{\042appType\042:\042A\303\203\302\247 \303\205\305\270\303\204\305\270\303\204\302\261\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042A\303\203\302\247 \303\205\305\270\303\204\305\270\303\204\302\261\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1255", "windows-1255", kHebrew, Saved::InIt, "[{\042appType\042:\042\327\244\327\252\327\227\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\327\244\327\252\327\227\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1255AsUtf8", "windows-1255", kHebrew, Saved::AsUtf8, "[{\042appType\042:\042\327\263\342\202\252\327\263\303\227\327\263\342\200\224\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\327\263\342\202\252\327\263\303\227\327\263\342\200\224\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1256", "windows-1256", kArabic, Saved::InIt, "[{\042appType\042:\042\331\201\330\252\330\255\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\331\201\330\252\330\255\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1256AsUtf8", "windows-1256", kArabic, Saved::AsUtf8, "[{\042appType\042:\042\330\270\331\276\330\267\332\276\330\267\302\255\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\330\270\331\276\330\267\332\276\330\267\302\255\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1257", "windows-1257", kBaltic13, Saved::InIt, "[{\042appType\042:\042Atv\304\223rt \304\205\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Atv\304\223rt \304\205\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1257AsUtf8", "windows-1257", kBaltic13, Saved::AsUtf8, "[{\042appType\042:\042Atv\303\204\342\200\234rt \303\204\342\200\246\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042Atv\303\204\342\200\234rt \303\204\342\200\246\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1258", "windows-1258", kVietnamese, Saved::InIt, "[{\042appType\042:\042\304\220 \306\241\306\260\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\304\220 \306\241\306\260\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Windows1258AsUtf8", "windows-1258", kVietnamese, Saved::AsUtf8, "[{\042appType\042:\042\303\204\357\277\275 \303\206\302\241\303\206\302\260\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\204\357\277\275 \303\206\302\241\303\206\302\260\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Koi8R", "KOI8-R", kCyrillic, Saved::InIt, "[{\042appType\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\236\321\202\320\272\321\200\321\213\321\202\321\214\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Koi8RAsUtf8", "KOI8-R", kCyrillic, Saved::AsUtf8, "[{\042appType\042:\042\320\277\302\267\321\217\342\224\214\320\277\342\225\250\321\217\342\224\200\321\217\342\226\200\321\217\342\224\214\321\217\342\226\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\277\302\267\321\217\342\224\214\320\277\342\225\250\321\217\342\224\200\321\217\342\226\200\321\217\342\224\214\321\217\342\226\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Koi8U", "KOI8-U", kUkrainian, Saved::InIt, "[{\042appType\042:\042\320\222\321\226\320\264\320\272\321\200\320\270\321\202\320\270 \322\221\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\222\321\226\320\264\320\272\321\200\320\270\321\202\320\270 \322\221\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Koi8UAsUtf8", "KOI8-U", kUkrainian, Saved::AsUtf8, "[{\042appType\042:\042\320\277\342\226\223\321\217\342\210\232\320\277\320\204\320\277\342\225\250\321\217\342\224\200\320\277\342\225\246\321\217\342\224\214\320\277\342\225\246 \321\200\342\226\222\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\320\277\342\226\223\321\217\342\210\232\320\277\320\204\320\277\342\225\250\321\217\342\224\200\320\277\342\225\246\321\217\342\224\214\320\277\342\225\246 \321\200\342\226\222\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Gbk", "GBK", kChinese, Saved::InIt, "[{\042appType\042:\042\346\211\223\345\274\200\346\226\207\344\273\266\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\346\211\223\345\274\200\346\226\207\344\273\266\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"GbkAsUtf8", "GBK", kChinese, Saved::AsUtf8, "[{\042appType\042:\042\351\216\265\346\222\263\347\264\221\351\217\202\345\233\246\346\254\242\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\351\216\265\346\222\263\347\264\221\351\217\202\345\233\246\346\254\242\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Gb18030", "GB18030", kUnicode, Saved::InIt, "[{\042appType\042:\042\303\226ffnen \346\211\223\345\274\200 \357\223\204\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen \346\211\223\345\274\200 \357\223\204\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Gb18030AsUtf8", "GB18030", kChinese, Saved::AsUtf8, "[{\042appType\042:\042\351\216\265\346\222\263\347\264\221\351\217\202\345\233\246\346\254\242\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\351\216\265\346\222\263\347\264\221\351\217\202\345\233\246\346\254\242\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Gb2312", "GB2312", kChinese, Saved::InIt, "[{\042appType\042:\042\346\211\223\345\274\200\346\226\207\344\273\266\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\346\211\223\345\274\200\346\226\207\344\273\266\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Gb2312AsUtf8", "GB2312", kChinese, Saved::AsUtf8, "[]"},
        EncodingRow{"Big5", "Big5", kTraditional, Saved::InIt, "[{\042appType\042:\042\351\226\213\345\225\237\346\252\224\346\241\210\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\351\226\213\345\225\237\346\252\224\346\241\210\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Big5AsUtf8", "Big5", kTraditional, Saved::AsUtf8, "[{\042appType\042:\042\357\277\275\357\225\235\357\277\275\347\221\274\356\235\203\357\277\275\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\357\225\235\357\277\275\347\221\274\356\235\203\357\277\275\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Big5Hkscs", "Big5-HKSCS", kTraditional, Saved::InIt, "[{\042appType\042:\042\351\226\213\345\225\237\346\252\224\346\241\210\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\351\226\213\345\225\237\346\252\224\346\241\210\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Big5HkscsAsUtf8", "Big5-HKSCS", kTraditional, Saved::AsUtf8, "[{\042appType\042:\042\357\277\275\350\247\201\357\277\275\347\221\274\345\250\215\357\277\275\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\350\247\201\357\277\275\347\221\274\345\250\215\357\277\275\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"ShiftJis", "Shift_JIS", kJapanese, Saved::InIt, "[{\042appType\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"ShiftJisAsUtf8", "Shift_JIS", kJapanese, Saved::AsUtf8, "[]"},
        // Circled digits and roman numerals as a Windows editor saves them (code page 932).
        EncodingRow{"ShiftJisWindowsOnly", "Shift_JIS", kJapanese, Saved::AsWritten, "[{\042appType\042:\042\357\277\275\357\277\275\343\200\234\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\357\277\275\343\200\234\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "\x87\x40\x87\x54\x81\x60"},
        // Characters only the Windows code page that extends the declared encoding has, which ICU reads.
        EncodingRow{"EucKrWindowsOnly", "EUC-KR", kKorean, Saved::AsWritten, "[{\042appType\042:\042\357\277\275c\353\260\251\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275c\353\260\251\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "\x8c\x63\xb9\xe6"},
        EncodingRow{"Gb2312GbkOnly", "GB2312", kChinese, Saved::AsWritten, "[]", "\xb4\xf2\x88\xd2"},
        EncodingRow{"Big5HkscsOnly", "Big5", kTraditional, Saved::AsWritten, "[{\042appType\042:\042\351\226\213\356\263\220\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\351\226\213\356\263\220\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "\xb6\x7d\x9d\xee"},
        EncodingRow{"EucJp", "EUC-JP", kJapanese, Saved::InIt, "[{\042appType\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"EucJpAsUtf8", "EUC-JP", kJapanese, Saved::AsUtf8, "[]"},
        EncodingRow{"Iso2022Jp", "ISO-2022-JP", kJapanese, Saved::InIt, "[{\042appType\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\217\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Iso2022JpAsUtf8", "ISO-2022-JP", kJapanese, Saved::AsUtf8, "[{\042appType\042:\042\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\275\241\357\277\275\357\277\275\357\275\244\357\277\275\357\277\275\357\275\253\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\275\241\357\277\275\357\277\275\357\275\244\357\277\275\357\277\275\357\275\253\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"EucKr", "EUC-KR", kKorean, Saved::InIt, "[{\042appType\042:\042\355\214\214\354\235\274 \354\227\264\352\270\260\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\355\214\214\354\235\274 \354\227\264\352\270\260\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"EucKrAsUtf8", "EUC-KR", kKorean, Saved::AsUtf8, "[{\042appType\042:\042\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\353\213\277\353\246\260\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\357\277\275\357\277\275\357\277\275\357\277\275\357\277\275\353\213\277\353\246\260\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"Utf7", "UTF-7", kLatin1, Saved::AsWritten, "[{\042appType\042:\042caf+AOk-\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042caf+AOk-\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "caf+AOk-"},
        EncodingRow{"Utf7AsUtf8", "UTF-7", kLatin1, Saved::AsUtf8, "[{\042appType\042:\042\303\226ffnen caf\303\251\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen caf\303\251\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"},
        EncodingRow{"UnknownAsLatin1", "x-no-such-encoding", kLatin1, Saved::AsWritten, "[{\042appType\042:\042caf\357\277\275\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042caf\357\277\275\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]", "caf\xe9"},
        EncodingRow{"UnknownAsUtf8", "x-no-such-encoding", kLatin1, Saved::AsUtf8, "[{\042appType\042:\042\303\226ffnen caf\303\251\042,\042extraParam\042:{\042kind\042:\042doc\042,\042title\042:\042\303\226ffnen caf\303\251\042},\042suffix\042:\042doc\042,\042tag\042:\042doc\042},{\042appType\042:\042sheet\042,\042suffix\042:\042sheet\042,\042tag\042:\042sheet\042}]"}};

// Takes the whole array, so a row added above becomes a test without any change here. CaseName()
// is the name generator.
INSTANTIATE_TEST_SUITE_P(Rows, HostEncodings, ::testing::ValuesIn(kRows), CaseName());

// Prints each row's table as the library gives it here: run on Windows, it is what the rows hold.
TEST(HostEncodingTables, DISABLED_PrintTheLibrarysTables)
{
    // The DISABLED_ prefix keeps this out of normal runs; GoogleTest runs it with
    // --gtest_also_run_disabled_tests. It asserts nothing and only prints, asking the library and
    // not the check, so that the expectations do not come from the code they test.
    for (const EncodingRow &row : kRows) {
        // A new add-on for each row, as the fixture does it, so the library cannot see the
        // configuration of the row before.
        const TestAddon addon;
        addon.writeConfig(savedBytes(row));
        QByteArray escaped;
        for (const char c : compactTable(libraryTable(addon.folder()))) {
            // Where char is signed, a byte such as 0xC3 is negative: it would fail the comparison
            // with 0x80 and would not give the number wanted. As an unsigned char it is 195, which
            // is written as 303 in octal.
            const auto byte = static_cast<unsigned char>(c);
            // Escapes what cannot stand as it is in a plain C++ literal: bytes outside ASCII, the
            // quote and the backslash. The padding to three digits matters, because an octal
            // escape takes at most three. The quote is 42 in octal, and written as \042 it cannot
            // swallow a digit that follows; a hexadecimal escape has no such limit.
            if (byte >= 0x80 || c == '"' || c == '\\')
                escaped += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
            else
                escaped += c;
        }
        // The name, a tab and a quoted literal: the part after the tab can be pasted as a row's
        // table.
        std::printf("%s\t\"%s\"\n", row.name, escaped.constData());
    }
}


// Unlike configText, this joins bytes and never goes through QString, so the value can be in any
// encoding or in none. The value is not escaped and is placed once, in the file's only element.
// The first line has the exact form that the conversion test looks for at the end.
QByteArray docOf(const char *encoding, const QByteArray &appType)
{
    // Wrapping the encoding's name in a QByteArray is what makes the first plus a concatenation;
    // two plain C strings cannot be added.
    return "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) + "\"?>\n<config>\n  <types>\n"
        "    <doc suffix=\"doc\" appType=\"" + appType + "\"/>\n  </types>\n</config>\n";
}

// Characters only code page 932 has, under a Shift_JIS declaration: the host's Qt reads U+FFFD,
// which the Qt with ICU would not; no fix, since the host has no codec that reads them.
TEST(HostDecoding, TellsWindowsOnlyShiftJisCharacters)
{
    // No add-on folder is given, since the test is only about decoding. The value is one two-byte
    // character; its second byte, 0x40, is an ASCII character when read alone.
    const CheckResult result = checkConfiguration(docOf("Shift_JIS", "\x87\x40"), QString());
    QStringList rules;
    // Gathers the rules in the order reported and, for each diagnostic, makes sure that no fix is
    // offered, naming the rule if there is one.
    for (const Diagnostic &diagnostic : result.diagnostics) {
        rules.append(diagnostic.rule);
        EXPECT_FALSE(diagnostic.fix.isValid()) << qPrintable(diagnostic.rule);
    }
    // The full list is compared, order included. A further diagnostic for this file fails the
    // test, and so does reporting the two the other way round.
    EXPECT_EQ(rules, (QStringList{QStringLiteral("garbled-value"), QStringLiteral("invalid-bytes")}));
    // One replacement character and no more: the host takes the two bytes as a unit. If it gave up
    // only the first byte, an "@" would follow. The row ShiftJisWindowsOnly shows the same, with
    // one replacement for each of its first two pairs.
    EXPECT_EQ(result.table.value(QStringLiteral("doc")).appType, QString(QChar(QChar::ReplacementCharacter)));
}

// Files the host misreads whose bytes tell what was meant: the check says so, and its fixes
// leave a file the host reads as meant, here and, on Windows, through the library itself.
struct ConversionCase
{
    const char *name;
    // The whole file as bytes, made by docOf, since the point of these cases is that the bytes do
    // not agree with the declaration.
    QByteArray config;
    // The rule whose fix is under test. Others may be reported for the same file at the start, but
    // none may be left at the end.
    const char *rule;
    const char16_t *meant;  // <doc>'s appType
};


// Has no setup of its own: the test makes its add-on itself and writes to it only on Windows,
// after the fixes.
class Conversions : public ::testing::TestWithParam<ConversionCase>
{
};

// First the expected diagnostic has to be there with a fix to UTF-8. Then fixes are applied and
// the file is checked again, until nothing more is applied. Last, the file must be declared as
// UTF-8, be free of diagnostics and give the value the author meant.
TEST_P(Conversions, LeaveTheMeantTable)
{
    const ConversionCase &c = GetParam();
    const TestAddon addon;
    // A copy, because each round replaces it with the fixed content while the case itself stays
    // constant.
    QByteArray content = c.config;
    CheckResult result = checkConfiguration(content, addon.folder());
    // Searches by rule and not by position, so that other diagnostics may come before it. The
    // iterator points into result and holds only until result is assigned again in the loop; it
    // must not be used after that.
    const auto firing = std::find_if(result.diagnostics.cbegin(), result.diagnostics.cend(),
                                     [&](const Diagnostic &d) { return d.rule == QLatin1String(c.rule); });
    // Fatal, as the lines below dereference the iterator. The message shows the first diagnostic
    // there is instead; value(0) gives an empty one when the list is empty, where indexing would
    // go out of range.
    ASSERT_NE(firing, result.diagnostics.cend()) << ::testing::PrintToString(result.diagnostics.value(0).message);
    ASSERT_TRUE(firing->fix.isValid());
    // The replacement is only the encoding's name, to stand in the declaration. Whether the
    // value's bytes agree with the new name is left to the checks after the loop.
    EXPECT_EQ(firing->fix.replacement, QStringLiteral("UTF-8"));
    // A fix may make way for another diagnostic, hence more than one round. The limit keeps fixes
    // that undo each other from looping for ever; if three rounds are not enough, the expectations
    // below fail on what is left.
    for (int round = 0; round < 3; ++round) {
        const FixedFile fixed = applyFixes(content, result);
        // A refusal and an empty list of applied fixes are different outcomes: the first is a
        // failure here, the second is the normal end of the loop.
        ASSERT_TRUE(fixed.refusal.isEmpty()) << qPrintable(fixed.refusal);
        if (fixed.applied.isEmpty())
            break;
        content = fixed.content;
        // The next round needs the result for the new content. The old result describes the bytes
        // before the fix, and its places would no longer match them.
        result = checkConfiguration(content, addon.folder());
    }
    // Tests the very first bytes, so a byte-order mark put in front of the declaration would fail
    // as well as a wrong encoding name.
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << content.constData();
    // Stricter than asking whether the case's own rule is gone: a fix that trades one diagnostic
    // for another does not pass.
    EXPECT_TRUE(result.diagnostics.isEmpty()) << qPrintable(result.diagnostics.value(0).message);
    // A file can be well formed and free of diagnostics and still hold the wrong characters, so
    // the value itself is compared with what was meant.
    EXPECT_EQ(result.table.value(QStringLiteral("doc")).appType, QString::fromUtf16(c.meant));
#ifdef _WIN32
    // The rounds above work in memory; only now are the fixed bytes written, for the library to
    // read from the folder.
    addon.writeConfig(content);
    EXPECT_EQ(libraryTable(addon.folder()).value(QStringLiteral("doc")).appType, QString::fromUtf16(c.meant));
#endif
}

// In the first two cases the bytes belong to a Windows code page that extends the declared
// encoding, so the value has to be converted as well as the declaration. In the others the value
// is UTF-8 already and only the declared name is wrong. The first two use the same bytes as the
// rows EucKrWindowsOnly and Gb2312GbkOnly, which show what the host makes of them unfixed: a
// garbled value in one, no table at all in the other, which is why the rule there is
// not-well-formed.
INSTANTIATE_TEST_SUITE_P(
    Files, Conversions,
    ::testing::Values(
        ConversionCase{"EucKrSavedAsWindows949", docOf("EUC-KR", "\x8c\x63\xb9\xe6"), "windows-code-page", u"\ub620\ubc29"},
        // GB2312's decoder takes the closing quote into the character.
        ConversionCase{"Gb2312SavedAsGbk", docOf("GB2312", "\xb4\xf2\x88\xd2"), "not-well-formed", u"\u6253\u5803"},
        ConversionCase{"Utf8UnderGbk", docOf("GBK", "\xe6\x89\x93\xe5\xbc\x80"), "saved-as-utf8", u"\u6253\u5f00"},
        ConversionCase{"Utf8UnderLatin1", docOf("ISO-8859-1", "caf\xc3\xa9"), "saved-as-utf8", u"caf\u00e9"},
        ConversionCase{"Utf8UnderShiftJis", docOf("Shift_JIS", "\xe9\x96\x8b\xe3\x81\x8f"), "saved-as-utf8",
                       u"\u958b\u304f"},
        ConversionCase{"Utf8UnderSystem", docOf("System", "caf\xc3\xa9"), "system-encoding", u"caf\u00e9"}),
    CaseName());

} // namespace
