// The server's standard input and output: input read on a thread of its own, so that the event
// loop (and with it the debounce) runs while the client is silent, and handed over in batches;
// output written from the server's thread, one framed message at a time.
#ifndef REZ_TOOLS_LSP_TRANSPORT_H
#define REZ_TOOLS_LSP_TRANSPORT_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include "reader.h"

namespace rezurodizuvezuzozar::Lsp {

// What the reading thread hands over, shared with it.
struct TransportInbox;

class StdioTransport : public QObject
{
    Q_OBJECT

public:
    StdioTransport();
    ~StdioTransport() override;

    // Starts reading. The reading thread outlives this object if need be: it may be waiting for
    // input when the process ends, and touches nothing of it once it is gone.
    void start();
    // Everything read since the last call, in order.
    QVector<Incoming> take();
    // Writes a message's JSON text, framed.
    bool send(const QByteArray &json);

signals:
    // Something was read; emitted in this object's thread.
    void received();

private:
    std::shared_ptr<TransportInbox> m_inbox;
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_TRANSPORT_H
