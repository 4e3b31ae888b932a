// The server's standard input and output: input read on a thread of its own, so that the event
// loop (and with it the debounce) runs while the client is silent, and handed over in batches;
// output written on a thread of its own, framed, in the order sent. Memory follows the bounds
// below, not the client: a client that stops reading its input stops the server's reading too.
#ifndef REZ_TOOLS_LSP_TRANSPORT_H
#define REZ_TOOLS_LSP_TRANSPORT_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include "reader.h"

namespace rezurodizuvezuzozar::Lsp {

// While more output than this waits to be written, nothing more is read, and send() waits.
constexpr qint64 kMaxWaitingOutput = 4 * 1024 * 1024;
// While the bodies read and not yet taken add up to more than this, nothing more is read.
constexpr qint64 kMaxWaitingInput = 1024 * 1024;

// What the two threads share with this object.
struct TransportState;

class StdioTransport : public QObject
{
    Q_OBJECT

public:
    StdioTransport();
    // Waits until what was sent is written, or can no longer be.
    ~StdioTransport() override;

    // Starts reading and writing. The threads outlive this object if need be: the reader may
    // be waiting for input when the process ends, and touches nothing of it once it is gone.
    void start();
    // Everything read since the last call, in order.
    QVector<Incoming> take();
    // Hands a message's JSON text to the writer, framed; waits first while more than
    // kMaxWaitingOutput waits already. False once output can no longer be written.
    bool send(const QByteArray &json);

signals:
    // Something was read; emitted in this object's thread.
    void received();
    // Output could not be written: the client has gone. Emitted in this object's thread.
    void writeFailed();

private:
    std::shared_ptr<TransportState> m_state;
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_TRANSPORT_H
