#include "encoding.h"

#include <algorithm>
#include <memory>

#include <QtCore/QTextCodec>

namespace rezurodizuvezuzozar {

namespace {

constexpr int kUtf8 = 106;
constexpr int kUtf16 = 1015;
constexpr int kUtf32 = 1017;
// What QXmlInputSource::fetchData reads at a time.
constexpr int kChunkSize = 1024;
// How far the input looks for the end of the declaration before it gives up.
constexpr int kDeclarationReach = 255;

// UTF-16 and UTF-32 in either byte order: "UTF-16", "UTF-16LE", "UTF-32BE"...
QString widthOf(const QTextCodec *codec)
{
    return QString::fromLatin1(codec->name()).left(6).toUpper();
}

// The codec Qt's XML input starts with, by the first bytes as it tests them: UTF-32 with a
// byte-order mark or by the width of "<", then UTF-16 likewise, else UTF-8.
int startingMib(const QByteArray &bytes)
{
    static const struct { QByteArray start; int mib; } starts[] = {
        {QByteArray("\0\0\xfe\xff", 4), kUtf32}, {QByteArray("\xff\xfe\0\0", 4), kUtf32},
        {QByteArray("<\0\0\0", 4), 1019},        {QByteArray("\0\0\0<", 4), 1018},
        {QByteArray("\xfe\xff", 2), kUtf16},     {QByteArray("\xff\xfe", 2), kUtf16},
        {QByteArray("<\0", 2), 1014},             {QByteArray("\0<", 2), 1013}};
    for (const auto &start : starts) {
        if (bytes.startsWith(start.start))
            return start.mib;
    }
    return kUtf8;
}

// The byte-order mark saved starts with, as codec reads it; empty when it has none.
QByteArray byteOrderMark(const QByteArray &saved, QTextCodec *codec)
{
    static const QByteArray marks[] = {QByteArray("\xff\xfe\0\0", 4), QByteArray("\0\0\xfe\xff", 4),
                                       QByteArray("\xef\xbb\xbf"), QByteArray("\xff\xfe"), QByteArray("\xfe\xff")};
    for (const QByteArray &mark : marks) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        if (saved.startsWith(mark) && codec->toUnicode(mark.constData(), mark.size(), &state) == QString(QChar(QChar::ByteOrderMark)))
            return mark;
    }
    return QByteArray();
}

// A decoder of the host's: a codec and the state it carries from one chunk to the next.
class Decoder
{
public:
    explicit Decoder(const HostQt::Codec *codec) : m_host(codec), m_codec(HostQt::textCodec(*codec)) {}
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    QString toUnicode(const QByteArray &bytes)
    {
        return m_codec->toUnicode(bytes.constData(), bytes.size(), &m_state);
    }
    const HostQt::Codec *host() const { return m_host; }
    QTextCodec *codec() const { return m_codec; }
    // Whether bytes since the last forget() were invalid: those decoded for the text only.
    bool failed() const { return m_state.invalidChars > m_forgotten; }
    void forget() { m_forgotten = m_state.invalidChars; }

private:
    const HostQt::Codec *m_host;
    QTextCodec *m_codec;
    QTextCodec::ConverterState m_state;
    int m_forgotten = 0;
};

// The Windows code pages that extend an encoding the host has, where an editor on Windows
// saves characters the narrower one lacks.
const HostQt::Codec *windowsExtension(const HostQt::Codec &codec)
{
    static const struct { int declared; int extension; } extensions[] = {
        {38, -949},    // EUC-KR: windows-949
        {2025, 113},   // GB2312: GBK
    };
    for (const auto &extension : extensions) {
        if (extension.declared == codec.mib)
            return HostQt::codecForMib(extension.extension);
    }
    return nullptr;
}

// Whether bytes are valid UTF-8, and hold more than ASCII.
bool isUtf8(const QByteArray &bytes, bool *beyondAscii)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(kUtf8)->toUnicode(bytes.constData(), bytes.size(), &state);
    *beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return c & 0x80; });
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// What the author meant where the host misreads the bytes, when the bytes tell.
void findMeant(const QByteArray &bytes, FileEncoding *encoding)
{
    if (encoding->isUnicode() || !encoding->hostCodec || encoding->startCodec->mibEnum() != kUtf8)
        return;
    bool beyondAscii = false;
    const bool utf8 = isUtf8(bytes, &beyondAscii);
    if (utf8 && (beyondAscii || encoding->readByMachine())) {
        encoding->meantEncoding = QStringLiteral("UTF-8");
        // Without the mark, which the converted file does without.
        encoding->meantText = QString::fromUtf8(bytes);
        if (encoding->meantText.startsWith(QChar(QChar::ByteOrderMark)))
            encoding->meantText.remove(0, 1);
        return;
    }
    const HostQt::Codec *extension = windowsExtension(*encoding->hostCodec);
    if (!encoding->hasInvalidBytes || !extension)
        return;
    QTextCodec::ConverterState state;
    const QString text = HostQt::textCodec(*extension)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0) {
        encoding->meantEncoding = QString::fromLatin1(extension->name);
        encoding->meantText = text;
    }
}

} // namespace

QString FileEncoding::name() const
{
    return hostCodec ? QString::fromLatin1(hostCodec->name) : QString();
}

bool FileEncoding::declarationBreaksText() const
{
    const auto isWide = [](const QTextCodec *c) { return widthOf(c).startsWith(QLatin1String("UTF-")) && c->mibEnum() != kUtf8; };
    return startCodec && codec && codec->mibEnum() != startCodec->mibEnum() && (isWide(codec) || isWide(startCodec))
        && widthOf(codec) != widthOf(startCodec);
}

bool FileEncoding::readByMachine() const
{
    return hostCodec && HostQt::readsByMachine(*hostCodec);
}

bool FileEncoding::isUnicode() const
{
    return hostCodec && isUnicodeMib(hostCodec->mib);
}

bool isUnicodeMib(int mib)
{
    static const int unicodeMibs[] = {kUtf8, 1013, 1014, kUtf16, kUtf32, 1018, 1019};
    return std::find(std::begin(unicodeMibs), std::end(unicodeMibs), mib) != std::end(unicodeMibs);
}

// QXmlInputSource::fetchData and fromRawData as QDomDocument reads a device through them, with
// the host's codecs: chunk by chunk, each decoded by a decoder that keeps its state; the
// declaration looked for in what the first decoder made of the chunks so far; on a switch, the
// new decoder primed with the earlier chunks, whose text stays as the first one read it. A
// chunk that decodes to nothing ends the text, as it ends the reader's input.
HostReading readAsHost(const QByteArray &bytes)
{
    HostReading reading;
    FileEncoding &encoding = reading.encoding;
    const HostQt::Codec *start = HostQt::codecForMib(startingMib(bytes.left(4)));
    auto decoder = std::make_unique<Decoder>(start);
    bool lookingForDeclaration = true;
    QByteArray declarationBytes;
    QString declarationText;
    bool failed = false;
    reading.text.reserve(bytes.size());
    for (int at = 0; at < bytes.size(); at += kChunkSize) {
        const QByteArray chunk = QByteArray::fromRawData(bytes.constData() + at, std::min(kChunkSize, bytes.size() - at));
        // Qt compares the declared codec with UTF-8 on any chunk but the first.
        const int startedWith = at == 0 ? start->mib : kUtf8;
        const bool failedBefore = decoder->failed();
        QString input = decoder->toUnicode(chunk);
        if (lookingForDeclaration) {
            declarationText += input;
            bool needMoreText = false;
            int offset = -1;
            const QString declared = declaredEncoding(declarationText, &offset, &needMoreText);
            const HostQt::Codec *named = declared.isEmpty() ? nullptr : HostQt::codecForName(declared);
            if (!declared.isEmpty()) {
                encoding.declared = declared;
                encoding.declaredOffset = offset;
            }
            if (named && named->mib != startedWith) {
                failed = failed || failedBefore;
                decoder = std::make_unique<Decoder>(named);
                decoder->toUnicode(declarationBytes);
                decoder->forget();
                input = decoder->toUnicode(chunk);
            }
            declarationBytes += chunk;
            lookingForDeclaration = needMoreText;
        }
        if (input.isEmpty())
            break;
        reading.text += input;
    }
    encoding.startCodec = HostQt::textCodec(*start);
    encoding.codec = decoder->codec();
    encoding.hostCodec = decoder->host();
    // Qt's multi-byte codecs put U+FFFD for a byte they cannot map without always counting it.
    encoding.hasInvalidBytes = failed || decoder->failed()
        || (!isUnicodeMib(encoding.hostCodec->mib) && reading.text.contains(QChar(QChar::ReplacementCharacter)));
    encoding.writingCodec = writingCodecFor(encoding.codec, bytes);
    findMeant(bytes, &encoding);
    return reading;
}

FileEncoding encodingOf(const QByteArray &bytes)
{
    return readAsHost(bytes).encoding;
}

QByteArray savedAsDeclared(const QString &text)
{
    const HostQt::Codec *declared = HostQt::codecForName(declaredEncoding(text));
    QTextCodec *codec = declared ? HostQt::textCodec(*declared) : QTextCodec::codecForMib(kUtf8);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->fromUnicode(text.constData(), text.size(), &state);
}

QString convertedToUtf8(const FileEncoding &encoding)
{
    if (encoding.meantText.isEmpty())
        return QString();
    QString converted = encoding.meantText;
    int offset = -1;
    const QString declared = declaredEncoding(converted, &offset);
    if (declared.isEmpty())
        return QString();
    converted.replace(offset, declared.size(), QStringLiteral("UTF-8"));
    // The table is the text's: the same text, the same table.
    return readAsHost(savedAsDeclared(converted)).text == converted ? converted : QString();
}

QTextCodec *writingCodecFor(QTextCodec *codec, const QByteArray &bytes)
{
    const int mib = codec->mibEnum();
    const bool orderFromMark = mib == kUtf16 || mib == kUtf32;
    return orderFromMark ? QTextCodec::codecForUtfText(bytes, codec) : codec;
}

QByteArray encodedLike(const QString &text, const QByteArray &saved)
{
    return encodedLike(text, encodingOf(saved.left(kEncodingWindow)), saved);
}

QByteArray encodedLike(const QString &text, const FileEncoding &savedEncoding, const QByteArray &saved)
{
    QTextCodec *codec = savedEncoding.writingCodec ? savedEncoding.writingCodec : QTextCodec::codecForMib(kUtf8);
    // The codec's own mark would be written in its own byte order: the file's is kept instead.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray body = codec->fromUnicode(text.constData(), text.size(), &state);
    return text.startsWith(QChar(QChar::ByteOrderMark)) ? body : byteOrderMark(saved, codec) + body;
}

// As Qt's XML input finds it: when the text opens with "<?xml", in it up to the first ">", the
// first quoted text after the word "encoding".
QString declaredEncoding(const QString &text, int *offset, bool *needMoreText)
{
    if (needMoreText)
        *needMoreText = false;
    const int length = text.size();
    if (length > 0 && !text.startsWith(QLatin1String("<?xml").left(std::min(length, 5))))
        return QString();
    const int end = text.indexOf(QLatin1Char('>'));
    if (end < 0) {
        if (needMoreText)
            *needMoreText = length < kDeclarationReach;
        return QString();
    }
    int at = text.indexOf(QLatin1String("encoding"));
    if (at < 0 || at >= end)
        return QString();
    const auto isQuote = [](QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); };
    while (at < end && !isQuote(text.at(at)))
        ++at;
    if (at == end)
        return QString();
    const int nameStart = at + 1;
    int nameEnd = nameStart;
    while (nameEnd < end && !isQuote(text.at(nameEnd)))
        ++nameEnd;
    if (offset)
        *offset = nameStart;
    return text.mid(nameStart, nameEnd - nameStart);
}

} // namespace rezurodizuvezuzozar
