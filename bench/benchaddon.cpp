#include "benchaddon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtXml/QDomDocument>

namespace {

const char *const kIcons[] = {"document", "sheet", "slide", "pdf", "form", "link"};

void writeIcons(const QString &folder)
{
    QDir().mkpath(folder);
    for (const char *icon : kIcons) {
        QFile file(folder + QStringLiteral("/%1.png").arg(QLatin1String(icon)));
        file.open(QIODevice::WriteOnly);
    }
}

} // namespace

QByteArray realisticEntry(int index)
{
    const QByteArray icon = kIcons[index % 6];
    const QByteArray n = QByteArray::number(index);
    return "    <type" + n + " suffix=\"ext" + n + "\" appType=\"" + icon + "\" isOnlineFile=\"true\""
        " isSupportConfig=\"true\" icoPath=\"/icons/" + icon + ".png\""
        " icoResPath=\":/onlinefile/" + icon + ".svg\" svgPath=\":/onlinefile/" + icon + ".svg\""
        " svg24Path=\":/onlinefile/" + icon + "_24.svg\" svgIconName=\"onlinefile_" + icon + "\""
        " svgThumbIconName=\"onlinefile_" + icon + "_thumb\" isSupportOpen=\"true\""
        " url=\"https://docs.example.com/" + icon + "/{fileId}?kind=" + n + "\""
        " openWidgetType=\"browser\" openCmd=\"open-" + icon + "\" isFullUrl=\"false\""
        " showFileSuffix=\"true\" allowShare=\"true\" showHistoryVersionMenu=\"true\""
        " allowCopy=\"true\" allowCut=\"false\" allowCooperateEdit=\"true\""
        " showDuplicateMenu=\"true\" showTransferMenu=\"false\" showSendShareFolderMenu=\"true\""
        " extraParam=\"editor=" + icon + ";mode=edit;kind=" + n + "\"/>\n";
}

BenchAddon::BenchAddon(int entries, Icons icons, const QString &installFolder)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("res"));
    if (icons == Icons::InRes) {
        writeIcons(m_dir.path() + QLatin1String("/res/icons"));
    } else if (icons == Icons::InInstallFolder) {
        m_installedIcons = installFolder + QLatin1String("/addons/rezurodizuvezuzozar/res/icons");
        writeIcons(m_installedIcons);
    }
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <types>\n";
    for (int i = 0; i < entries; ++i)
        content += realisticEntry(i);
    content += "  </types>\n</onlinefileconfig>\n";
    QFile file(configFile());
    file.open(QIODevice::WriteOnly);
    file.write(content);
    m_size = content.size();
}

BenchAddon::~BenchAddon()
{
    if (!m_installedIcons.isEmpty())
        QDir(m_installedIcons).removeRecursively();
}

bool domParseAlone(const QString &configFile)
{
    QFile file(configFile);
    QDomDocument document;
    return file.open(QIODevice::ReadOnly) && document.setContent(&file);
}
