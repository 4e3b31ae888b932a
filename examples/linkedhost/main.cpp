// A Windows host in miniature that links rezurodizuvezuzozar.dll instead of loading it: through
// the delay-import library (librezurodizuvezuzozar.delay.a), so that the program starts without
// the DLL, which lives in addons/rezurodizuvezuzozar beside the program, where the loader does
// not look. After checking the DLL's major version there, the host loads it from there itself,
// with LoadLibraryW, before the first call: that call then binds to the module already loaded,
// and a DLL that cannot be loaded (one it imports is missing, Qt5Xml.dll say) is a message and
// exit status 1 instead of the delay-load exception that would end the program at that call.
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

// What Windows says of an error code, on one line.
QString errorText(DWORD error)
{
    std::vector<wchar_t> text(512);
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text.data(), DWORD(text.size()), nullptr);
    return QString::fromWCharArray(text.data(), int(length)).simplified();
}

// Owns a module that LoadLibraryW loaded. The delay-load stubs take a reference of their own at
// the first call, so the DLL stays loaded for the program's life.
class LoadedModule
{
public:
    explicit LoadedModule(const wchar_t *path) : m_module(LoadLibraryW(path)) {}
    ~LoadedModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;

    bool isLoaded() const { return m_module != nullptr; }

private:
    HMODULE m_module;
};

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

    // Before the first call: a DLL of another major version would misread every record, and a
    // DLL that cannot be loaded would end the program in that call.
    const QString dll = addonFolder + QLatin1String("/rezurodizuvezuzozar.dll");
    std::wstring path;
    if (!isBinaryCompatible(dllFileVersion(nativePath(dll, &path)))) {
        out << "no rezurodizuvezuzozar.dll of major version " << REZURODIZUVEZUZOZAR_VERSION_MAJOR
            << " in " << QDir::toNativeSeparators(addonFolder) << '\n';
        return 1;
    }
    const LoadedModule library(path.c_str());
    if (!library.isLoaded()) {
        const DWORD error = GetLastError();
        out << "cannot load " << QDir::toNativeSeparators(dll) << " or a DLL it imports: " << errorText(error)
            << " (error " << error << ")\n";
        return 1;
    }

    InitOnlineFileConfig(); // binds to the module loaded above
    SetResPath(addonFolder);
    const OnlineFileTable table = GetOnlineFileInfo();
    UninitOnlineFileConfig();

    out << "Add-on folder: " << QDir::toNativeSeparators(addonFolder) << '\n';
    out << table.size() << " online file types\n\n" << tableAsText(table);
    return table.isEmpty() ? 1 : 0;
}
