/*
 * Flattens the table into one list with the same number of cells per entry, so that a cell's
 * position gives its member.
 */
#include "iconcells.h"

const QVector<DrawableMember> &drawableMembers()
{
    static const QVector<DrawableMember> members{
        {QLatin1String("icoPath"), &VynOnlineFileInfoStruct::icoPath},
        {QLatin1String("icoResPath"), &VynOnlineFileInfoStruct::icoResPath},
        {QLatin1String("svgPath"), &VynOnlineFileInfoStruct::svgPath},
        {QLatin1String("svg24Path"), &VynOnlineFileInfoStruct::svg24Path},
    };
    return members;
}

QVector<IconCell> iconCells(const QMap<QString, VynOnlineFileInfoStruct> &table)
{
    QVector<IconCell> cells;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        for (const DrawableMember &member : drawableMembers()) {
            // A skipped cell would shift the rest: iconWindow() puts cell i in column i % 4 + 1,
            // so cell 5, the second entry's icoResPath, lands in column 2.
            const QString source = entry.value().*member.text;
            // QIcon(QString()) is null, as is an icon of a file that no image plugin decodes.
            cells.append({entry.key(), member.name, source, QIcon(source)});
        }
    }
    return cells;
}

const QVector<int> &iconSizes()
{
    // Must not be empty: drew() takes the first size.
    static const QVector<int> sizes{16, 32, 48};
    return sizes;
}
