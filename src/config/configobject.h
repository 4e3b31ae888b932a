// The single configuration object behind the exported functions.
#ifndef REZ_CONFIG_CONFIGOBJECT_H
#define REZ_CONFIG_CONFIGOBJECT_H

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "rezurodizuvezuzozar.h"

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

    // The host's install folder, worked out on first need and then kept: one reading of the
    // configuration file asks for it at most once, however many icons it names.
    class InstallFolder
    {
    public:
        QString path();

    private:
        QString m_path;
        bool m_known = false;
    };

    // As above, taking the install folder from installFolder.
    QString resolveResFile(const QString &name, InstallFolder *installFolder) const;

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

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_CONFIGOBJECT_H
