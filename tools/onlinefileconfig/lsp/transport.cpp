#include "transport.h"

#include <thread>

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include "framing.h"
#include "stdiochannel.h"

namespace rezurodizuvezuzozar::Lsp {

struct TransportInbox
{
    QMutex mutex;
    QVector<Incoming> messages;
    StdioTransport *receiver = nullptr;  // null once it is gone
};

namespace {

constexpr int kReadSize = 64 * 1024;

void deliver(const std::shared_ptr<TransportInbox> &inbox, const QVector<Incoming> &messages)
{
    QMutexLocker locker(&inbox->mutex);
    const bool wasEmpty = inbox->messages.isEmpty();
    inbox->messages += messages;
    StdioTransport *receiver = inbox->receiver;
    // One wake-up per batch: the receiver takes all there is when it wakes.
    if (wasEmpty && receiver)
        QMetaObject::invokeMethod(receiver, [receiver] { emit receiver->received(); }, Qt::QueuedConnection);
}

} // namespace

StdioTransport::StdioTransport() : m_inbox(std::make_shared<TransportInbox>())
{
    m_inbox->receiver = this;
}

StdioTransport::~StdioTransport()
{
    QMutexLocker locker(&m_inbox->mutex);
    m_inbox->receiver = nullptr;
}

void StdioTransport::start()
{
    std::thread([inbox = m_inbox] {
        MessageReader reader;
        for (;;) {
            const QByteArray bytes = StdioChannel::read(kReadSize);
            if (bytes.isEmpty()) {
                deliver(inbox, {Incoming{Incoming::EndOfInput, QJsonValue(), QString()}});
                return;
            }
            const QVector<Incoming> messages = reader.read(bytes);
            if (!messages.isEmpty())
                deliver(inbox, messages);
        }
    }).detach();
}

QVector<Incoming> StdioTransport::take()
{
    QMutexLocker locker(&m_inbox->mutex);
    QVector<Incoming> messages;
    messages.swap(m_inbox->messages);
    return messages;
}

bool StdioTransport::send(const QByteArray &json)
{
    return StdioChannel::write(framed(json));
}

} // namespace rezurodizuvezuzozar::Lsp
