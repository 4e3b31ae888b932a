// lsp: the checker in the author's editor, as a language server over stdin and stdout.
#include <QtCore/QCoreApplication>

#include "commands.h"
#include "server.h"
#include "transport.h"

namespace rezurodizuvezuzozar::Commands {

int lsp(int debounceMilliseconds, const QString &documentation, const QString &toolVersion)
{
    Lsp::StdioTransport transport;
    const Lsp::ServerOptions options{debounceMilliseconds, documentation, toolVersion};
    Lsp::Server server(options, [&transport](const QByteArray &message) {
        // The client has gone: there is no one left to serve.
        if (!transport.send(message))
            QCoreApplication::exit(UsageOrIoError);
    });
    QObject::connect(&transport, &Lsp::StdioTransport::received, &server, [&server, &transport] {
        server.receive(transport.take());
    });
    QObject::connect(&transport, &Lsp::StdioTransport::writeFailed, &server,
                     [] { QCoreApplication::exit(UsageOrIoError); });
    QObject::connect(&server, &Lsp::Server::finished, &server, [](int exitCode) { QCoreApplication::exit(exitCode); });
    transport.start();
    return QCoreApplication::exec();
}

} // namespace rezurodizuvezuzozar::Commands
