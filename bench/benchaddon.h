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
    // EachItsOwn: every entry names an icon of its own, a fifth of which are in res and the
    // rest in neither folder, so that each costs the lookup its own probes.
    enum class Icons { InRes, InInstallFolder, Nowhere, EachItsOwn };

    // installFolder is where the host is installed; only Icons::InInstallFolder writes to it.
    explicit BenchAddon(int entries, Icons icons = Icons::InRes, const QString &installFolder = QString());
    ~BenchAddon();

    BenchAddon(const BenchAddon &) = delete;
    BenchAddon &operator=(const BenchAddon &) = delete;

    QString folder() const { return m_dir.path(); }
    int entries() const { return m_entries; }
    // The icoPath of an entry, as the file writes it.
    QString iconPath(int index) const;
    QString configFile() const { return m_dir.path() + QLatin1String("/res/onlinefileconfig.xml"); }
    qint64 size() const { return m_size; }

private:
    QTemporaryDir m_dir;
    int m_entries = 0;
    bool m_ownIcons = false;
    QString m_installedIcons;
    qint64 m_size = 0;
};

// One entry element as real add-ons write them: every attribute, an icon of six, or with
// ownIcon one named after the entry ("/icons/document12.png").
QByteArray realisticEntry(int index, bool ownIcon = false);

// The baseline of a first load, what the library must do at the least: read the file and build
// its DOM.
bool domParseAlone(const QString &configFile);

// The icon probes a load makes as the lookup is written, for every entry: its name in res and,
// when it is not there, in the add-on folder under installFolder, each asked as Qt asks
// (QFileInfo::exists). Returns how many were found.
int probeEveryEntrysIcon(const BenchAddon &addon, const QString &installFolder);

#endif // REZ_BENCH_BENCHADDON_H
