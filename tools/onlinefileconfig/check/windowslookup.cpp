#include "windowslookup.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include "windowspath.h"

namespace rezurodizuvezuzozar::WindowsLookup {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The names between separators, and the rules that splitting needed.
QStringList components(const QString &relative, Rules *rules)
{
    QStringList names;
    QString name;
    bool previousWasSeparator = false;
    for (const QChar c : relative) {
        if (!isSeparator(c)) {
            name += c;
            previousWasSeparator = false;
            continue;
        }
        if (c == QLatin1Char('\\'))
            *rules |= Rule::Backslash;
        if (previousWasSeparator)
            *rules |= Rule::RepeatedSeparator;
        previousWasSeparator = true;
        if (!name.isEmpty())
            names.append(name);
        name.clear();
    }
    if (!name.isEmpty())
        names.append(name);
    return names;
}

QString withoutTrailingDotsAndSpaces(const QString &name)
{
    int end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
        --end;
    return name.left(end);
}

} // namespace

QString Listings::entryFor(const QString &folder, const QString &name, Rules *rules)
{
    const QString exact = folder + QLatin1Char('/') + name;
#ifndef _WIN32
    // Where letter case counts, an entry that answers to the name as written is the exact one;
    // Windows answers whatever the letter case, and only its listing spells the entry.
    if (!folder.isEmpty() && QFileInfo::exists(exact))
        return exact;
#endif
    const Listing &entries = listing(folder);
    if (entries.names.contains(name))
        return exact;
    const auto equal = entries.byUpperCase.constFind(name.toUpper());
    if (equal == entries.byUpperCase.constEnd())
        return QString();
    *rules |= Rule::LetterCase;
    return folder + QLatin1Char('/') + equal.value();
}

const Listings::Listing &Listings::listing(const QString &folder)
{
    auto known = m_folders.constFind(folder);
    if (known != m_folders.constEnd())
        return known.value();
    Listing listed;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        listed.names.insert(entry);
        const QString upper = entry.toUpper();
        if (!listed.byUpperCase.contains(upper))
            listed.byUpperCase.insert(upper, entry);
    }
    return m_folders.insert(folder, listed).value();
}

Found find(const QString &folder, const QString &relative)
{
    Listings listings;
    return find(folder, relative, &listings);
}

Found find(const QString &folder, const QString &relative, Listings *listings)
{
    Found found;
    // Win32 holds no longer path, and takes a device name for a device wherever it stands.
    const QString whole = folder + relative;
    if (whole.size() > WindowsPath::kMaxLength || WindowsPath::namesDevice(whole))
        return found;
    Rules rules;
    // "." and ".." are resolved by the text of the path, before anything is looked up on disk:
    // "missing/../a.png" is found.
    QStringList names;
    int climbs = 0;
    for (const QString &written : components(relative, &rules)) {
        if (written == QLatin1String("."))
            continue;
        if (written != QLatin1String("..")) {
            names.append(written);
        } else if (!names.isEmpty()) {
            names.removeLast();
        } else {
            ++climbs;
        }
    }
    QString current = folder;
    for (int i = 0; i < climbs && QFileInfo(current).path() != current; ++i)
        current = QFileInfo(current).path();
    for (const QString &written : qAsConst(names)) {
        const QString name = withoutTrailingDotsAndSpaces(written);
        if (name != written)
            rules |= Rule::TrailingDotOrSpace;
        if (name.isEmpty())
            continue;
        current = listings->entryFor(current, name, &rules);
        if (current.isEmpty())
            return found;
    }
    const QFileInfo entry(current);
    // FIFOs, sockets and devices are not found: the host draws only files.
    if (!entry.isFile() && !entry.isDir())
        return found;
    found.path = entry.filePath();
    found.isFolder = entry.isDir();
    // What this machine finds by itself needed no rule, wherever it runs.
    if (!QFileInfo::exists(whole))
        found.rules = rules;
    return found;
}

QString describe(Rules rules)
{
    QStringList words;
    if (rules & Rule::Backslash)
        words.append(QStringLiteral("\"\\\" as a separator"));
    if (rules & Rule::RepeatedSeparator)
        words.append(QStringLiteral("repeated separators as one"));
    if (rules & Rule::TrailingDotOrSpace)
        words.append(QStringLiteral("trailing dots and spaces dropped"));
    if (rules & Rule::LetterCase)
        words.append(QStringLiteral("letter case ignored"));
    return words.join(QLatin1String(", "));
}

} // namespace rezurodizuvezuzozar::WindowsLookup
