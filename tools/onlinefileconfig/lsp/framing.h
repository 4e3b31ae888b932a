// The base protocol's framing: a header of "Name: value" lines closed by an empty line, whose
// Content-Length counts the bytes of the body that follows. The reader is fed bytes as they
// come and never holds more than one body, of at most kMaxBodySize bytes; whatever it cannot
// read it skips up to the next "Content-Length:", where the next message's header begins.
#ifndef REZ_TOOLS_LSP_FRAMING_H
#define REZ_TOOLS_LSP_FRAMING_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "parserlimits.h"

namespace rezurodizuvezuzozar::Lsp {

// The largest document the host reads with every byte escaped in two ("\"", "\n"), and room
// for the rest of its message.
constexpr qint64 kMaxBodySize = 2 * ParserLimits::kMaxFileSize + 1024 * 1024;

struct Frame
{
    enum Kind { Body, UnreadableHeader, TooLarge };
    Kind kind = Body;
    QByteArray body;
    QString problem;  // for the others: what was skipped, in words
};

class FrameReader
{
public:
    void append(const QByteArray &bytes);
    // The next frame the bytes so far complete; false when they complete none yet.
    bool next(Frame *frame);
    // Skips to the next "Content-Length:", as after an unreadable body, whose length may have
    // been wrong.
    void resynchronise();

private:
    enum class State { Header, Body, Skipping, Resynchronising };

    bool readHeaderLine(Frame *frame);
    bool endHeader(Frame *frame);
    bool takeBody(Frame *frame);
    void skipBytes();
    bool findContentLength();
    void unreadable(Frame *frame, const QString &problem);
    int available() const { return int(m_buffer.size()) - m_at; }
    void compact();

    QByteArray m_buffer;
    int m_at = 0;
    State m_state = State::Header;
    int m_headerLines = 0;
    qint64 m_length = -1;
    qint64 m_toSkip = 0;
};

// The body with its header, ready to write.
QByteArray framed(const QByteArray &body);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_FRAMING_H
