#include "addonbundle.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>

#include "configobject.h"
#include "iconbundle.h"

namespace rezurodizuvezuzozar {

namespace {

const QString kRoot = QStringLiteral("/onlinefileconfig-addon");

} // namespace

AddonBundle::AddonBundle(const QString &resPath)
{
    m_data = IconBundle::readIfSafe(iconBundlePath(resPath));
    if (!m_data.isEmpty())
        m_registered = QResource::registerResource(data(), kRoot);
}

AddonBundle::~AddonBundle()
{
    if (m_registered)
        QResource::unregisterResource(data(), kRoot);
}

bool AddonBundle::contains(const QString &resourcePath) const
{
    return m_registered && resourcePath.startsWith(QLatin1String(":/")) && QFileInfo(mapped(resourcePath)).isFile();
}

QByteArray AddonBundle::read(const QString &resourcePath) const
{
    if (!contains(resourcePath))
        return QByteArray();
    QFile file(mapped(resourcePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString AddonBundle::mapped(const QString &resourcePath) const
{
    return QLatin1Char(':') + kRoot + resourcePath.mid(1);
}

const uchar *AddonBundle::data() const
{
    return reinterpret_cast<const uchar *>(m_data.constData());
}

} // namespace rezurodizuvezuzozar
