// The client's messages as JSON, read from the bytes as they come. A body that is no JSON is
// reported and, since its length may have been wrong, the reader skips to the next
// "Content-Length:". A body whose JSON would take more than kMaxParsedSize once read is
// reported unread: Qt's JSON takes 16 bytes and more for every value, and over 100 for every
// array or object, so that a body of small values costs up to 32 times its size.
#ifndef REZ_TOOLS_LSP_READER_H
#define REZ_TOOLS_LSP_READER_H

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "framing.h"

namespace rezurodizuvezuzozar::Lsp {

constexpr qint64 kMaxParsedSize = 64 * 1024 * 1024;

// What Qt's JSON takes for the values of body once read, at most: 32 bytes a value, 128 more an
// array or object (counted without reading it: by the separators and brackets outside strings).
qint64 parsedSizeOf(const QByteArray &body);

struct Incoming
{
    enum Kind {
        Message,           // message holds the body's JSON, of whatever shape
        UnreadableHeader,  // problem says what was skipped
        UnreadableBody,    // not JSON, or too large to read
        EndOfInput
    };
    Kind kind = Message;
    QJsonValue message;
    QString problem;
};

class MessageReader
{
public:
    // What bytes, the next ones read, complete; *bodyBytes, when given, counts their bodies.
    QVector<Incoming> read(const QByteArray &bytes, qint64 *bodyBytes = nullptr);

private:
    FrameReader m_frames;
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_READER_H
