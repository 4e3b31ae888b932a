#include "addonbundle.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>
#include <QtCore/QXmlStreamReader>

#include "addonpaths.h"
#include "iconbundle.h"
#include "regularfile.h"
#include "spelling.h"

namespace rezurodizuvezuzozar {

namespace {

const QString kRoot = QStringLiteral("/onlinefileconfig-addon");

// Far above any real .qrc.
constexpr qint64 kMaxQrcSize = 4 * 1024 * 1024;

// "/a//b/" as rcc reads it: "/a/b".
QString cleanResourcePath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

AddonBundle::AddonBundle(const QString &resPath)
{
    const QString bundlePath = iconBundlePath(resPath);
    if (QFileInfo::exists(bundlePath) || QFileInfo(bundlePath).isSymLink()) {
        m_data = IconBundle::readIfSafe(bundlePath);
        m_state = !m_data.isEmpty() && QResource::registerResource(data(), kRoot) ? State::Registered
                                                                                 : State::Refused;
        if (m_state == State::Registered)
            listRegistered();
        return;
    }
    const QString qrcPath = resFolder(resPath) + QLatin1String("/icon.qrc");
    if (QFileInfo(qrcPath).isFile()) {
        m_state = State::SourceOnly;
        listSource(qrcPath);
    }
}

AddonBundle::~AddonBundle()
{
    if (m_state == State::Registered)
        QResource::unregisterResource(data(), kRoot);
}

QString AddonBundle::nearestFile(const QString &resourcePath) const
{
    if (!m_nearest)
        m_nearest.reset(new NearestNames(m_files));
    return m_nearest->nearestTo(resourcePath);
}

bool AddonBundle::contains(const QString &resourcePath) const
{
    return resourcePath.startsWith(QLatin1String(":/")) && m_fileSet.contains(cleanResourcePath(resourcePath.mid(1)));
}

QByteArray AddonBundle::read(const QString &resourcePath) const
{
    if (m_state != State::Registered || !contains(resourcePath))
        return QByteArray();
    QFile file(mapped(resourcePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 AddonBundle::expandedSize(const QString &resourcePath) const
{
    if (m_state != State::Registered || !contains(resourcePath))
        return -1;
    return QResource(mapped(resourcePath)).uncompressedSize();
}

bool AddonBundle::ownsPrefixOf(const QString &resourcePath) const
{
    if (!resourcePath.startsWith(QLatin1String(":/")))
        return false;
    const QStringList parts = resourcePath.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() > 1 && m_prefixes.contains(parts.first());
}

void AddonBundle::listRegistered()
{
    const QString root = QLatin1Char(':') + kRoot;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        addFile(it.next().mid(root.size()));
    m_files.sort();
}

// The files as rcc lists them: each <file> under its <qresource>'s prefix, by its alias if it
// has one.
void AddonBundle::listSource(const QString &qrcPath)
{
    QByteArray content;
    if (!readRegularFile(qrcPath, kMaxQrcSize, &content))
        return;
    QXmlStreamReader reader(content);
    QString prefix;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("qresource")) {
            prefix = reader.attributes().value(QLatin1String("prefix")).toString();
        } else if (reader.name() == QLatin1String("file")) {
            const QString alias = reader.attributes().value(QLatin1String("alias")).toString();
            const QString file = reader.readElementText().trimmed();
            addFile(prefix + QLatin1Char('/') + (alias.isEmpty() ? file : alias));
        }
    }
    m_files.sort();
}

void AddonBundle::addFile(const QString &path)
{
    const QString clean = cleanResourcePath(path);
    if (m_fileSet.contains(clean))
        return;
    m_fileSet.insert(clean);
    m_files.append(QLatin1Char(':') + clean);
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 1)
        m_prefixes.insert(parts.first());
}

QString AddonBundle::mapped(const QString &resourcePath) const
{
    return QLatin1Char(':') + kRoot + cleanResourcePath(resourcePath.mid(1));
}

const uchar *AddonBundle::data() const
{
    return reinterpret_cast<const uchar *>(m_data.constData());
}

} // namespace rezurodizuvezuzozar
