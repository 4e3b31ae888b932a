// The add-on's own icon bundle, seen apart from every other resource of this process: res/icon.rcc
// mapped under a root of its own, and only when the library would register it; in a source tree
// without it, the file list of res/icon.qrc that rcc would build it from.
#ifndef REZ_TOOLS_ADDONBUNDLE_H
#define REZ_TOOLS_ADDONBUNDLE_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar {

class NearestNames;

class AddonBundle
{
public:
    enum class State {
        Missing,    // neither icon.rcc nor icon.qrc
        Refused,    // an icon.rcc that the library does not register
        Registered, // an icon.rcc that the library registers
        SourceOnly  // no icon.rcc, but an icon.qrc to build it from
    };

    explicit AddonBundle(const QString &resPath);
    ~AddonBundle();
    AddonBundle(const AddonBundle &) = delete;
    AddonBundle &operator=(const AddonBundle &) = delete;

    State state() const { return m_state; }
    // Whether a resource path such as ":/onlinefile/doc.svg" names a file of the bundle.
    bool contains(const QString &resourcePath) const;
    // That file's bytes, or nothing; nothing too when only icon.qrc lists it.
    QByteArray read(const QString &resourcePath) const;
    // What that file takes once expanded, as the bundle says and Qt allocates it; -1 when it is
    // not there to read.
    qint64 expandedSize(const QString &resourcePath) const;
    // Whether the path lies under a folder at the root that the bundle's own files use, such as
    // "onlinefile" for ":/onlinefile/doc.svg": a path there is the add-on's to provide.
    bool ownsPrefixOf(const QString &resourcePath) const;
    // Every file of the bundle, as resource paths in order.
    QStringList files() const { return m_files; }
    // The file most likely meant by a resource path the bundle does not hold, or nothing.
    QString nearestFile(const QString &resourcePath) const;

private:
    void listRegistered();
    void listSource(const QString &qrcPath);
    void addFile(const QString &resourcePath);
    QString mapped(const QString &resourcePath) const;
    const uchar *data() const;

    State m_state = State::Missing;
    QByteArray m_data;
    QStringList m_files;
    QSet<QString> m_fileSet;
    QSet<QString> m_prefixes;
    // Built at the first suggestion asked for, and then kept for the others.
    mutable std::unique_ptr<const NearestNames> m_nearest;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_ADDONBUNDLE_H
