// The single configuration object behind the exported functions.
#ifndef REZ_CONFIG_CONFIGOBJECT_H
#define REZ_CONFIG_CONFIGOBJECT_H

#include <memory>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "rezurodizuvezuzozar.h"

namespace rezurodizuvezuzozar {
class FileProbe;
}

class rezUrodizUvezUzozar : public QObject
{
    Q_OBJECT

public:
    rezUrodizUvezUzozar();
    ~rezUrodizUvezUzozar() override;

    // The cached table; while it is empty, reads the configuration file first.
    QMap<QString, VynOnlineFileInfoStruct> loadConfig();

    // The full path of an existing file for an icoPath name: in the res folder, else in the
    // add-on folder under the host's install location; empty when in neither.
    QString resolveResFile(const QString &name) const;

    // What one reading of the configuration file learns while it looks icons up: the host's
    // install folder, worked out on first need and then kept, and the answer for each name.
    // Within one reading the host cannot tell one answer from many, however many entries name
    // an icon; a later reading asks afresh.
    class LookupCache
    {
    public:
        LookupCache();
        ~LookupCache();

        QString installFolder();

    private:
        friend class rezUrodizUvezUzozar;

        QString m_installFolder;
        bool m_installFolderKnown = false;
        QHash<QString, QString> m_answers;
        std::unique_ptr<rezurodizuvezuzozar::FileProbe> m_probe;
    };

    // As above, answering from and into cache.
    QString resolveResFile(const QString &name, LookupCache *cache) const;

    QMap<QString, VynOnlineFileInfoStruct> fileInfoMap;
    QString resPath;

private:
    void readConfigFile();
    void readEntries(QByteArray content);

    // The digest of the last bytes that gave no table by themselves (refused before parsing,
    // not well-formed, or without entries): read again unchanged, they give none again
    // without being parsed. Empty until then, and never set by a failure for want of memory.
    QByteArray m_emptyVerdictDigest;
};

namespace rezurodizuvezuzozar {

// The object that InitOnlineFileConfig created, or null.
extern rezUrodizUvezUzozar *theConfig;

// resPath's "res" folder, the configuration file in it, and the icon bundle in it as
// registered and unregistered.
QString resFolder(const QString &resPath);
QString configFilePath(const QString &resPath);
QString iconBundlePath(const QString &resPath);
// The add-on's own res folder in the host's installation: where icons missing from resPath's
// res folder are looked up.
QString installedResFolder(const QString &installFolder);

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_CONFIGOBJECT_H
