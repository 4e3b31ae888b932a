/*
 * Answers questions about the host's Qt (its version, features, codecs and image formats) from a
 * text description embedded in the program. The text is parsed at the first question and kept, and
 * the public functions read that one table. Codec lookups by name or MIB return pointers into it,
 * and textCodec() turns such an entry into a working decoder. On Windows, Qt itself resolves names
 * and supplies decoders; elsewhere HostCodecs and the listed names take its place.
 */
#include "windowscodecs.h"

#include <QtCore/QHash>
#include <QtCore/QTextCodec>

#ifndef _WIN32
#  include "hostcodecs.h"
#endif

namespace rezurodizuvezuzozar::HostQt {

// hostqt.txt, as the build embeds it.
extern const char kDescription[];

namespace {

struct Description
{
    QString version;
    QHash<QByteArray, int> features;
    QVector<Codec> codecs;
    QList<QByteArray> imageFormats;
};

// One fact a line, its fields apart by tabs: "qt", "feature", "codec" or "image" first.
Description parse(const QByteArray &text)
{
    Description description;
    for (const QByteArray &line : text.split('\n')) {
        // split() gives at least one field even for a blank line, so first() is valid. Lines of an
        // unknown kind or with the wrong number of fields are passed over.
        const QList<QByteArray> fields = line.split('\t');
        const QByteArray &kind = fields.first();
        if (kind == "qt" && fields.size() == 2) {
            description.version = QString::fromLatin1(fields.at(1));
        } else if (kind == "feature" && fields.size() == 3) {
            description.features.insert(fields.at(1), fields.at(2).toInt());
        } else if (kind == "codec" && fields.size() >= 3) {
            // Fields after the third are aliases: "codec", "106", "UTF-8" gives MIB 106 with no
            // alias.
            description.codecs.append({fields.at(1).toInt(), fields.at(2), fields.mid(3)});
        } else if (kind == "image" && fields.size() == 2) {
            description.imageFormats.append(fields.at(1));
        }
    }
    return description;
}

const Description &description()
{
    // The static is built once and not changed afterwards, so references and pointers handed out
    // from it stay valid while the program runs.
    static const Description parsed = parse(QByteArray(kDescription));
    return parsed;
}

#ifndef _WIN32
bool codecHasName(const Codec &codec, const char *asked)
{
    if (qTextCodecNameMatch(codec.name.constData(), asked))
        return true;
    for (const QByteArray &alias : codec.aliases) {
        if (qTextCodecNameMatch(alias.constData(), asked))
            return true;
    }
    return false;
}
#endif

} // namespace

QString version()
{
    return description().version;
}

int feature(const char *name)
{
    // A feature that is not listed gives 0, the same as one listed with 0.
    return description().features.value(QByteArray(name));
}

const QVector<Codec> &codecs()
{
    return description().codecs;
}

QStringList codecNames()
{
    QStringList names;
    for (const Codec &codec : codecs()) {
        names.append(QString::fromLatin1(codec.name));
        for (const QByteArray &alias : codec.aliases)
            names.append(QString::fromLatin1(alias));
    }
    return names;
}

// Returns null for an unknown name; the entry belongs to the shared table and must not be deleted.
const Codec *codecForName(const QByteArray &name)
{
#ifdef _WIN32
    // The host's own Qt: its answer is the rule.
    const QTextCodec *codec = QTextCodec::codecForName(name);
    // Goes through the MIB to reach the description's entry, so a codec Qt knows but the
    // description lacks also gives null.
    return codec ? codecForMib(codec->mibEnum()) : nullptr;
#else
    // QTextCodec reads the name as a C string.
    if (name.isEmpty())
        return nullptr;
    // The first match wins, so the order of the description's lines decides between codecs that
    // share a name.
    for (const Codec &codec : codecs()) {
        if (codecHasName(codec, name.constData()))
            return &codec;
    }
    return nullptr;
#endif
}

const Codec *codecForName(const QString &name)
{
    // As the XML input hands the declared name on: in Latin-1, "?" for any other character.
    return codecForName(name.toLatin1());
}

const Codec *codecForMib(int mib)
{
    for (const Codec &codec : codecs()) {
        if (codec.mib == mib)
            return &codec;
    }
    return nullptr;
}

bool readsByMachine(const Codec &codec)
{
    return codec.mib == 0;
}

QTextCodec *textCodec(const Codec &codec)
{
#ifdef _WIN32
    return QTextCodec::codecForMib(codec.mib);
#else
    // An entry with MIB 0 follows the machine's code page, which has no counterpart here, so
    // windows-1252 stands in for it.
    constexpr int kWindows1252 = 2252;
    return HostCodecs::codecForMib(readsByMachine(codec) ? kWindows1252 : codec.mib);
#endif
}

bool decompressesZstd()
{
    return feature("zstd") > 0;
}

QStringList bundleCompressions()
{
    QStringList algorithms{QStringLiteral("zlib")};
    if (decompressesZstd())
        algorithms.append(QStringLiteral("zstd"));
    return algorithms;
}

const QList<QByteArray> &imageFormats()
{
    return description().imageFormats;
}

bool drawsImageFormat(const QByteArray &format)
{
    // Only the asked format is lowered, so "PNG" finds an entry "png"; the description has to list
    // its formats in lower case.
    return imageFormats().contains(format.toLower());
}

} // namespace rezurodizuvezuzozar::HostQt
