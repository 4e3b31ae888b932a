#include "stdiochannel.h"

#include <windows.h>

namespace rezurodizuvezuzozar::Lsp::StdioChannel {

// The standard handles belong to the process, not to this code: they are never closed here.

QByteArray read(int maxSize)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE || maxSize <= 0)
        return QByteArray();
    QByteArray bytes(maxSize, Qt::Uninitialized);
    DWORD done = 0;
    // A pipe whose writer has gone fails with ERROR_BROKEN_PIPE: the end of input, as 0 bytes are.
    if (!ReadFile(input, bytes.data(), DWORD(maxSize), &done, nullptr))
        return QByteArray();
    bytes.resize(int(done));
    return bytes;
}

bool write(const QByteArray &bytes)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    const char *at = bytes.constData();
    DWORD left = DWORD(bytes.size());
    while (left > 0) {
        DWORD done = 0;
        if (!WriteFile(output, at, left, &done, nullptr) || done == 0)
            return false;
        at += done;
        left -= done;
    }
    return true;
}

} // namespace rezurodizuvezuzozar::Lsp::StdioChannel
