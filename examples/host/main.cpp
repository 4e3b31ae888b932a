// A host in miniature: it uses the library exactly as the host suite does, through the public
// header, and prints the file-type table that an add-on folder yields.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTextStream>

#include "rezurodizuvezuzozar.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString addonFolder = arguments.size() > 1 ? arguments.at(1)
                                                     : QStringLiteral(REZ_SAMPLE_ADDON_DIR);

    const QStringList qtResources = QDir(QStringLiteral(":/")).entryList();
    InitOnlineFileConfig();
    SetResPath(addonFolder);
    QStringList bundleResources = QDir(QStringLiteral(":/")).entryList();
    for (const QString &own : qtResources)
        bundleResources.removeOne(own);
    const OnlineFileTable table = GetOnlineFileInfo();

    QTextStream out(stdout);
    out << "Add-on folder: " << QDir::toNativeSeparators(addonFolder) << '\n';
    out << "Icon bundle: " << (bundleResources.isEmpty() ? QStringLiteral("none registered")
                                                         : QLatin1String(":/") + bundleResources.join(QLatin1String(", :/")))
        << '\n';
    out << table.size() << " online file types\n\n";
    out << tableAsText(table);

    UninitOnlineFileConfig();
    return table.isEmpty() ? 1 : 0;
}
