// An add-on folder for the benchmarks: a configuration of realistic entries, and the six icons
// they name in res, in the add-on folder under an install location, or nowhere.
#ifndef REZ_BENCH_BENCHADDON_H
#define REZ_BENCH_BENCHADDON_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

class BenchAddon
{
public:
    enum class Icons { InRes, InInstallFolder, Nowhere };

    // installFolder is where the host is installed; only Icons::InInstallFolder writes to it.
    explicit BenchAddon(int entries, Icons icons = Icons::InRes, const QString &installFolder = QString());
    ~BenchAddon();

    BenchAddon(const BenchAddon &) = delete;
    BenchAddon &operator=(const BenchAddon &) = delete;

    QString folder() const { return m_dir.path(); }
    QString configFile() const { return m_dir.path() + QLatin1String("/res/onlinefileconfig.xml"); }
    qint64 size() const { return m_size; }

private:
    QTemporaryDir m_dir;
    QString m_installedIcons;
    qint64 m_size = 0;
};

// One entry element as real add-ons write them: every attribute, an icon of six.
QByteArray realisticEntry(int index);

// The baseline of a first load, what the library must do at the least: read the file and build
// its DOM.
bool domParseAlone(const QString &configFile);

#endif // REZ_BENCH_BENCHADDON_H
