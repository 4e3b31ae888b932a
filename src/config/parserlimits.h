// A look at a configuration file before Qt's DOM parser gets it. That parser recurses once per
// nesting level, expands entities without an overall bound and keeps a few hundred bytes per
// node; files built to exploit that would crash or exhaust a 32-bit host. Real configuration
// files are a few kilobytes, three levels deep, and declare nothing.
//
// The look is taken at the text the parser reads, not at the bytes: Qt's XML input decodes
// UTF-16 and UTF-32 by itself and re-decodes the file with whatever codec the XML declaration
// names, in which markup need not look like markup byte by byte. So the file is decoded once,
// by Qt's own input source, and that very text is both judged here and parsed.
#ifndef REZ_CONFIG_PARSERLIMITS_H
#define REZ_CONFIG_PARSERLIMITS_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar::ParserLimits {

// Far above any real file, far below what the DOM of a 32-bit process can hold.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// Far above the three levels of a real file, far below the ~3,000 that overflow the 1 MiB
// main-thread stack of a Windows process.
constexpr int kMaxDepth = 256;
// What the DOM's size grows with, beyond the bytes: about 220 bytes per node and 500 per
// attribute on 64-bit Linux. The sample add-on has 23 nodes and 150 attributes; a file of
// 10,000 realistic entries has 10,003 nodes and 250,000 attributes. The nodes also bound the
// entries, and so the icon lookups, of one load.
constexpr int kMaxNodes = 200 * 1000;
constexpr int kMaxAttributes = 500 * 1000;
// What the table made of the file holds, beyond the DOM: the characters of the entries' tags
// and of the attribute values it stores, a found icon counted with room for the folder it
// was found in, and every part of an extraParam value (each may become a key, a value and a
// node of a map). The file of 10,000 realistic entries counts 5.4 million characters and
// 30,000 parts.
constexpr qint64 kMaxTableCharacters = 12 * 1024 * 1024;
constexpr int kMaxKeyValueParts = 250 * 1000;
constexpr int kIconFolderAllowance = 300;

enum class Verdict {
    Accepted,
    TooLarge,
    TooDeep,
    // A DOCTYPE with an internal subset: where entity bombs and declarations that crash the
    // parser live. A DOCTYPE without one is fine.
    InternalSubset,
    // Elements, text runs, entity references, comments, CDATA sections and processing
    // instructions together: each one becomes a node of the DOM.
    TooManyNodes,
    TooManyAttributes,
    // More characters or extraParam parts than the table may hold.
    TableTooLarge
};

// The characters Qt's XML reader makes of content (byte-order marks, the first bytes, the
// declared encoding), as QDomDocument::setContent(QByteArray) would read them.
QString decode(const QByteArray &content);

// Whether content may be handed to the DOM parser. Says nothing about well-formedness: that
// is the parser's job. When text is given it receives the decoded characters, which is what
// must be parsed (QDomDocument::setContent(QString)) for the verdict to hold; when offset is
// given, a refusal sets it to the character offset in that text where the check stopped.
Verdict check(const QByteArray &content, QString *text = nullptr, int *offset = nullptr);

// The same for content already decoded (decode()), of at most kMaxFileSize bytes.
Verdict checkDecoded(const QString &text, int *offset = nullptr);

} // namespace rezurodizuvezuzozar::ParserLimits

#endif // REZ_CONFIG_PARSERLIMITS_H
