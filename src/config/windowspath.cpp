/*
 * Judges and rewrites Windows paths as text alone, without asking a file system. One entry point
 * looks for device names among a path's parts, the other folds separators, "." and "..". Both scan
 * up to and including the string's size, so that the end of the text closes the last name as a
 * separator does. Names are cut out as QStringRef views, so their string must stay unchanged
 * meanwhile.
 */
#include "windowspath.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar::WindowsPath {

namespace {

const QLatin1Char kBackslash('\\');

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == kBackslash;
}

// A name's part that Win32 compares with the device names: up to its first dot or colon, less
// trailing spaces.
QStringRef deviceStem(const QStringRef &name)
{
    int end = 0;
    while (end < name.size() && name.at(end) != QLatin1Char('.') && name.at(end) != QLatin1Char(':'))
        ++end;
    // With "nul .txt" the dot leaves "nul " and this loop "nul". A name such as ".." ends as an
    // empty stem, which matches no device.
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    return name.left(end);
}

bool isDeviceName(const QStringRef &name)
{
    const QStringRef stem = deviceStem(name);
    for (const char *device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    // "COM1" goes on from here; "COM10" is an ordinary name.
    if (stem.size() != 4)
        return false;
    const QStringRef prefix = stem.left(3);
    if (prefix.compare(QLatin1String("COM"), Qt::CaseInsensitive) != 0
        && prefix.compare(QLatin1String("LPT"), Qt::CaseInsensitive) != 0)
        return false;
    const QChar digit = stem.at(3);
    return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0x00b9)
        || digit == QChar(0x00b2) || digit == QChar(0x00b3);
}

bool startsWithDeviceNamespace(const QString &path)
{
    // "\\.\", "\\?\" and "\??\", with either separator.
    if (path.size() < 4 || !isSeparator(path.at(0)) || !isSeparator(path.at(3)))
        return false;
    const QChar second = path.at(1);
    const QChar third = path.at(2);
    if (isSeparator(second))
        return third == QLatin1Char('.') || third == QLatin1Char('?');
    return second == QLatin1Char('?') && third == QLatin1Char('?');
}

// The length of the part ".." cannot take away: "C:\", "\\server\share\", "\", or "C:" and
// nothing for relative paths. Separators are backslashes already.
int rootLength(const QString &path, bool *absolute)
{
    *absolute = false;
    if (path.startsWith(QLatin1String("\\\\"))) {
        // The server and the share are the root, as Win32 keeps them.
        int at = path.indexOf(kBackslash, 2);
        if (at >= 0)
            at = path.indexOf(kBackslash, at + 1);
        *absolute = true;
        // For "\\server\share\a" the searches stop at 8 and 14, so the root is 15 characters long.
        // With no backslash after the share, the whole text is the root and nothing is left to
        // collapse.
        return at < 0 ? path.size() : at + 1;
    }
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()) {
        *absolute = path.size() >= 3 && path.at(2) == kBackslash;
        return *absolute ? 3 : 2;
    }
    if (path.startsWith(kBackslash)) {
        *absolute = true;
        return 1;
    }
    return 0;
}

} // namespace

bool namesDevice(const QString &path)
{
    if (startsWithDeviceNamespace(path))
        return true;
    int start = 0;
    for (int at = 0; at <= path.size(); ++at) {
        if (at < path.size() && !isSeparator(path.at(at)))
            continue;
        if (at > start && isDeviceName(path.midRef(start, at - start)))
            return true;
        start = at + 1;
    }
    return false;
}

QString collapsed(const QString &path)
{
    QString text = path;
    text.replace(QLatin1Char('/'), kBackslash);
    bool absolute = false;
    const int root = rootLength(text, &absolute);

    // Names kept so far, as positions in text: one pass, whatever the number of "..".
    QVector<QStringRef> names;
    // Kept ".." entries are all at the front of names, since one is appended only when no ordinary
    // name is left to remove. More names than this count therefore means that the last is
    // ordinary: "a\..\..\b" drops "a", keeps the second ".." and ends as "..\b".
    int keptDotDots = 0;
    int start = root;
    for (int at = root; at <= text.size(); ++at) {
        if (at < text.size() && text.at(at) != kBackslash)
            continue;
        const QStringRef name = text.midRef(start, at - start);
        start = at + 1;
        if (name.isEmpty() || name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            if (names.size() > keptDotDots) {
                names.removeLast();
            } else if (!absolute) {
                names.append(name);
                ++keptDotDots;
            }
            continue;
        }
        names.append(name);
    }

    QString result = text.left(root);
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            result += kBackslash;
        result += names.at(i);
    }
    // With no names left nothing is added: "a\..\" comes to an empty string, and a backslash there
    // would make a relative path absolute.
    if (!names.isEmpty() && text.endsWith(kBackslash))
        result += kBackslash;
    return result;
}

} // namespace rezurodizuvezuzozar::WindowsPath
