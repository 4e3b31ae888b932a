/*
 * Serves codecs by MIB number from one table, filled on the first lookup and only read afterwards.
 * The name comparison stands apart from that table: QIsciiCodec::create calls it to pick a codec
 * by name.
 */
#include "hostcodecs.h"

#include <QtCore/QHash>
#include <QtCore/QTextCodec>

#include "qt/qbig5codec_p.h"
#include "qt/qeucjpcodec_p.h"
#include "qt/qeuckrcodec_p.h"
#include "qt/qgb18030codec_p.h"
#include "qt/qisciicodec_p.h"
#include "qt/qjiscodec_p.h"
#include "qt/qlatincodec_p.h"
#include "qt/qsimplecodec_p.h"
#include "qt/qsjiscodec_p.h"
#include "qt/qtsciicodec_p.h"

bool qTextCodecNameMatch(const char *n, const char *h)
{
    const auto isLetterOrDigit = [](char c) {
        // Setting bit 0x20 folds capitals onto small letters: 'D' (0x44) becomes 'd' (0x64).
        return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 0x20) : c; };
    for (; *n != '\0'; ++n) {
        if (!isLetterOrDigit(*n))
            continue;
        while (*h != '\0' && !isLetterOrDigit(*h))
            ++h;
        // Running out of h here means n still has a letter or digit unmatched.
        if (*h == '\0' || lower(*n) != lower(*h))
            return false;
        ++h;
    }
    // Trailing punctuation in h is ignored, but a leftover letter or digit is a mismatch:
    // "iscii-dev" does not match "iscii-dev2".
    while (*h != '\0' && !isLetterOrDigit(*h))
        ++h;
    return *h == '\0';
}

namespace rezurodizuvezuzozar::HostCodecs {

namespace {

// Made once, as Qt's own setup makes them. Each registers itself with the running Qt too, which
// owns and deletes it at exit.
QHash<int, QTextCodec *> makeCodecs()
{
    QList<QTextCodec *> made{new QTsciiCodec};
    // The index selects a row of the nine-row table in qisciicodec.cpp and gives MIB numbers -3000
    // to -3008.
    for (int i = 0; i < 9; ++i)
        made.append(new QIsciiCodec(i));
    for (int i = 0; i < QSimpleTextCodec::numSimpleCodecs; ++i)
        made.append(new QSimpleTextCodec(i));
    made << new QGb18030Codec << new QGbkCodec << new QGb2312Codec << new QEucJpCodec << new QJisCodec
         << new QSjisCodec << new QEucKrCodec << new QCP949Codec << new QBig5Codec << new QBig5hkscsCodec
         << new QLatin15Codec << new QLatin1Codec;
    QHash<int, QTextCodec *> byMib;
    for (QTextCodec *codec : made)
        byMib.insert(codec->mibEnum(), codec);
    for (const int unicode : {106, 1013, 1014, 1015, 1017, 1018, 1019})
        byMib.insert(unicode, QTextCodec::codecForMib(unicode));
    return byMib;
}

} // namespace

QTextCodec *codecForMib(int mib)
{
    // Initialised once, even with concurrent first callers, so the codecs are not constructed and
    // registered twice.
    static const QHash<int, QTextCodec *> codecs = makeCodecs();
    return codecs.value(mib);
}

} // namespace rezurodizuvezuzozar::HostCodecs
