#include "iconcauses.h"

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include "addonpaths.h"

namespace rezurodizuvezuzozar::IconCauses {

namespace {

// The path the host asks for, with either separator and "." and ".." resolved by text.
QString lookedUp(const QString &resPath, const QString &name)
{
    // Glued as the host glues it, with no separator inserted.
    QString path = resFolder(resPath) + name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

// The names below res on the way to name; none when it leaves res.
QStringList namesUnderRes(const QString &resPath, const QString &name)
{
    if (!outsideRes(resPath, name).isEmpty())
        return QStringList();
    const QString res = QDir::cleanPath(resFolder(resPath));
    return lookedUp(resPath, name).mid(res.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString composedKey(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toUpper();
}

// The entry of folder that name means once both are composed, spelt as on disk.
QString composedEntry(const QString &folder, const QString &name)
{
    const QString key = composedKey(name);
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (composedKey(entry) == key)
            return entry;
    }
    return QString();
}

} // namespace

QString outsideRes(const QString &resPath, const QString &name)
{
    const QString res = QDir::cleanPath(resFolder(resPath));
    const QString path = lookedUp(resPath, name);
    const bool inRes = path.compare(res, Qt::CaseInsensitive) == 0
        || path.startsWith(res + QLatin1Char('/'), Qt::CaseInsensitive);
    return inRes ? QString() : path;
}

DanglingLink danglingLinkOf(const QString &resPath, const QString &name)
{
    QString current = QDir::cleanPath(resFolder(resPath));
    const QStringList parts = namesUnderRes(resPath, name);
    for (int i = 0; i < parts.size(); ++i) {
        current += QLatin1Char('/') + parts.at(i);
        const QFileInfo entry(current);
        if (entry.isSymLink() && !entry.exists())
            return {current, entry.symLinkTarget(), i == parts.size() - 1};
        if (!entry.exists())
            break;
    }
    return DanglingLink();
}

QString composedMatch(const QString &resPath, const QString &name)
{
    // Accents are what composition changes: a name without any matches no other way, and its
    // folders need not be listed.
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return QString();
    QString current = QDir::cleanPath(resFolder(resPath));
    bool composedOtherwise = false;
    for (const QString &part : namesUnderRes(resPath, name)) {
        const QString entry = composedEntry(current, part);
        if (entry.isEmpty())
            return QString();
        composedOtherwise = composedOtherwise || entry.normalized(QString::NormalizationForm_C) != entry
            || part.normalized(QString::NormalizationForm_C) != part;
        current += QLatin1Char('/') + entry;
    }
    return composedOtherwise ? current : QString();
}

} // namespace rezurodizuvezuzozar::IconCauses
