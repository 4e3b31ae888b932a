// The process's standard input and output as raw bytes: no text mode, no buffering of their own.
#ifndef REZ_TOOLS_LSP_STDIOCHANNEL_H
#define REZ_TOOLS_LSP_STDIOCHANNEL_H

#include <QtCore/QByteArray>

namespace rezurodizuvezuzozar::Lsp::StdioChannel {

// Waits for the next bytes of standard input, as many as are there up to maxSize; empty at the
// end of input or on an error.
QByteArray read(int maxSize);

// Writes all of bytes to standard output; false when it cannot.
bool write(const QByteArray &bytes);

} // namespace rezurodizuvezuzozar::Lsp::StdioChannel

#endif // REZ_TOOLS_LSP_STDIOCHANNEL_H
