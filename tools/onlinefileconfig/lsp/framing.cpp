#include "framing.h"

#include <algorithm>

namespace rezurodizuvezuzozar::Lsp {

namespace {

// Far above any header a client writes; a line or a header longer than this is no header.
constexpr int kMaxHeaderLine = 4096;
constexpr int kMaxHeaderLines = 32;
const QByteArray kContentLength = QByteArrayLiteral("content-length:");
// The room kept between bodies.
constexpr int kReadBufferKept = 512 * 1024;

bool isLength(const QByteArray &value)
{
    if (value.isEmpty() || value.size() > 18)
        return false;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

QString shown(const QByteArray &line)
{
    return QString::fromUtf8(line.left(80)) + (line.size() > 80 ? QStringLiteral("...") : QString());
}

} // namespace

void FrameReader::append(const QByteArray &bytes)
{
    compact();
    m_buffer += bytes;
}

void FrameReader::compact()
{
    if (m_at == m_buffer.size()) {
        m_buffer.resize(0);  // keeps the room reserved for a body
        m_at = 0;
    } else if (m_at > 0 && m_at >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
}

bool FrameReader::next(Frame *frame)
{
    for (;;) {
        switch (m_state) {
        case State::Header:
            if (readHeaderLine(frame))
                return true;
            if (m_state == State::Header)
                return false;
            break;
        case State::Body:
            return takeBody(frame);
        case State::Skipping:
            skipBytes();
            if (m_state == State::Skipping)
                return false;
            break;
        case State::Resynchronising:
            if (!findContentLength())
                return false;
            break;
        }
    }
}

// True when a frame is made (or the header found unreadable). False when more bytes are needed,
// or when the state moved on.
bool FrameReader::readHeaderLine(Frame *frame)
{
    for (;;) {
        const int end = m_buffer.indexOf('\n', m_at);
        if (end < 0 || end - m_at > kMaxHeaderLine) {
            if (available() <= kMaxHeaderLine && end < 0)
                return false;
            unreadable(frame, QStringLiteral("a header line longer than %1 bytes").arg(kMaxHeaderLine));
            return true;
        }
        QByteArray line = m_buffer.mid(m_at, end - m_at);
        m_at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty()) {
            if (m_headerLines == 0)
                continue;  // a stray line break between two messages
            return endHeader(frame);
        }
        const int colon = line.indexOf(':');
        if (++m_headerLines > kMaxHeaderLines || colon <= 0) {
            unreadable(frame, QStringLiteral("the header line \"%1\"").arg(shown(line)));
            return true;
        }
        if (line.left(colon).trimmed().toLower() + ':' == kContentLength) {
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (!isLength(value)) {
                unreadable(frame, QStringLiteral("the Content-Length \"%1\"").arg(shown(value)));
                return true;
            }
            m_length = value.toLongLong();
        }
    }
}

bool FrameReader::endHeader(Frame *frame)
{
    const qint64 length = m_length;
    m_headerLines = 0;
    m_length = -1;
    if (length < 0) {
        unreadable(frame, QStringLiteral("a header without Content-Length"));
        return true;
    }
    if (length > kMaxBodySize) {
        *frame = Frame{Frame::TooLarge, QByteArray(),
                       QStringLiteral("a message of %1 bytes, over the limit of %2").arg(length).arg(kMaxBodySize)};
        m_toSkip = length;
        m_state = State::Skipping;
        return true;
    }
    m_length = length;
    m_state = State::Body;
    // The body grows in place, and is handed over without a copy when nothing follows it yet.
    m_buffer.remove(0, m_at);
    m_at = 0;
    m_buffer.reserve(int(length));
    return false;
}

bool FrameReader::takeBody(Frame *frame)
{
    if (available() < m_length)
        return false;
    if (m_at == 0 && m_buffer.size() == m_length) {
        *frame = Frame{Frame::Body, QByteArray(), QString()};
        frame->body.swap(m_buffer);
        m_at = 0;
    } else {
        *frame = Frame{Frame::Body, m_buffer.mid(m_at, int(m_length)), QString()};
        m_at += int(m_length);
        // What follows is short beside a large body: the room that held the body goes.
        if (m_buffer.capacity() > 2 * kReadBufferKept) {
            m_buffer = m_buffer.mid(m_at);
            m_at = 0;
        }
    }
    m_length = -1;
    m_state = State::Header;
    return true;
}

void FrameReader::skipBytes()
{
    const qint64 skipped = std::min<qint64>(available(), m_toSkip);
    m_at += int(skipped);
    m_toSkip -= skipped;
    if (m_toSkip == 0)
        m_state = State::Header;
}

// True once the next "Content-Length:" is found; the header reader then starts at it. Frames
// follow one another with no line break between, so it need not start a line of its own.
bool FrameReader::findContentLength()
{
    const int size = int(m_buffer.size());
    for (int at = m_at; at < size; ++at) {
        if (m_buffer.at(at) != 'C' && m_buffer.at(at) != 'c')
            continue;
        const int compared = std::min(size - at, int(kContentLength.size()));
        if (m_buffer.mid(at, compared).toLower() != kContentLength.left(compared))
            continue;
        m_at = at;
        if (compared < kContentLength.size())
            return false;  // it may be the start of one
        m_state = State::Header;
        return true;
    }
    m_at = size;
    return false;
}

void FrameReader::unreadable(Frame *frame, const QString &problem)
{
    *frame = Frame{Frame::UnreadableHeader, QByteArray(),
                   problem + QStringLiteral(" is unreadable; skipped to the next Content-Length")};
    m_headerLines = 0;
    m_length = -1;
    m_state = State::Resynchronising;
}

void FrameReader::resynchronise()
{
    m_headerLines = 0;
    m_length = -1;
    m_state = State::Resynchronising;
}

QByteArray framed(const QByteArray &body)
{
    return QByteArrayLiteral("Content-Length: ") + QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n")
        + body;
}

} // namespace rezurodizuvezuzozar::Lsp
