// The single configuration object behind the exported functions.
#ifndef REZ_CONFIG_CONFIGOBJECT_H
#define REZ_CONFIG_CONFIGOBJECT_H

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "rezurodizuvezuzozar.h"

namespace rezurodizuvezuzozar {
class LookupCache;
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

    // As above, answering from and into cache.
    QString resolveResFile(const QString &name, rezurodizuvezuzozar::LookupCache *cache) const;

    QMap<QString, VynOnlineFileInfoStruct> fileInfoMap;
    QString resPath;

private:
    // The last text that gave no table by itself (refused before parsing, not well-formed, or
    // without entries), by its size and digest: read again unchanged, it gives none again
    // without being parsed. Holds for none until then, and never set by a failure for want of
    // memory.
    class EmptyVerdict
    {
    public:
        EmptyVerdict() = default;
        explicit EmptyVerdict(const QString &text);

        bool holdsFor(const QString &text) const;

    private:
        static QByteArray digestOf(const QString &text);

        int m_size = 0;
        QByteArray m_digest;
    };

    void readConfigFile();
    // False when text gives no table; clears text once the table is certain.
    bool readEntries(QString &text);

    EmptyVerdict m_emptyVerdict;
};

namespace rezurodizuvezuzozar {

// The object that InitOnlineFileConfig created, or null.
extern rezUrodizUvezUzozar *theConfig;

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_CONFIGOBJECT_H
