// The one answer in the tool to "which codec": how the host's Qt reads a configuration file, by
// the host's codecs and names (windowscodecs.h), and the text it makes of the bytes. The check,
// its fixes, the preview and the language server all take this answer; the library decides for
// itself, on the Qt it runs on.
//
// Qt's XML input reads the bytes 1,024 at a time. It starts from the byte-order mark, else from
// the width of the first character "<" (UTF-32 or UTF-16), else UTF-8, and switches to the
// encoding the XML declaration names when its Qt has a codec of that name and it is another.
#ifndef REZ_TOOLS_CHECK_ENCODING_H
#define REZ_TOOLS_CHECK_ENCODING_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "windowscodecs.h"

class QTextCodec;

namespace rezurodizuvezuzozar {

struct FileEncoding
{
    QTextCodec *codec = nullptr;      // the one the text is read with, in the end
    QTextCodec *startCodec = nullptr; // the one Qt starts with, before the declaration
    const HostQt::Codec *hostCodec = nullptr;  // codec, as the host's Qt names it
    QString declared;                 // the name the declaration gives, as written; or empty
    int declaredOffset = -1;          // where that name starts, in the text startCodec reads
    bool hasInvalidBytes = false;     // some bytes are not valid in codec
    // The codec that writes text back as the file holds it: codec, in the byte order of the
    // file's byte-order mark where codec takes the order from the mark.
    QTextCodec *writingCodec = nullptr;
    // Where the host misreads the file and the bytes tell what was meant: the encoding they were
    // saved in ("UTF-8" for valid UTF-8 under another declaration, or "System"'s file when valid
    // UTF-8; the Windows code page that extends the declared encoding when only it reads every
    // byte) and the text it makes of them. Empty otherwise.
    QString meantEncoding;
    QString meantText;

    // codec's name, as the host's Qt gives it: "UTF-8", "UTF-16LE", "GBK", "System"...
    QString name() const;

    // A UTF-16 or UTF-32 file that declares an encoding of another width, or a UTF-8 one (by its
    // byte-order mark or by default) that declares UTF-16 or UTF-32: Qt switches to the declared
    // one and the text falls apart.
    bool declarationBreaksText() const;

    // The file is read in the Windows code page of the machine the host runs on ("System").
    bool readByMachine() const;
    // Read in one of the encodings of Unicode (UTF-8, -16, -32).
    bool isUnicode() const;
};

// Whether the codec of that MIB number is one of the encodings of Unicode (UTF-8, -16, -32).
bool isUnicodeMib(int mib);

// A configuration file as the host's Qt reads it.
struct HostReading
{
    QString text;  // what the parser gets
    FileEncoding encoding;
};

HostReading readAsHost(const QByteArray &bytes);

// The start of a file that tells its encoding: its byte-order mark, and the declaration read
// from its first characters.
constexpr int kEncodingWindow = 4096;

// How the host reads bytes, without the text.
FileEncoding encodingOf(const QByteArray &bytes);

// The bytes of text in the encoding its declaration names for the host: UTF-8 when it names
// none the host knows. What a file converted to UTF-8 is saved as.
QByteArray savedAsDeclared(const QString &text);

// The meant text of encoding, converted to UTF-8 and declaring it, when the host reads that file
// as exactly that text; empty when there is none or the host would not.
QString convertedToUtf8(const FileEncoding &encoding);

// The codec that writes text back in bytes' own encoding when they are read with codec: codec,
// in the byte order of the file's byte-order mark where codec takes the order from the mark.
QTextCodec *writingCodecFor(QTextCodec *codec, const QByteArray &bytes);

// The bytes text becomes when saved as the file that holds saved is: in its writing codec, after
// its byte-order mark when it has one (unless text starts with one of its own). An empty saved
// gives UTF-8, as for a new file. Only the first kEncodingWindow bytes of saved count.
QByteArray encodedLike(const QString &text, const QByteArray &saved);
// The same for a file already read: its encoding, and its first bytes for the byte-order mark.
QByteArray encodedLike(const QString &text, const FileEncoding &saved, const QByteArray &savedStart);

// The encoding that an XML declaration opening text names, and where in text the name starts;
// an empty name when the text opens with no such declaration. needMoreText tells when the text
// may be the start of a declaration not yet ended, as Qt's input would read on to find it.
QString declaredEncoding(const QString &text, int *offset = nullptr, bool *needMoreText = nullptr);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_ENCODING_H
