// The language server as an editor drives it over stdio, on a file of 1,000 realistic entries,
// beside the check of the same text in process:
//   lsp_bench TOOL [--edits N]
// prints the medians and their ratios: from didChange to publishDiagnostics (with the debounce
// set to 0) against the check alone, hover and completion, and the server's peak memory after
// 100 edits and after N (10,000 by default). Edits come in bursts of ten, as fast typing sends
// them; each burst is waited for until its diagnostics are published. Then what an open
// document costs: 10,000 files of 10 KB on disk opened and checked, (peak - idle) / 10,000.
// Then one body of the largest size read, of the shapes that cost the most. Linux only: the
// memory is read from /proc.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QUrl>

#include "benchaddon.h"
#include "checker.h"
#include "framing.h"
#include "reader.h"

using namespace rezurodizuvezuzozar;

namespace {

constexpr int kEntries = 1000;
constexpr int kBurst = 10;

class Client
{
public:
    Client(const QString &tool, const QStringList &ignored)
    {
        m_server.start(tool, {QStringLiteral("lsp"), QStringLiteral("--debounce"), QStringLiteral("0")});
        m_server.waitForStarted();
        QJsonObject options{{QStringLiteral("ignore"), QJsonArray::fromStringList(ignored)}};
        call(QStringLiteral("initialize"), QJsonObject{{QStringLiteral("capabilities"), QJsonObject()},
                                                       {QStringLiteral("initializationOptions"), options}});
    }

    ~Client()
    {
        call(QStringLiteral("shutdown"), QJsonValue());
        send(message(QStringLiteral("exit"), QJsonValue()));
        m_server.closeWriteChannel();
        m_server.waitForFinished();
    }

    static QJsonObject message(const QString &method, const QJsonValue &params)
    {
        return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("method"), method},
                           {QStringLiteral("params"), params}};
    }

    void send(const QJsonObject &object) { sendAll(Lsp::framed(QJsonDocument(object).toJson(QJsonDocument::Compact))); }
    void sendAll(const QByteArray &bytes)
    {
        m_server.write(bytes);
        m_server.waitForBytesWritten();
    }

    QJsonObject call(const QString &method, const QJsonValue &params)
    {
        QJsonObject request = message(method, params);
        request.insert(QStringLiteral("id"), ++m_lastId);
        send(request);
        const QByteArray id = "\"id\":" + QByteArray::number(m_lastId) + ',';
        return QJsonDocument::fromJson(waitFor([&id](const QByteArray &body) { return body.contains(id); })).object();
    }

    // The next frame whose body wanted picks, unparsed: an editor's own parsing is not the
    // server's time.
    QByteArray waitFor(const std::function<bool(const QByteArray &)> &wanted)
    {
        for (;;) {
            Lsp::Frame frame;
            while (m_frames.next(&frame)) {
                if (wanted(frame.body))
                    return frame.body;
            }
            if (!m_server.waitForReadyRead(600000))
                return QByteArray();
            m_frames.append(m_server.readAllStandardOutput());
        }
    }

    // The diagnostics published for a version, as the server writes them: the keys of its
    // objects in order, so that the version closes the notification.
    QByteArray diagnosticsOf(int version)
    {
        const QByteArray end = ",\"version\":" + QByteArray::number(version) + "}}";
        return waitFor([&end](const QByteArray &body) {
            return body.endsWith(end) && body.contains("\"method\":\"textDocument/publishDiagnostics\"");
        });
    }

    // The server's peak resident memory so far, and what it holds now, in MiB.
    double peakMemory() const { return memory("VmHWM:"); }
    double residentMemory() const { return memory("VmRSS:"); }

private:
    double memory(const QByteArray &field) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_server.processId()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024;
        }
        return 0;
    }

    QProcess m_server;
    Lsp::FrameReader m_frames;
    int m_lastId = 0;
};

QJsonObject at(int line, int character)
{
    return QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("character"), character}};
}

QJsonObject document(const QString &uri)
{
    return QJsonObject{{QStringLiteral("uri"), uri}};
}

QJsonObject didOpen(const QString &uri, const QByteArray &content)
{
    return Client::message(QStringLiteral("textDocument/didOpen"),
                           QJsonObject{{QStringLiteral("textDocument"),
                                        QJsonObject{{QStringLiteral("uri"), uri}, {QStringLiteral("languageId"), QStringLiteral("xml")},
                                                    {QStringLiteral("version"), 1},
                                                    {QStringLiteral("text"), QString::fromUtf8(content)}}}});
}

// Types a space before the first entry's tag (line 4, column 5), or takes it away again.
QJsonObject edit(const QString &uri, int version)
{
    const bool typing = version % 2 == 0;
    const QJsonObject range{{QStringLiteral("start"), at(3, 4)}, {QStringLiteral("end"), at(3, typing ? 4 : 5)}};
    return Client::message(
        QStringLiteral("textDocument/didChange"),
        QJsonObject{{QStringLiteral("textDocument"), QJsonObject{{QStringLiteral("uri"), uri}, {QStringLiteral("version"), version}}},
                    {QStringLiteral("contentChanges"),
                     QJsonArray{QJsonObject{{QStringLiteral("range"), range},
                                            {QStringLiteral("text"), typing ? QStringLiteral(" ") : QString()}}}}});
}

double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

double milliseconds(const std::function<void()> &work, int rounds)
{
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return medianOf(samples);
}

struct Shape
{
    const char *name;
    QStringList ignored;
};

void measureSpeed(const QString &tool, const BenchAddon &addon, const QByteArray &content, const Shape &shape)
{
    // Where the edits type: before the first entry's tag, on line 4.
    const int firstEntry = content.indexOf("<type0");
    Client client(tool, shape.ignored);
    const QString uri = QUrl::fromLocalFile(addon.configFile()).toString();
    client.send(didOpen(uri, content));
    const int published = QJsonDocument::fromJson(client.diagnosticsOf(1))
                              .object().value(QStringLiteral("params")).toObject()
                              .value(QStringLiteral("diagnostics")).toArray().size();
    // Interleaved, so that both see the same load of the machine. The check is of the text
    // each change leaves.
    int version = 1;
    QByteArray checked = content;
    std::vector<double> changes;
    std::vector<double> checks;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer timer;
        timer.start();
        client.send(edit(uri, ++version));
        client.diagnosticsOf(version);
        changes.push_back(double(timer.nsecsElapsed()) / 1e6);
        checked = version % 2 == 0 ? content.left(firstEntry) + ' ' + content.mid(firstEntry) : content;
        timer.restart();
        checkConfiguration(checked, addon.folder(), QString(), shape.ignored);
        checks.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double change = medianOf(changes);
    const double check = medianOf(checks);
    std::printf("  %s (%d diagnostics): didChange to publishDiagnostics %.1f ms, check in process %.1f ms, "
                "ratio %.2f (goal <= 1.5)\n",
                shape.name, published, change, check, change / check);

    // In the middle entry: a flag's value, the icon's value, an attribute name.
    const int line = 3 + kEntries / 2;
    const QString text = QString::fromUtf8(realisticEntry(kEntries / 2));
    const auto hover = [&](int character) {
        return milliseconds([&] {
            client.call(QStringLiteral("textDocument/hover"),
                        QJsonObject{{QStringLiteral("textDocument"), document(uri)}, {QStringLiteral("position"), at(line, character)}});
        }, 200);
    };
    const auto completion = [&](int character) {
        return milliseconds([&] {
            client.call(QStringLiteral("textDocument/completion"),
                        QJsonObject{{QStringLiteral("textDocument"), document(uri)}, {QStringLiteral("position"), at(line, character)}});
        }, 200);
    };
    const int flag = int(text.indexOf(QStringLiteral("allowCut=\""))) + 10;
    const int icon = int(text.indexOf(QStringLiteral("icoPath=\""))) + 10;
    const int name = int(text.indexOf(QStringLiteral(" allowCut"))) + 3;
    std::printf("  %s: hover on a flag %.2f ms, on icoPath %.2f ms; completion of a flag %.2f ms, of icoPath "
                "%.2f ms, of an attribute name %.2f ms (goal <= 5)\n",
                shape.name, hover(flag), hover(icon), completion(flag), completion(icon), completion(name));
}

void measureMemory(const QString &tool, const BenchAddon &addon, const QByteArray &content, int edits)
{
    Client client(tool, {});
    const QString uri = QUrl::fromLocalFile(addon.configFile()).toString();
    client.send(didOpen(uri, content));
    client.diagnosticsOf(1);
    int version = 1;
    double afterHundred = 0;
    QElapsedTimer timer;
    timer.start();
    while (version - 1 < edits) {
        QByteArray burst;
        for (int i = 0; i < kBurst; ++i)
            burst += Lsp::framed(QJsonDocument(edit(uri, ++version)).toJson(QJsonDocument::Compact));
        client.sendAll(burst);
        client.diagnosticsOf(version);
        if (version - 1 == 100)
            afterHundred = client.peakMemory();
    }
    const double afterAll = client.peakMemory();
    std::printf("  peak memory after 100 edits %.1f MiB, after %d edits %.1f MiB, ratio %.3f (goal <= 1.2); "
                "%.1f s for the edits\n",
                afterHundred, edits, afterAll, afterAll / afterHundred, double(timer.elapsed()) / 1000);
}

// A configuration of at least size bytes, its entries numbered from first on.
QByteArray configurationOf(int size, int first)
{
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <types>\n";
    const QByteArray end = "  </types>\n</onlinefileconfig>\n";
    for (int entry = first; content.size() + end.size() < size; ++entry)
        content += realisticEntry(entry);
    return content + end;
}

// One body of the largest size the server reads, each in a server of its own: the peak beside
// the idle server's, as a multiple of the body's size.
void measureBodies(const QString &tool)
{
    const int size = int(Lsp::kMaxBodySize);
    const auto withText = [size](const QByteArray &head, const QByteArray &unit, const QByteArray &tail) {
        const int units = (size - head.size() - tail.size()) / unit.size();
        return head + unit.repeated(units) + QByteArray(size - head.size() - tail.size() - units * unit.size(), ' ') + tail;
    };
    const QByteArray open = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":"
                            "{\"uri\":\"untitled:large\",\"languageId\":\"xml\",\"version\":1,\"text\":\"";
    const QByteArray values = "{\"jsonrpc\":\"2.0\",\"method\":\"x/values\",\"params\":{\"values\":["
        + QByteArray("0,").repeated(int(Lsp::kMaxParsedSize / 32) - 64) + "0],\"text\":\"";
    const struct { const char *name; QByteArray body; } bodies[] = {
        {"a document of line breaks, each escaped", withText(open, "\\n", "\"}}}")},
        {"as many numbers as are read, and a string", withText(values, "a", "\"}}")},
        {"numbers only, refused unread", withText("[", "0,", "0]")},
    };
    for (const auto &body : bodies) {
        Client client(tool, {});
        const double idle = client.peakMemory();
        client.sendAll(Lsp::framed(body.body));
        client.call(QStringLiteral("textDocument/hover"),
                    QJsonObject{{QStringLiteral("textDocument"), document(QStringLiteral("untitled:none"))},
                                {QStringLiteral("position"), at(0, 0)}});
        const double peak = client.peakMemory();
        const double megabytes = double(body.body.size()) / (1024 * 1024);
        std::printf("  a body of %.1f MiB, %s: peak %.1f MiB over the idle server's %.1f, %.1f times the body "
                    "(goal <= 6)\n",
                    megabytes, body.name, peak - idle, idle, (peak - idle) / megabytes);
    }
}

// Documents as an editor opens them, each a file of its own beside the add-on's res (so that the
// icons' folder stays as small as an add-on's), checked once opened; sent in bursts, each waited
// for until its last document's diagnostics are published.
void measureDocuments(const QString &tool, const BenchAddon &addon)
{
    constexpr int kDocuments = 10000;
    constexpr int kDocumentSize = 10 * 1024;
    constexpr int kOpenBurst = 100;
    const QString folder = addon.folder() + QStringLiteral("/documents");
    QDir().mkpath(folder);
    QStringList uris;
    qint64 utf8Size = 0;
    QVector<QByteArray> contents;
    for (int i = 0; i < kDocuments; ++i) {
        const QString path = folder + QStringLiteral("/document%1.xml").arg(i);
        const QByteArray content = configurationOf(kDocumentSize, i * 20);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        uris.append(QUrl::fromLocalFile(path).toString());
        contents.append(content);
        utf8Size += content.size();
    }
    Client client(tool, {});
    const double idle = client.residentMemory();
    QElapsedTimer timer;
    timer.start();
    for (int first = 0; first < kDocuments; first += kOpenBurst) {
        QByteArray burst;
        for (int i = first; i < first + kOpenBurst; ++i)
            burst += Lsp::framed(QJsonDocument(didOpen(uris.at(i), contents.at(i))).toJson(QJsonDocument::Compact));
        client.sendAll(burst);
        const QByteArray last = QJsonDocument(QJsonObject{{QStringLiteral("uri"), uris.at(first + kOpenBurst - 1)}})
                                    .toJson(QJsonDocument::Compact).mid(1).chopped(1);
        client.waitFor([&last](const QByteArray &body) {
            return body.contains("\"method\":\"textDocument/publishDiagnostics\"") && body.contains(last);
        });
    }
    const double peak = client.peakMemory();
    const double each = (peak - idle) * 1024 * 1024 / kDocuments;
    const double size = double(utf8Size) / kDocuments;
    std::printf("  %d open documents of %.1f KB: idle %.1f MiB, peak %.1f MiB, %.1f KB each, %.2f times its UTF-8 "
                "size (goal <= 4); %.1f s to open them\n",
                kDocuments, size / 1024, idle, peak, each / 1024, each / size, double(timer.elapsed()) / 1000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lsp_bench TOOL [--edits N] [--only speed|bodies|documents]\n");
        return 2;
    }
    const QString tool = QString::fromLocal8Bit(argv[1]);
    int edits = 10000;
    QByteArray only;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (QByteArray(argv[i]) == "--edits")
            edits = std::max(100, std::atoi(argv[i + 1]));
        else if (QByteArray(argv[i]) == "--only")
            only = argv[i + 1];
    }
    const BenchAddon addon(kEntries);
    QFile file(addon.configFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray content = file.readAll();
    std::printf("== The language server, %d entries (%lld bytes), debounce 0\n", kEntries, addon.size());
    if (only.isEmpty() || only == "speed") {
        // The entries' resource paths are in no icon.rcc here: a note each, unless that rule is left out.
        measureSpeed(tool, addon, content, {"no diagnostics", {QStringLiteral("host-resource")}});
        measureSpeed(tool, addon, content, {"a note per resource path", {}});
        measureMemory(tool, addon, content, edits);
    }
    if (only.isEmpty() || only == "bodies")
        measureBodies(tool);
    if (only.isEmpty() || only == "documents")
        measureDocuments(tool, addon);
    return 0;
}
