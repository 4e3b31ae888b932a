// A Windows host in miniature: it loads rezurodizuvezuzozar.dll at run time from the add-on's
// folder with QLibrary, as the host suite loads its add-ons, after checking that the DLL's
// VERSIONINFO has the major version of the header it was built with; it binds the four exports
// by their decorated names and prints the table of the add-on folder given on the command line:
//   onlinefilewinhost ADDON_FOLDER [LIBRARY]
// LIBRARY is the DLL's path, as the host loads it from its add-on folder; by default the DLL is
// found beside this program.
#include <windows.h>

#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>
#include <QtCore/QTextStream>

#include "rezurodizuvezuzozar.h"
#include "rezurodizuvezuzozar_dllversion.h"
#include "rezurodizuvezuzozar_version.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

namespace {

using InitFunction = void (*)();
using SetResPathFunction = void (*)(QString);
using GetInfoFunction = QMap<QString, VynOnlineFileInfoStruct> (*)();
using UninitFunction = void (*)();

template <typename Function>
Function bind(QLibrary &library, const char *decoratedName)
{
    return reinterpret_cast<Function>(library.resolve(decoratedName));
}

QString besideThisProgram(const QString &name)
{
    std::vector<wchar_t> path(32768); // the longest path Windows has
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    const QString program = QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(length)));
    return program.left(program.lastIndexOf(QLatin1Char('/')) + 1) + name;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    if (argc < 2 || argc > 3) {
        out << "usage: onlinefilewinhost ADDON_FOLDER [LIBRARY]\n";
        return 2;
    }
    const QString addonFolder = QDir::fromNativeSeparators(QString::fromLocal8Bit(argv[1]));
    const QString libraryPath = argc == 3 ? QDir::fromNativeSeparators(QString::fromLocal8Bit(argv[2]))
                                          : besideThisProgram(QStringLiteral("rezurodizuvezuzozar.dll"));

    const DllVersion version = dllFileVersion(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(libraryPath).utf16()));
    if (!isBinaryCompatible(version)) {
        out << QDir::toNativeSeparators(libraryPath) << " is not a rezurodizuvezuzozar "
            << REZURODIZUVEZUZOZAR_VERSION_MAJOR << ".x: "
            << (version.found ? QStringLiteral("version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch)
                              : QStringLiteral("no version resource"))
            << '\n';
        return 1;
    }

    QLibrary library(libraryPath);
    if (!library.load()) {
        out << "cannot load " << QDir::toNativeSeparators(libraryPath) << ": " << library.errorString() << '\n';
        return 1;
    }
    const auto init = bind<InitFunction>(library, "_Z20InitOnlineFileConfigv");
    const auto setResPath = bind<SetResPathFunction>(library, "_Z10SetResPath7QString");
    const auto getInfo = bind<GetInfoFunction>(library, "_Z17GetOnlineFileInfov");
    const auto uninit = bind<UninitFunction>(library, "_Z22UninitOnlineFileConfigv");
    if (!init || !setResPath || !getInfo || !uninit) {
        out << "rezurodizuvezuzozar.dll lacks one of the four exports\n";
        return 1;
    }

    init();
    setResPath(addonFolder);
    const OnlineFileTable table = getInfo();
    out << "Add-on folder: " << addonFolder << '\n';
    out << "Library: " << QDir::toNativeSeparators(libraryPath) << ", version " << version.major
        << '.' << version.minor << '.' << version.patch << '\n';
    out << table.size() << " online file types\n\n" << tableAsText(table);

    // The library registers the bundle's checked bytes, not its path: its files are there.
    const QString icon = table.value(QStringLiteral("onlinedocument")).svgPath;
    out << "Icon bundle registered, " << icon << " readable: " << (QFile(icon).open(QIODevice::ReadOnly) ? "yes" : "no")
        << '\n';
    uninit();
    out.flush();
    library.unload();
    return table.isEmpty() ? 1 : 0;
}
