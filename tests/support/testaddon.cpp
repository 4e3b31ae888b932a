/*
 * Builds a temporary add-on on disk for one test. The constructor makes res first, since
 * writeConfig only opens its file there, while addResFile goes through writeFileAt, which also
 * makes deeper folders. The directory is deleted with the object.
 */
#include "testaddon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "testicons.h"

TestAddon::TestAddon()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("res"));
}

void TestAddon::writeConfig(const QByteArray &content) const
{
    QFile file(resFolder() + QLatin1String("/onlinefileconfig.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QString TestAddon::addResFile(const QString &relativePath) const
{
    const QString path = resFolder() + QLatin1Char('/') + relativePath;
    writeFileAt(path, TestIcons::forName(relativePath));
    return path;
}

QByteArray configWith(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <types>\n" + entries
        + "\n  </types>\n</config>\n";
}

bool touchFile(const QString &path)
{
    return writeFileAt(path, QByteArray());
}

bool writeFileAt(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as failure, as does a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
