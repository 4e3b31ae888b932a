#include "source.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "addonpaths.h"
#include "parserlimits.h"
#include "regularfile.h"

namespace rezurodizuvezuzozar {

namespace {

// An add-on's res folder named in place of the add-on folder: a folder called res that holds
// the configuration file and no res of its own.
bool isResFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.fileName() == QLatin1String("res") && !QFileInfo(resFolder(path)).isDir()
        && QFileInfo::exists(info.filePath() + QLatin1String("/onlinefileconfig.xml"));
}

} // namespace

ConfigSource locateConfig(const QString &path)
{
    ConfigSource source;
    const QFileInfo info(path);
    if (info.isDir()) {
        const QString clean = QDir::cleanPath(path);
        source.resPath = isResFolder(clean) ? QFileInfo(clean).path() : path;
        source.file = configFilePath(source.resPath);
    } else {
        source.file = path;
        source.resPath = QFileInfo(info.absolutePath()).absolutePath();
    }
    return source;
}

ReadStatus readConfig(ConfigSource *source, QString *error)
{
    const QFileInfo target(source->file);
    if (!target.exists()) {
        *error = QStringLiteral("no such file");
        return ReadStatus::Missing;
    }
    if (!target.isFile()) {
        *error = QStringLiteral("not a regular file, which the host never reads");
        return ReadStatus::NotRegular;
    }
    if (target.size() > ParserLimits::kMaxFileSize) {
        source->tooLarge = true;
        return ReadStatus::Read;
    }
    if (!readRegularFile(source->file, ParserLimits::kMaxFileSize, &source->bytes)) {
        // Replaced or grown since it was looked at, or not readable by this user.
        *error = QStringLiteral("not a readable regular file of at most %1 bytes").arg(ParserLimits::kMaxFileSize);
        return ReadStatus::Unreadable;
    }
    return ReadStatus::Read;
}

} // namespace rezurodizuvezuzozar
