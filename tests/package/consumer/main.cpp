/*
 * Loads the online file types for the res path in argv[1], prints their count, and exits 0 if
 * there are any, 1 if none, 2 without a path.
 */
#include <cstdio>

#include <rezurodizuvezuzozar.h>
#include <rezurodizuvezuzozar_version.h>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    InitOnlineFileConfig();
    SetResPath(QString::fromLocal8Bit(argv[1]));
    const QMap<QString, VynOnlineFileInfoStruct> table = GetOnlineFileInfo();
    UninitOnlineFileConfig();
    std::printf("%d online file types, library %s\n", int(table.size()),
                REZURODIZUVEZUZOZAR_VERSION_STRING);
    return table.isEmpty() ? 1 : 0;
}
