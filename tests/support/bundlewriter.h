// Icon bundles made in a test, in Qt's binary resource format, for fixtures that need an
// icon.rcc holding given files without running rcc.
#ifndef REZ_TESTS_BUNDLEWRITER_H
#define REZ_TESTS_BUNDLEWRITER_H

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// A bundle (format version 2, uncompressed) holding a small file at each path, such as
// "icons/doc.svg", which then reads as ":/icons/doc.svg" once registered at the root.
QByteArray bundleHolding(const QStringList &paths);

#endif // REZ_TESTS_BUNDLEWRITER_H
