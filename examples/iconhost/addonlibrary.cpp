/*
 * Turns a library path into four callable pointers: version check, load, then lookup by name. The
 * first step that fails stores its reason in m_error and ends the sequence. The wrappers in the
 * header call the pointers unchecked, so load() must have returned true before they are used.
 */
#include "addonlibrary.h"

#include <QtCore/QDir>

#ifdef Q_OS_WIN
#  include "rezurodizuvezuzozar_dllversion.h"
#endif
#include "rezurodizuvezuzozar_version.h"

namespace {

template <typename Function>
void bind(QLibrary &library, const char *decoratedName, Function &function)
{
    // The cast takes its signature from the member passed in; a name that is not found gives null.
    function = reinterpret_cast<Function>(library.resolve(decoratedName));
}

} // namespace

AddonLibrary::AddonLibrary(const QString &path)
    : m_library(path)
{
}

bool AddonLibrary::hasCompatibleVersion()
{
#ifdef Q_OS_WIN
    using namespace rezurodizuvezuzozar;
    const std::wstring path = QDir::toNativeSeparators(m_library.fileName()).toStdWString();
    const DllVersion version = dllFileVersion(path.c_str());
    if (isBinaryCompatible(version))
        return true;
    m_error = QStringLiteral("%1 is not a rezurodizuvezuzozar %2.x: %3")
                  .arg(QDir::toNativeSeparators(m_library.fileName()))
                  .arg(REZURODIZUVEZUZOZAR_VERSION_MAJOR)
                  .arg(version.found ? QStringLiteral("version %1.%2.%3")
                                           .arg(version.major).arg(version.minor).arg(version.patch)
                                     : QStringLiteral("no version resource"));
    return false;
#else
    // The soname carries the major version: the loader never hands out another one.
    return true;
#endif
}

bool AddonLibrary::load()
{
    if (!hasCompatibleVersion())
        return false;
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    // Decorated names encode parameter types but not the return type: 7QString is a QString passed
    // by value, so a changed parameter leaves the pointer null, while a changed return type would
    // still bind.
    bind(m_library, "_Z20InitOnlineFileConfigv", m_init);
    bind(m_library, "_Z10SetResPath7QString", m_setResPath);
    bind(m_library, "_Z17GetOnlineFileInfov", m_getInfo);
    bind(m_library, "_Z22UninitOnlineFileConfigv", m_uninit);
    if (m_init && m_setResPath && m_getInfo && m_uninit)
        return true;
    m_error = QStringLiteral("%1 lacks one of the four exports").arg(m_library.fileName());
    return false;
}
