// A Windows host in miniature that links rezurodizuvezuzozar.dll instead of loading it: through
// the delay-import library (librezurodizuvezuzozar.delay.a), so that the DLL is loaded at the
// first call, not when the program starts. The DLL lives in addons/rezurodizuvezuzozar beside
// the program, where the loader does not look; the host names that folder with SetDllDirectoryW
// before the first call, after checking the DLL's major version there.
//   onlinefilelinkedhost [ADDON_FOLDER]    (default: addons/rezurodizuvezuzozar beside it)
#include <windows.h>

#include <vector>

#include <QtCore/QDir>
#include <QtCore/QTextStream>

#include "rezurodizuvezuzozar.h"
#include "rezurodizuvezuzozar_dllversion.h"
#include "tabletext.h"

using namespace rezurodizuvezuzozar;

namespace {

QString programFolder()
{
    std::vector<wchar_t> path(32768); // the longest path Windows has
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    const QString program = QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(length)));
    return program.left(program.lastIndexOf(QLatin1Char('/')));
}

const wchar_t *nativePath(const QString &path, std::wstring *storage)
{
    *storage = QDir::toNativeSeparators(path).toStdWString();
    return storage->c_str();
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    if (argc > 2) {
        out << "usage: onlinefilelinkedhost [ADDON_FOLDER]\n";
        return 2;
    }
    const QString addonFolder = argc == 2 ? QDir::fromNativeSeparators(QString::fromLocal8Bit(argv[1]))
                                          : programFolder() + QLatin1String("/addons/rezurodizuvezuzozar");

    // Before the first call: a missing DLL would end the program there, and one of another
    // major version would misread every record.
    std::wstring path;
    const DllVersion version =
        dllFileVersion(nativePath(addonFolder + QLatin1String("/rezurodizuvezuzozar.dll"), &path));
    if (!isBinaryCompatible(version)) {
        out << "no rezurodizuvezuzozar.dll of major version " << REZURODIZUVEZUZOZAR_VERSION_MAJOR
            << " in " << QDir::toNativeSeparators(addonFolder) << '\n';
        return 1;
    }
    if (!SetDllDirectoryW(nativePath(addonFolder, &path))) {
        out << "cannot add " << QDir::toNativeSeparators(addonFolder) << " to the DLL search path\n";
        return 1;
    }

    InitOnlineFileConfig(); // loads rezurodizuvezuzozar.dll
    SetResPath(addonFolder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    out << "Add-on folder: " << QDir::toNativeSeparators(addonFolder) << '\n';
    out << table.size() << " online file types\n\n" << tableAsText(table);
    return table.isEmpty() ? 1 : 0;
}
