/*
 * Reads a whole file at once; a failed open yields the fallback.
 */
#include "readfile.h"

#include <QtCore/QFile>

QByteArray readFile(const QString &path, const QByteArray &ifUnreadable)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : ifUnreadable;
}
