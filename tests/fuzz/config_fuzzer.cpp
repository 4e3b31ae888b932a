// Feeds any bytes to the library as its configuration file, through the four exports.
#include <cstddef>
#include <cstdint>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "rezurodizuvezuzozar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir addon;
    static const bool hasRes = QDir(addon.path()).mkpath(QStringLiteral("res/icons"));
    if (!hasRes)
        return 0;
    QFile file(addon.path() + QLatin1String("/res/onlinefileconfig.xml"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    InitOnlineFileConfig();
    SetResPath(addon.path());
    const QMap<QString, VynOnlineFileInfoStruct> first = GetOnlineFileInfo();
    const QMap<QString, VynOnlineFileInfoStruct> second = GetOnlineFileInfo();
    UninitOnlineFileConfig();
    // A loaded table is cached: the second call must give the very same table.
    if (first.size() != second.size())
        __builtin_trap();
    return 0;
}
