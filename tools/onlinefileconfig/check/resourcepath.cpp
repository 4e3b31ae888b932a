#include "resourcepath.h"

#include <QtCore/QStringList>

namespace rezurodizuvezuzozar {

namespace {

// A path the cleaning leaves as it is, as most values are: the check, the preview and hover ask
// for each value several times.
bool isClean(const QString &value)
{
    return value.startsWith(QLatin1String(":/")) && !value.endsWith(QLatin1Char('/'))
        && !value.contains(QLatin1String("//")) && !value.contains(QLatin1String("/./"))
        && !value.contains(QLatin1String("/../")) && !value.endsWith(QLatin1String("/."))
        && !value.endsWith(QLatin1String("/.."));
}

} // namespace

QString hostResourcePath(const QString &value)
{
    if (!value.startsWith(QLatin1Char(':')))
        return QString();
    if (isClean(value))
        return value;
    QString path = value.mid(1);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    QStringList parts;
    int cleanedFrom = 0;
    if (path.startsWith(QLatin1String("//"))) {
        const int slash = path.indexOf(QLatin1Char('/'), 2);
        parts.append(path.mid(2, slash < 0 ? -1 : slash - 2));
        cleanedFrom = slash < 0 ? path.size() : slash;
    }
    const int kept = parts.size();
    for (const QString &part : path.mid(cleanedFrom).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..") && parts.size() > kept)
            parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);  // ".." above the root stays, and names nothing
    }
    parts.removeAll(QString());
    return QLatin1String(":/") + parts.join(QLatin1Char('/'));
}

} // namespace rezurodizuvezuzozar
