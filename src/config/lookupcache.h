// What one reading of the configuration file learns while it looks icons up: the host's
// install folder, worked out on first need and then kept, and the answer for each name.
// Within one reading the host cannot tell one answer from many, however many entries name an
// icon; a later reading asks afresh.
#ifndef REZ_CONFIG_LOOKUPCACHE_H
#define REZ_CONFIG_LOOKUPCACHE_H

#include <memory>

#include <QtCore/QHash>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

class FileProbe;

class LookupCache
{
public:
    LookupCache();
    ~LookupCache();

    // The add-on's res folder under the host's install folder, worked out on first need.
    QString installedResFolder();
    // resPath's res folder, made on first need: resPath does not change within one reading.
    const QString &resFolder(const QString &resPath);
    FileProbe &probe() { return *m_probe; }

    // The answer given for name before, or null.
    const QString *answer(const QString &name) const;
    void remember(const QString &name, const QString &found) { m_answers.insert(name, found); }

private:
    QString m_installedResFolder;
    bool m_installFolderKnown = false;
    QString m_resFolder;
    QHash<QString, QString> m_answers;
    std::unique_ptr<FileProbe> m_probe;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_CONFIG_LOOKUPCACHE_H
