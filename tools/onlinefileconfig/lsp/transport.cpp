#include "transport.h"

#include <deque>
#include <thread>

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QWaitCondition>

#include "framing.h"
#include "stdiochannel.h"

namespace rezurodizuvezuzozar::Lsp {

struct TransportState
{
    QMutex mutex;
    QWaitCondition readingMayGoOn;  // less waits on either side
    QWaitCondition outputWaits;     // for the writer
    QWaitCondition outputWritten;   // for send() and the end

    QVector<Incoming> messages;
    qint64 inputBytes = 0;   // of the bodies in messages
    StdioTransport *receiver = nullptr;  // null once it is gone

    std::deque<QByteArray> output;
    qint64 outputBytes = 0;  // in output and being written
    bool outputFailed = false;

    bool readingMayGoOnNow() const { return inputBytes <= kMaxWaitingInput && outputBytes <= kMaxWaitingOutput; }
};

namespace {

constexpr int kReadSize = 64 * 1024;

void deliver(TransportState &state, const QVector<Incoming> &messages, qint64 bytes)
{
    QMutexLocker locker(&state.mutex);
    const bool wasEmpty = state.messages.isEmpty();
    state.messages += messages;
    state.inputBytes += bytes;
    StdioTransport *receiver = state.receiver;
    // One wake-up per batch: the receiver takes all there is when it wakes.
    if (wasEmpty && receiver)
        QMetaObject::invokeMethod(receiver, [receiver] { emit receiver->received(); }, Qt::QueuedConnection);
}

void readInput(const std::shared_ptr<TransportState> &state)
{
    MessageReader reader;
    for (;;) {
        {
            QMutexLocker locker(&state->mutex);
            while (!state->readingMayGoOnNow())
                state->readingMayGoOn.wait(&state->mutex);
        }
        const QByteArray bytes = StdioChannel::read(kReadSize);
        if (bytes.isEmpty()) {
            deliver(*state, {Incoming{Incoming::EndOfInput, QJsonValue(), QString()}}, 0);
            return;
        }
        qint64 bodyBytes = 0;
        const QVector<Incoming> messages = reader.read(bytes, &bodyBytes);
        if (!messages.isEmpty())
            deliver(*state, messages, bodyBytes);
    }
}

void writeOutput(const std::shared_ptr<TransportState> &state)
{
    QMutexLocker locker(&state->mutex);
    for (;;) {
        while (state->output.empty())
            state->outputWaits.wait(&state->mutex);
        // Stays counted until written: it is held until then.
        const QByteArray bytes = state->output.front();
        state->output.pop_front();
        locker.unlock();
        const bool written = StdioChannel::write(bytes);
        locker.relock();
        state->outputBytes -= bytes.size();
        state->readingMayGoOn.wakeAll();
        state->outputWritten.wakeAll();
        if (!written) {
            // The client has gone: nothing more is written, nor kept.
            state->outputFailed = true;
            state->output.clear();
            state->outputBytes = 0;
            if (StdioTransport *receiver = state->receiver)
                QMetaObject::invokeMethod(receiver, [receiver] { emit receiver->writeFailed(); }, Qt::QueuedConnection);
            return;
        }
    }
}

} // namespace

StdioTransport::StdioTransport() : m_state(std::make_shared<TransportState>())
{
    m_state->receiver = this;
}

StdioTransport::~StdioTransport()
{
    QMutexLocker locker(&m_state->mutex);
    m_state->receiver = nullptr;
    while (m_state->outputBytes > 0 && !m_state->outputFailed)
        m_state->outputWritten.wait(&m_state->mutex);
}

void StdioTransport::start()
{
    std::thread([state = m_state] { readInput(state); }).detach();
    std::thread([state = m_state] { writeOutput(state); }).detach();
}

QVector<Incoming> StdioTransport::take()
{
    QMutexLocker locker(&m_state->mutex);
    QVector<Incoming> messages;
    messages.swap(m_state->messages);
    m_state->inputBytes = 0;
    m_state->readingMayGoOn.wakeAll();
    return messages;
}

bool StdioTransport::send(const QByteArray &json)
{
    QByteArray bytes = framed(json);
    QMutexLocker locker(&m_state->mutex);
    while (m_state->outputBytes > kMaxWaitingOutput && !m_state->outputFailed)
        m_state->outputWritten.wait(&m_state->mutex);
    if (m_state->outputFailed)
        return false;
    m_state->outputBytes += bytes.size();
    m_state->output.push_back(std::move(bytes));
    m_state->outputWaits.wakeOne();
    return true;
}

} // namespace rezurodizuvezuzozar::Lsp
