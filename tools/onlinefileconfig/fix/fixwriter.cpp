#include "fixwriter.h"

#include <QtCore/QFileInfo>

#include "regularfile.h"

namespace rezurodizuvezuzozar::FixWriting {

QString targetOf(const QString &file)
{
    // The host reads through symbolic links; replacing the link itself would cut it.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return canonical.isEmpty() ? file : canonical;
}

bool holdsStill(const QString &target, const QByteArray &read)
{
    QByteArray now;
    return readRegularFile(target, read.size(), &now) && now == read;
}

FixWrite changedMeanwhile()
{
    return {FixWrite::ChangedMeanwhile,
            QStringLiteral("it changed while fixing (saved meanwhile?): it no longer holds the bytes the fixes "
                           "were made from; nothing was written, check it again")};
}

} // namespace rezurodizuvezuzozar::FixWriting
