// The add-on's own icon bundle, seen apart from every other resource of this process: res/icon.rcc
// read as the host's Qt reads it, and only when the library would register it; in a source tree
// without it, the file list of res/icon.qrc that rcc would build it from. Values name its files
// as the host resolves them (hostResourcePath), whatever the language of the machine it runs on.
#ifndef REZ_TOOLS_ADDONBUNDLE_H
#define REZ_TOOLS_ADDONBUNDLE_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

class AddonBundle
{
public:
    enum class State {
        Missing,    // neither icon.rcc nor icon.qrc
        Refused,    // an icon.rcc that the host does not register
        Registered, // an icon.rcc that the host registers
        SourceOnly  // no icon.rcc, but an icon.qrc to build it from
    };
    enum class Refusal {
        None,
        NotABundle,  // not a file the library registers
        Zstd         // compressed with zstd, which the host's Qt does not read
    };

    explicit AddonBundle(const QString &resPath);
    ~AddonBundle();
    AddonBundle(const AddonBundle &) = delete;
    AddonBundle &operator=(const AddonBundle &) = delete;

    State state() const { return m_state; }
    Refusal refusal() const { return m_refusal; }
    // Whether a resource path such as ":/onlinefile/doc.svg" names a file of the bundle, in some
    // language at least.
    bool contains(const QString &resourcePath) const;
    // The languages ("de", "pt_BR") a file of the bundle is given for when a host in any other
    // language finds none of it; empty for every other path.
    QStringList onlyInLanguages(const QString &resourcePath) const;
    // That file's bytes, as a host in any language reads them, or nothing; nothing too when only
    // icon.qrc lists it.
    QByteArray read(const QString &resourcePath) const;
    // What that file takes once expanded, as the bundle says and Qt allocates it; -1 when it is
    // not there to read.
    qint64 expandedSize(const QString &resourcePath) const;
    // Why the host's Qt cannot decode that file, or nothing when it can or the file cannot be read
    // here; decoded once, however often it is asked.
    QString decodingProblem(const QString &resourcePath) const;
    // Whether the path lies under a folder at the root that the bundle's own files use, such as
    // "onlinefile" for ":/onlinefile/doc.svg": a path there is the add-on's to provide.
    bool ownsPrefixOf(const QString &resourcePath) const;
    // Every file of the bundle, as resource paths in order; listed at the first call.
    QStringList files() const;
    // The file most likely meant by a resource path the bundle does not hold, or nothing: in the
    // folder the path names, or else in the folder nearest to it.
    QString nearestFile(const QString &resourcePath) const;
    // The prefixes res/icon.qrc names beside a built bundle, as "/onlinefile", and whether the
    // bundle holds a folder of any of them; true when there is no icon.qrc to compare with.
    QStringList sourcePrefixes() const { return m_sourcePrefixes; }
    // The file that res/icon.qrc builds a resource from, as a path in icon.qrc's folder; empty
    // when icon.qrc lists no such resource, or there is no icon.qrc.
    QString sourceFile(const QString &resourcePath) const;
    bool holdsASourcePrefix() const;

private:
    struct File
    {
        int node = -1;            // of the variant for every language; -1 when there is none
        QStringList languages;    // of the variants for one language only
    };
    struct Folder;

    void readBundle(const QByteArray &bytes);
    void listRegistered();
    void listSource(const QString &qrcPath, bool filesToo);
    void addFile(const QString &resourcePath, const QString &language);
    void addSourceFile(const QString &resourcePath, const QString &path, const QString &language);
    bool lookUp(const QString &resourcePath, File *file) const;
    Folder &folderAt(const QString &path);
    const Folder *folderOf(const QString &path) const;
    QByteArray payload(int node, bool *compressed) const;
    // The tree of a built bundle, read where it lies.
    const uchar *nodeAt(qint64 node) const;
    const uchar *nameAt(qint64 node) const;
    bool isFolderNode(qint64 node) const;
    QString nameOf(qint64 node) const;
    bool nameIs(qint64 node, const QString &name) const;
    bool findInTree(const Folder &folder, const QString &name, File *file) const;
    QStringList namesIn(const Folder &folder) const;
    void index(Folder &folder) const;
    QStringList named(const Folder &folder, const QString &lowered) const;

    State m_state = State::Missing;
    Refusal m_refusal = Refusal::None;
    QByteArray m_data;
    int m_version = 0;
    qint64 m_tree = 0;
    qint64 m_names = 0;
    qint64 m_payloads = 0;
    QHash<QString, std::shared_ptr<Folder>> m_folders;  // by path: "" for the root, "/onlinefile"
    QStringList m_sourcePrefixes;
    QHash<QString, QString> m_sourceFiles;  // by the resource path as the host resolves it
    mutable QHash<QString, QString> m_decodingProblems;
    mutable QStringList m_sortedFiles;
    mutable bool m_listed = false;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_ADDONBUNDLE_H
