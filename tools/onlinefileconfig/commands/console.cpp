// What the commands share: errors on stderr, paths as the platform writes them, whether stdout
// shows colour, and text in UTF-8 on a Windows console.
#include <cstdio>

#ifdef _WIN32
#  include <io.h>
#  include <windows.h>
#else
#  include <unistd.h>
#endif

#include <QtCore/QDir>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>

#include "commands.h"

namespace rezurodizuvezuzozar::Commands {

namespace {

#ifdef _WIN32
// The console's output code page, as it was before the tool set its own, put back at exit: the
// console outlives the tool.
class ConsoleOutputCodePage
{
public:
    explicit ConsoleOutputCodePage(UINT codePage) : m_previous(GetConsoleOutputCP())
    {
        m_changed = m_previous != 0 && m_previous != codePage && SetConsoleOutputCP(codePage);
    }
    ~ConsoleOutputCodePage()
    {
        if (m_changed)
            SetConsoleOutputCP(m_previous);
    }
    ConsoleOutputCodePage(const ConsoleOutputCodePage &) = delete;
    ConsoleOutputCodePage &operator=(const ConsoleOutputCodePage &) = delete;

private:
    UINT m_previous;
    bool m_changed = false;
};
#endif

bool stdoutIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

} // namespace

int fail(const QString &message)
{
    QTextStream(stderr) << "onlinefileconfig: " << message << '\n';
    return UsageOrIoError;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Colour for a terminal that shows it: never when NO_COLOR is set, unless asked for. A Windows
// console gets it only when it can be switched to reading escape sequences.
bool useColour(const QString &choice)
{
    if (choice == QLatin1String("always"))
        return true;
    if (choice == QLatin1String("never") || !qEnvironmentVariableIsEmpty("NO_COLOR") || !stdoutIsTerminal())
        return false;
#ifdef _WIN32
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return GetConsoleMode(console, &mode) && SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
    return true;
#endif
}

// Qt writes text in the locale's codec, on Windows the ANSI code page, where "→" becomes "?".
// File names are not touched: Qt opens files by their UTF-16 names there.
void useUnicodeConsole()
{
#ifdef _WIN32
    QTextCodec::setCodecForLocale(QTextCodec::codecForMib(106));
    static const ConsoleOutputCodePage utf8(CP_UTF8);
#endif
}

} // namespace rezurodizuvezuzozar::Commands
