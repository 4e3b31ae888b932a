// The encoding Qt's XML input reads a configuration file in, decided once: the check, its
// fixes and the preview all take this answer. Qt starts from the byte-order mark, else from the
// width of the first character "<" (UTF-32 or UTF-16), else UTF-8, and then switches to the
// encoding the XML declaration names when it knows that one and it is another.
#ifndef REZ_TOOLS_CHECK_ENCODING_H
#define REZ_TOOLS_CHECK_ENCODING_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextCodec;

namespace rezurodizuvezuzozar {

struct FileEncoding
{
    QTextCodec *codec = nullptr;      // the one the text is read with, in the end
    QTextCodec *startCodec = nullptr; // the one Qt starts with, before the declaration
    QString declared;                 // the name the declaration gives, as written; or empty
    int declaredOffset = -1;          // where that name starts, in the text startCodec reads
    bool hasInvalidBytes = false;     // some bytes are not valid in codec
    // The codec that writes text back as the file holds it: codec, in the byte order of the
    // file's byte-order mark where codec takes the order from the mark.
    QTextCodec *writingCodec = nullptr;

    // codec's name, as Qt gives it: "UTF-8", "UTF-16LE", "GBK"...
    QString name() const;

    // A UTF-16 or UTF-32 file that declares an encoding of another width, or a UTF-8 one (by its
    // byte-order mark or by default) that declares UTF-16 or UTF-32: Qt switches to the declared
    // one and the text falls apart.
    bool declarationBreaksText() const;
};

// The start of a file that tells its encoding: its byte-order mark, and the declaration read
// from its first characters.
constexpr int kEncodingWindow = 4096;

FileEncoding encodingOf(const QByteArray &bytes);

// The codec that writes text back in bytes' own encoding when they are read with codec: codec,
// in the byte order of the file's byte-order mark where codec takes the order from the mark.
QTextCodec *writingCodecFor(QTextCodec *codec, const QByteArray &bytes);

// The bytes text becomes when saved as the file that holds saved is: in its writing codec, after
// its byte-order mark when it has one (unless text starts with one of its own). An empty saved
// gives UTF-8, as for a new file. Only the first kEncodingWindow bytes of saved count.
QByteArray encodedLike(const QString &text, const QByteArray &saved);

// The encoding that an XML declaration opening text names, and where in text the name starts;
// an empty name when the text opens with no such declaration.
QString declaredEncoding(const QString &text, int *offset = nullptr);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_ENCODING_H
