#include "encoding.h"

#include <QtCore/QTextCodec>

namespace rezurodizuvezuzozar {

namespace {

constexpr int kUtf8 = 106;

// UTF-16 and UTF-32 in either byte order: "UTF-16", "UTF-16LE", "UTF-32BE"...
QString widthOf(const QTextCodec *codec)
{
    return QString::fromLatin1(codec->name()).left(6).toUpper();
}

// The codec Qt's XML input starts with, by the first bytes as it tests them: UTF-32 with a
// byte-order mark or by the width of "<", then UTF-16 likewise, else UTF-8.
QTextCodec *startingCodec(const QByteArray &bytes)
{
    static const struct { QByteArray start; int mib; } starts[] = {
        {QByteArray("\0\0\xfe\xff", 4), 1017}, {QByteArray("\xff\xfe\0\0", 4), 1017},
        {QByteArray("<\0\0\0", 4), 1019},       {QByteArray("\0\0\0<", 4), 1018},
        {QByteArray("\xfe\xff", 2), 1015},       {QByteArray("\xff\xfe", 2), 1015},
        {QByteArray("<\0", 2), 1014},             {QByteArray("\0<", 2), 1013}};
    for (const auto &start : starts) {
        if (bytes.startsWith(start.start))
            return QTextCodec::codecForMib(start.mib);
    }
    return QTextCodec::codecForMib(kUtf8);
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

} // namespace

QString FileEncoding::name() const
{
    return codec ? QString::fromLatin1(codec->name()) : QString();
}

bool FileEncoding::declarationBreaksText() const
{
    if (!startCodec || !codec || codec->mibEnum() == startCodec->mibEnum())
        return false;
    const bool wide = widthOf(codec).startsWith(QLatin1String("UTF-16")) || widthOf(codec).startsWith(QLatin1String("UTF-32"));
    if (startCodec->mibEnum() == kUtf8)
        return wide;
    return widthOf(codec) != widthOf(startCodec);
}

FileEncoding encodingOf(const QByteArray &bytes)
{
    FileEncoding encoding;
    encoding.startCodec = startingCodec(bytes);
    // The declaration is read in the encoding Qt starts with, from the first characters.
    const QString start = encoding.startCodec->toUnicode(bytes.left(kEncodingWindow));
    encoding.declared = declaredEncoding(start, &encoding.declaredOffset);
    QTextCodec *declared =
        encoding.declared.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.declared.toLatin1());
    encoding.codec = declared ? declared : encoding.startCodec;

    encoding.writingCodec = writingCodecFor(encoding.codec, bytes);

    QTextCodec::ConverterState state;
    encoding.codec->toUnicode(bytes.constData(), bytes.size(), &state);
    encoding.hasInvalidBytes = state.invalidChars > 0;
    return encoding;
}

QTextCodec *writingCodecFor(QTextCodec *codec, const QByteArray &bytes)
{
    const int mib = codec->mibEnum();
    const bool orderFromMark = mib == 1015 || mib == 1017;
    return orderFromMark ? QTextCodec::codecForUtfText(bytes, codec) : codec;
}

QByteArray encodedLike(const QString &text, const QByteArray &saved)
{
    QTextCodec *codec = encodingOf(saved).writingCodec;
    // The codec's own mark would be written in its own byte order: the file's is kept instead.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray body = codec->fromUnicode(text.constData(), text.size(), &state);
    return text.startsWith(QChar(QChar::ByteOrderMark)) ? body : byteOrderMark(saved, codec) + body;
}

// As Qt's XML input finds it: in an opening "<?xml ... >", the first quoted text after the word
// "encoding".
QString declaredEncoding(const QString &text, int *offset)
{
    const int end = text.indexOf(QLatin1Char('>'));
    if (!text.startsWith(QLatin1String("<?xml")) || end < 0)
        return QString();
    int at = text.indexOf(QLatin1String("encoding"));
    if (at < 0 || at >= end)
        return QString();
    while (at < end && text.at(at) != QLatin1Char('\'') && text.at(at) != QLatin1Char('"'))
        ++at;
    if (at == end)
        return QString();
    const int nameStart = at + 1;
    int nameEnd = nameStart;
    while (nameEnd < end && text.at(nameEnd) != QLatin1Char('\'') && text.at(nameEnd) != QLatin1Char('"'))
        ++nameEnd;
    if (offset)
        *offset = nameStart;
    return text.mid(nameStart, nameEnd - nameStart);
}

} // namespace rezurodizuvezuzozar
