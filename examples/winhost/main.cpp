// A Windows host in miniature: it loads rezurodizuvezuzozar.dll at run time, as the host suite
// loads its add-ons, binds the four exports by their decorated names and prints the table of
// the add-on folder given on the command line:
//   onlinefilewinhost ADDON_FOLDER [LIBRARY]
// LIBRARY is the DLL's path, as the host loads it from its add-on folder; by default the DLL is
// found beside this program.
#include <windows.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "rezurodizuvezuzozar.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

namespace {

using InitFunction = void (*)();
using SetResPathFunction = void (*)(QString);
using GetInfoFunction = QMap<QString, VynOnlineFileInfoStruct> (*)();
using UninitFunction = void (*)();

template <typename Function>
Function bind(HMODULE library, const char *decoratedName)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, decoratedName)));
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
    const QString libraryPath = argc == 3 ? QDir::toNativeSeparators(QString::fromLocal8Bit(argv[2]))
                                          : QStringLiteral("rezurodizuvezuzozar.dll");

    const HMODULE library = LoadLibraryW(libraryPath.toStdWString().c_str());
    if (!library) {
        out << "cannot load " << libraryPath << '\n';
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
    out << table.size() << " online file types\n\n" << tableAsText(table);

    // The library registers the bundle's checked bytes, not its path: its files are there.
    const QString icon = table.value(QStringLiteral("onlinedocument")).svgPath;
    out << "Icon bundle registered, " << icon << " readable: " << (QFile(icon).open(QIODevice::ReadOnly) ? "yes" : "no")
        << '\n';
    uninit();
    out.flush();
    FreeLibrary(library);
    return table.isEmpty() ? 1 : 0;
}
