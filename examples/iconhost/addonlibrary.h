// The library as a host loads it: at run time, from the add-on's folder, with the four exports
// bound by their decorated names. On Windows the DLL's VERSIONINFO is read first, without running
// the DLL, and a major version other than the header's is refused: its record differs.
#ifndef REZ_ICONHOST_ADDONLIBRARY_H
#define REZ_ICONHOST_ADDONLIBRARY_H

#include <QtCore/QLibrary>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "rezurodizuvezuzozar.h"

class AddonLibrary
{
public:
    using Table = QMap<QString, VynOnlineFileInfoStruct>;

    explicit AddonLibrary(const QString &path);

    // False, with errorString() saying why, when the file is of another major version, does not
    // load or lacks an export.
    bool load();
    QString errorString() const { return m_error; }

    void init() const { m_init(); }
    void setResPath(const QString &addonFolder) const { m_setResPath(addonFolder); }
    Table onlineFileInfo() const { return m_getInfo(); }
    void uninit() const { m_uninit(); }

private:
    bool hasCompatibleVersion();

    QLibrary m_library;
    QString m_error;
    void (*m_init)() = nullptr;
    void (*m_setResPath)(QString) = nullptr;
    Table (*m_getInfo)() = nullptr;
    void (*m_uninit)() = nullptr;
};

#endif // REZ_ICONHOST_ADDONLIBRARY_H
