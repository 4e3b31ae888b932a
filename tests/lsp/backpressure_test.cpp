// A client that writes without reading what the server answers: the server stops reading once
// its answers wait, so that its memory stays bounded however much the client writes, and goes
// on where it stopped once the client reads again. Linux: the memory is read from /proc.
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "lspclient.h"
#include "transport.h"

namespace {

constexpr qint64 kFlood = qint64(1) << 30;
// Beyond what the transport lets wait: the messages being handled, the allocator's slack,
// the threads' stacks.
constexpr qint64 kMargin = 16 * 1024 * 1024;

// The server on two pipes of this test's own: nothing reads its output behind the test's back.
class PipedServer
{
public:
    PipedServer()
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            for (int fd : {input[0], input[1], output[0], output[1], null})
                close(fd);
            execl(REZ_ONLINEFILECONFIG, "onlinefileconfig", "lsp", "--debounce", "0", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_in = input[1];
        m_out = output[0];
        fcntl(m_in, F_SETFL, O_NONBLOCK);
        fcntl(m_out, F_SETFL, O_NONBLOCK);
    }

    ~PipedServer()
    {
        if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        closeInput();
        if (m_out >= 0)
            close(m_out);
    }

    bool started() const { return m_pid > 0; }

    // Writes as much of bytes as the server takes within the wait; what it wrote.
    qint64 write(const QByteArray &bytes, int waitMilliseconds)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            pollfd ready{m_in, POLLOUT, 0};
            if (poll(&ready, 1, waitMilliseconds) <= 0)
                break;
            const ssize_t n = ::write(m_in, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
            done += n > 0 ? n : 0;
        }
        return done;
    }

    // Reads what there is, waiting up to the wait for the first bytes; false at the end.
    bool read(QByteArray *into, int waitMilliseconds)
    {
        pollfd ready{m_out, POLLIN, 0};
        if (poll(&ready, 1, waitMilliseconds) <= 0)
            return true;
        char buffer[65536];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n > 0)
            into->append(buffer, int(n));
        return n != 0;
    }

    void closeInput()
    {
        if (m_in >= 0)
            close(m_in);
        m_in = -1;
    }

    // Its exit status, or -1 when it did not end by itself.
    int waitForExit()
    {
        int status = 0;
        for (int i = 0; i < 200; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50000);
        }
        return -1;
    }

    qint64 residentBytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_pid));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

// The bodies of the frames in bytes, and what is left of an unfinished one.
QVector<QByteArray> bodiesOf(QByteArray *bytes)
{
    QVector<QByteArray> bodies;
    for (;;) {
        const int end = bytes->indexOf("\r\n\r\n");
        if (end < 0)
            return bodies;
        const int length = bytes->mid(16, end - 16).toInt();
        if (bytes->size() < end + 4 + length)
            return bodies;
        bodies.append(bytes->mid(end + 4, length));
        bytes->remove(0, end + 4 + length);
    }
}

QByteArray documentOf(int entries)
{
    QByteArray text = "<onlinefileconfig>\n  <types>\n";
    for (int i = 0; i < entries; ++i)
        text += "    <type" + QByteArray::number(i) + " suffix=\"s" + QByteArray::number(i) + "\" appType=\"app\"/>\n";
    return text + "  </types>\n</onlinefileconfig>\n";
}

struct FloodCase
{
    const char *name;
    // The request repeated; its answer is about as long, or many times longer.
    QJsonObject (*request)(int id);
    int documentEntries;  // of the one document open
};


QJsonObject unknownMethod(int id)
{
    return LspClient::requestMessage(id, QStringLiteral("x/") + QString(1000, QLatin1Char('m')), QJsonObject());
}

QJsonObject symbols(int id)
{
    return LspClient::requestMessage(id, QStringLiteral("textDocument/documentSymbol"),
                                     QJsonObject{{QStringLiteral("textDocument"), textDocument(QStringLiteral("untitled:flood"))}});
}

class Flood : public testing::TestWithParam<FloodCase>
{
};

TEST_P(Flood, StopsTheServersReadingUntilTheClientReadsAgain)
{
    const FloodCase &flood = GetParam();
    PipedServer server;
    ASSERT_TRUE(server.started());
    QByteArray start = LspClient::frame(LspClient::requestMessage(1, QStringLiteral("initialize"),
                                                                  QJsonObject{{QStringLiteral("capabilities"), QJsonObject()}}));
    start += LspClient::frame(LspClient::notificationMessage(QStringLiteral("initialized"), QJsonObject()));
    const OpenText document{QStringLiteral("untitled:flood"), QString::fromUtf8(documentOf(flood.documentEntries)), 1};
    start += LspClient::frame(LspClient::notificationMessage(QStringLiteral("textDocument/didOpen"), didOpenParams(document)));
    ASSERT_EQ(server.write(start, 10000), start.size());
    QByteArray output;
    while (!output.contains("publishDiagnostics"))
        ASSERT_TRUE(server.read(&output, 10000));
    [[maybe_unused]] const qint64 idle = server.residentBytes();

    // Requests until the server takes no more for a second, up to 1 GiB of them.
    QByteArray burst;
    int perBurst = 0;
    while (burst.size() < 256 * 1024)
        burst += LspClient::frame(flood.request(2 + perBurst++));
    qint64 written = 0;
    qint64 last = 0;
    while (written < kFlood) {
        last = server.write(burst, 1000);
        written += last;
        if (last < burst.size())
            break;
    }
    EXPECT_LT(written, 256 * 1024 * 1024) << "the server read on while its answers waited";
#if !defined(__SANITIZE_ADDRESS__)
    // What the server holds beside its answers is bounded by the transport as well. (Under
    // AddressSanitizer, freed memory is held back on purpose.)
    const qint64 grown = server.residentBytes() - idle;
    EXPECT_LT(grown, rezurodizuvezuzozar::Lsp::kMaxWaitingOutput + kMargin) << "grew by " << grown / 1024 << " KiB";
#endif
    if (flood.documentEntries > 100)
        return;  // the answers of the long ones would take long to read

    // Reading again, the client gets every answer, in order, and the server ends cleanly.
    // The burst cut short is finished first.
    const int sent = (int(written / burst.size()) + (last < burst.size() ? 1 : 0)) * perBurst;
    QByteArray rest = last < burst.size() ? burst.mid(int(last)) : QByteArray();
    rest += LspClient::frame(LspClient::requestMessage(0, QStringLiteral("shutdown"), QJsonValue()));
    rest += LspClient::frame(LspClient::notificationMessage(QStringLiteral("exit"), QJsonValue()));
    int answered = 0;
    bool shutDown = false;
    while (!shutDown) {
        if (!rest.isEmpty())
            rest.remove(0, int(server.write(rest, 10)));
        if (!server.read(&output, 100))
            break;
        for (const QByteArray &body : bodiesOf(&output)) {
            shutDown = shutDown || body.contains("\"id\":0,");
            answered += body.contains("-32601") ? 1 : 0;
        }
    }
    EXPECT_TRUE(shutDown);
    EXPECT_EQ(answered, sent);
    server.closeInput();
    EXPECT_EQ(server.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WhileTheClientDoesNotRead, Flood,
    testing::Values(FloodCase{"AnswersAsLongAsTheRequests", &unknownMethod, 1},
                    FloodCase{"AnswersManyTimesLongerThanTheRequests", &symbols, 400}),
    CaseName());

} // namespace
