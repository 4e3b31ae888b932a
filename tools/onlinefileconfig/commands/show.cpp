// show: the table exactly as the host receives it, through the library's four exports.
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextStream>

#include "commands.h"
#include "addonpaths.h"
#include "rezurodizuvezuzozar.h"
#include "source.h"
#include "tabletext.h"

namespace rezurodizuvezuzozar::Commands {

namespace {

// The members the file sets, by the checker's reading of the file's structure.
SetMembers setByAuthor(ConfigSource source)
{
    QString error;
    if (readConfig(&source, &error) != ReadStatus::Read)
        return SetMembers();
    return membersSetIn(source);
}

} // namespace

int show(const QString &path, bool json)
{
    const ConfigSource source = locateConfig(path);
    if (!QFileInfo::exists(path) || !QFileInfo(resFolder(source.resPath)).isDir())
        return fail(QStringLiteral("%1 has no res folder").arg(source.resPath));
    // The library would refuse it too; reading it here would block on a FIFO.
    const QFileInfo file(source.file);
    if (file.exists() && !file.isFile())
        return fail(QStringLiteral("cannot read %1: not a regular file, which the host never reads").arg(source.file));

    InitOnlineFileConfig();
    SetResPath(source.resPath);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    QTextStream out(stdout);
    if (json) {
        out << QJsonDocument(tableAsJson(table)).toJson(QJsonDocument::Indented);
    } else {
        out << tableAsText(table, setByAuthor(source));
        if (!table.isEmpty())
            QTextStream(stderr) << "onlinefileconfig: \"*\" marks the values the file sets; the others are defaults\n";
    }
    if (table.isEmpty())
        QTextStream(stderr) << "onlinefileconfig: the host sees no entries; run check\n";
#ifndef _WIN32
    // The host is Windows: it finds some icons that this machine's library does not.
    QTextStream(stderr) << "onlinefileconfig: this is the table of the library built for this "
                           "machine, not Windows; check predicts the Windows host's icons\n";
#endif
    return table.isEmpty() ? Findings : Clean;
}

} // namespace rezurodizuvezuzozar::Commands
