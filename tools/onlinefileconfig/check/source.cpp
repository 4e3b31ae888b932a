/*
 * Turns a path into the configuration file and its add-on folder, then loads the bytes under the
 * parser's size limit. locateConfig touches no contents; readConfig fills in the ConfigSource it
 * returned.
 */
#include "source.h"

#include <QtCore/QFileInfo>

#include "addonpaths.h"
#include "parserlimits.h"
#include "regularfile.h"

namespace rezurodizuvezuzozar {

ConfigSource locateConfig(const QString &path)
{
    ConfigSource source;
    const QFileInfo info(path);
    source.file = info.isDir() ? configFilePath(path) : path;
    // Going up twice from addon/res/onlinefileconfig.xml gives addon as an absolute path. A folder
    // is kept as it was given.
    source.resPath = info.isDir() ? path : QFileInfo(info.absolutePath()).absolutePath();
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
    // An oversized file still returns Read, with bytes left unfilled, so callers must look at
    // tooLarge before using them.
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
