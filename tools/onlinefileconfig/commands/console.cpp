// What the commands share: errors on stderr, and whether stdout shows colour.
#include <cstdio>

#ifdef _WIN32
#  include <io.h>
#  include <windows.h>
#else
#  include <unistd.h>
#endif

#include <QtCore/QTextStream>

#include "commands.h"

namespace rezurodizuvezuzozar::Commands {

namespace {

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

} // namespace rezurodizuvezuzozar::Commands
