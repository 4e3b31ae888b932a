// A whole file as the tests compare it.
#ifndef REZ_TESTS_READFILE_H
#define REZ_TESTS_READFILE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The file's bytes, or ifUnreadable when it cannot be opened.
QByteArray readFile(const QString &path, const QByteArray &ifUnreadable = QByteArray());

#endif // REZ_TESTS_READFILE_H
