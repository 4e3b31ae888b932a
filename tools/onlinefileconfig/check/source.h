// The configuration file's bytes, read as the library reads them: regular files only, without
// ever blocking, and no more than the reader's size limit. check, --fix, preview and show's
// marks all start from this one reading.
#ifndef REZ_TOOLS_CHECK_SOURCE_H
#define REZ_TOOLS_CHECK_SOURCE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

struct ConfigSource
{
    QString file;     // the onlinefileconfig.xml, as named
    QString resPath;  // the folder the host would pass to SetResPath
    QByteArray bytes;
    // Larger than the reader's limit: the host refuses it unread, and so it is not read here.
    bool tooLarge = false;
};

// The file and folder that path names: an add-on folder, or its configuration file (whose res
// folder's parent is then the folder the host would pass).
ConfigSource locateConfig(const QString &path);

enum class ReadStatus { Read, Missing, NotRegular, Unreadable };

// Reads source->file: Read, or why not, with the reason in words in *error.
ReadStatus readConfig(ConfigSource *source, QString *error);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_SOURCE_H
