/*
 * Builds a temporary add-on folder for the benchmarks and supplies two of the operations they
 * time. The constructor lays out res, puts empty icon files where the chosen placement wants them
 * and writes a configuration joined from realisticEntry. m_ownIcons decides the icon names both in
 * that text and in iconPath, so probeEveryEntrysIcon asks for the names the configuration holds.
 * The destructor removes the icons written outside the temporary folder.
 */
#include "benchaddon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtXml/QDomDocument>

namespace {

const char *const kIcons[] = {"document", "sheet", "slide", "pdf", "form", "link"};

// Opening for writing is enough to create a file. The icons stay empty, since the probes here ask
// only whether they exist.
void writeIcons(const QString &folder)
{
    QDir().mkpath(folder);
    for (const char *icon : kIcons) {
        QFile file(folder + QStringLiteral("/%1.png").arg(QLatin1String(icon)));
        file.open(QIODevice::WriteOnly);
    }
}

// The kind repeats every six entries but the number does not: 1 gives sheet1, 7 gives sheet7.
QByteArray ownIconName(int index)
{
    return kIcons[index % 6] + QByteArray::number(index);
}

} // namespace

// Index 8 gives the tag type8, the suffix ext8 and the kind slide (8 % 6 = 2). ownIcon changes
// icoPath alone, here to /icons/slide8.png.
QByteArray realisticEntry(int index, bool ownIcon)
{
    const QByteArray icon = kIcons[index % 6];
    const QByteArray n = QByteArray::number(index);
    const QByteArray iconFile = ownIcon ? ownIconName(index) : icon;
    return "    <type" + n + " suffix=\"ext" + n + "\" appType=\"" + icon + "\" isOnlineFile=\"true\""
        " isSupportConfig=\"true\" icoPath=\"/icons/" + iconFile + ".png\""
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
    : m_entries(entries), m_ownIcons(icons == Icons::EachItsOwn)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("res"));
    if (icons == Icons::InRes) {
        writeIcons(m_dir.path() + QLatin1String("/res/icons"));
    } else if (icons == Icons::InInstallFolder) {
        m_installedIcons = installFolder + QLatin1String("/addons/rezurodizuvezuzozar/res/icons");
        writeIcons(m_installedIcons);
    } else if (icons == Icons::EachItsOwn) {
        const QString folder = m_dir.path() + QLatin1String("/res/icons/");
        QDir().mkpath(folder);
        // With 12 entries this writes document0, link5 and form10. Entry 0 gets its icon at any
        // size, and first_load checks for that one.
        for (int i = 0; i < entries; i += 5) {
            QFile file(folder + QLatin1String(ownIconName(i)) + QLatin1String(".png"));
            file.open(QIODevice::WriteOnly);
        }
    }
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <types>\n";
    for (int i = 0; i < entries; ++i)
        content += realisticEntry(i, m_ownIcons);
    content += "  </types>\n</onlinefileconfig>\n";
    QFile file(configFile());
    file.open(QIODevice::WriteOnly);
    file.write(content);
    m_size = content.size();
}

BenchAddon::~BenchAddon()
{
    // An empty path would make QDir mean the current directory, and removeRecursively would delete
    // that instead.
    if (!m_installedIcons.isEmpty())
        QDir(m_installedIcons).removeRecursively();
}

QString BenchAddon::iconPath(int index) const
{
    const QByteArray icon = m_ownIcons ? ownIconName(index) : QByteArray(kIcons[index % 6]);
    return QLatin1String("/icons/") + QLatin1String(icon) + QLatin1String(".png");
}

int probeEveryEntrysIcon(const BenchAddon &addon, const QString &installFolder)
{
    const QString res = addon.folder() + QLatin1String("/res");
    const QString installed = installFolder + QLatin1String("/addons/rezurodizuvezuzozar/res");
    int found = 0;
    for (int i = 0; i < addon.entries(); ++i) {
        const QString name = addon.iconPath(i);
        // An icon found in res costs one probe, because || stops there; otherwise the second
        // folder is asked too.
        found += QFileInfo::exists(res + name) || QFileInfo::exists(installed + name);
    }
    return found;
}

// The DOM is built and freed within the call, so a timer around it counts both.
bool domParseAlone(const QString &configFile)
{
    QFile file(configFile);
    QDomDocument document;
    return file.open(QIODevice::ReadOnly) && document.setContent(&file);
}
