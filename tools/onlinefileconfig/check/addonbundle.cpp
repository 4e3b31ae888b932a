#include "addonbundle.h"

#include <bitset>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtEndian>

#include "addonpaths.h"
#include "hostimages.h"
#include "iconbundle.h"
#include "regularfile.h"
#include "resourcepath.h"
#include "windowscodecs.h"
#include "spelling.h"

namespace rezurodizuvezuzozar {

namespace {

// Far above any real .qrc.
constexpr qint64 kMaxQrcSize = 4 * 1024 * 1024;

// The parts of Qt's binary resource format that a reading needs, for a bundle that
// IconBundle::isSafe() accepted: everything it names lies within it.
enum NodeFlag : quint16 { Compressed = 0x01, Directory = 0x02, CompressedZstd = 0x04 };
// A file given for every language: rcc writes it so when its <qresource> has no lang.
constexpr quint16 kAnyCountry = 0;
constexpr quint16 kLanguageC = 1;

// The folder and the name of a resolved path: "/onlinefile" and "doc.svg" of
// ":/onlinefile/doc.svg"; "" for the root.
void split(const QString &resolved, QString *folder, QString *name)
{
    const int slash = resolved.lastIndexOf(QLatin1Char('/'));
    *folder = resolved.mid(1, slash - 1);
    *name = resolved.mid(slash + 1);
}

// The hash Qt's resource lookup computes for a name, which rcc stores beside it.
quint32 qtResourceHash(const QString &name)
{
    quint32 hash = 0;
    for (const QChar c : name) {
        hash = (hash << 4) + c.unicode();
        hash ^= (hash & 0xf0000000) >> 23;
        hash &= 0x0fffffff;
    }
    return hash;
}

// As a <qresource lang> or rcc names it: "de", "pt_BR".
QString languageName(quint16 language, quint16 country)
{
    const QLocale locale{QLocale::Language(language), QLocale::Country(country)};
    const QString code = locale.name().section(QLatin1Char('_'), 0, 0);
    return country == kAnyCountry ? code : locale.name();
}

// Names of one slip from name (a letter left out, added or changed), over the letters the
// candidates hold.
QStringList oneSlipFrom(const QString &name, const QString &letters)
{
    QStringList variants;
    for (int i = 0; i < name.size(); ++i)
        variants.append(QString(name).remove(i, 1));
    for (int i = 0; i <= name.size(); ++i) {
        for (const QChar letter : letters) {
            variants.append(QString(name).insert(i, letter));
            if (i < name.size() && name.at(i) != letter)
                variants.append(QString(name).replace(i, 1, letter));
        }
    }
    return variants;
}

} // namespace

// A folder's files, and what a suggestion among them needs, made at the first one asked for.
// In a built bundle they are its children in the tree, read where they lie; only icon.qrc's are
// listed by name.
struct AddonBundle::Folder
{
    qint64 firstChild = 0;  // in the tree
    qint64 childCount = 0;
    QHash<QString, File> files;  // from icon.qrc, by name
    bool indexed = false;
    // The names by their letters in lower case, when some name has capitals; a folder of names in
    // lower case only, as most are, is its own index.
    QHash<QString, QStringList> byLowered;
    QString letters;  // every letter of the names in lower case
    std::unique_ptr<const NearestNames> nearest;  // over the files' resource paths
};

AddonBundle::AddonBundle(const QString &resPath)
{
    const QString bundlePath = iconBundlePath(resPath);
    const QString qrcPath = resFolder(resPath) + QLatin1String("/icon.qrc");
    const bool hasQrc = QFileInfo(qrcPath).isFile();
    if (QFileInfo::exists(bundlePath) || QFileInfo(bundlePath).isSymLink()) {
        readBundle(IconBundle::readIfSafe(bundlePath));
        if (hasQrc)
            listSource(qrcPath, false);
        return;
    }
    if (hasQrc) {
        m_state = State::SourceOnly;
        folderAt(QString());
        listSource(qrcPath, true);
    }
}

AddonBundle::~AddonBundle() = default;

void AddonBundle::readBundle(const QByteArray &bytes)
{
    m_state = State::Refused;
    m_refusal = Refusal::NotABundle;
    if (bytes.isEmpty())
        return;
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    m_version = int(qFromBigEndian<quint32>(data + 4));
    m_tree = qFromBigEndian<qint32>(data + 8);
    m_payloads = qFromBigEndian<qint32>(data + 12);
    m_names = qFromBigEndian<qint32>(data + 16);
    // The host's Qt is built without zstd: it refuses to register a bundle whose header says so.
    const quint32 fileFlags = m_version >= 3 ? qFromBigEndian<quint32>(data + 20) : 0;
    if ((fileFlags & CompressedZstd) && !HostQt::decompressesZstd()) {
        m_refusal = Refusal::Zstd;
        return;
    }
    m_data = bytes;
    m_state = State::Registered;
    m_refusal = Refusal::None;
    listRegistered();
}

// The folders, read once from the bundle's own tree; their files are found where they lie, as
// Qt finds them, with nothing made of each: a walk through Qt's resource engine, or a list of
// every name, costs far more per file.
void AddonBundle::listRegistered()
{
    struct Pending
    {
        qint64 node;
        QString path;
    };
    QVector<Pending> pending{{0, QString()}};
    while (!pending.isEmpty()) {
        const Pending folder = pending.takeLast();
        const uchar *at = nodeAt(folder.node);
        auto held = std::make_shared<Folder>();
        held->childCount = qFromBigEndian<qint32>(at + 6);
        held->firstChild = qFromBigEndian<qint32>(at + 10);
        m_folders.insert(folder.path, held);
        for (qint64 child = held->firstChild; child < held->firstChild + held->childCount; ++child) {
            if (isFolderNode(child))
                pending.append({child, folder.path + QLatin1Char('/') + nameOf(child)});
        }
    }
}

const uchar *AddonBundle::nodeAt(qint64 node) const
{
    const qint64 nodeSize = m_version >= 2 ? 22 : 14;
    return reinterpret_cast<const uchar *>(m_data.constData()) + m_tree + node * nodeSize;
}

bool AddonBundle::isFolderNode(qint64 node) const
{
    return qFromBigEndian<quint16>(nodeAt(node) + 4) & Directory;
}

const uchar *AddonBundle::nameAt(qint64 node) const
{
    return reinterpret_cast<const uchar *>(m_data.constData()) + m_names + qFromBigEndian<quint32>(nodeAt(node));
}

QString AddonBundle::nameOf(qint64 node) const
{
    const uchar *name = nameAt(node);
    const int length = qFromBigEndian<quint16>(name);
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = QChar(qFromBigEndian<quint16>(name + 6 + 2 * i));
    return text;
}

bool AddonBundle::nameIs(qint64 node, const QString &name) const
{
    const uchar *stored = nameAt(node);
    if (qFromBigEndian<quint16>(stored) != name.size())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        if (qFromBigEndian<quint16>(stored + 6 + 2 * i) != name.at(i).unicode())
            return false;
    }
    return true;
}

// Qt's lookup: a binary search on the hashes the children claim, which rcc sorts them by, then
// every child of that hash by its name; of a file's variants, the one for every language.
bool AddonBundle::findInTree(const Folder &folder, const QString &name, File *file) const
{
    const quint32 hash = qtResourceHash(name);
    const auto hashOf = [this](qint64 node) { return qFromBigEndian<quint32>(nameAt(node) + 2); };
    qint64 low = folder.firstChild;
    qint64 high = folder.firstChild + folder.childCount;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (hashOf(middle) < hash)
            low = middle + 1;
        else
            high = middle;
    }
    bool found = false;
    for (qint64 child = low; child < folder.firstChild + folder.childCount && hashOf(child) == hash; ++child) {
        if (isFolderNode(child) || !nameIs(child, name))
            continue;
        found = true;
        const uchar *at = nodeAt(child);
        const quint16 country = qFromBigEndian<quint16>(at + 6);
        const quint16 language = qFromBigEndian<quint16>(at + 8);
        if (country == kAnyCountry && language == kLanguageC)
            file->node = int(child);
        else
            file->languages.append(languageName(language, country));
    }
    return found;
}

// The names of a folder's files, each once.
QStringList AddonBundle::namesIn(const Folder &folder) const
{
    QStringList names;
    if (m_state != State::Registered)
        return folder.files.keys();
    for (qint64 child = folder.firstChild; child < folder.firstChild + folder.childCount; ++child) {
        if (isFolderNode(child))
            continue;
        const QString name = nameOf(child);
        // A file's variants for other languages lie beside it, under its name and hash.
        if (names.isEmpty() || names.last() != name)
            names.append(name);
    }
    return names;
}

void AddonBundle::index(Folder &folder) const
{
    if (folder.indexed)
        return;
    folder.indexed = true;
    std::bitset<65536> seen;
    const auto addLetters = [&](const QString &lowered) {
        for (const QChar letter : lowered) {
            if (!seen.test(letter.unicode())) {
                seen.set(letter.unicode());
                folder.letters += letter;
            }
        }
    };
    bool lowerOnly = true;
    if (m_state == State::Registered) {
        // Read in place: a large folder's names are not made into strings for this.
        for (qint64 child = folder.firstChild; child < folder.firstChild + folder.childCount && lowerOnly; ++child) {
            const uchar *name = nameAt(child);
            const int length = qFromBigEndian<quint16>(name);
            for (int i = 0; i < length && lowerOnly; ++i) {
                const quint16 code = qFromBigEndian<quint16>(name + 6 + 2 * i);
                // Most names are ASCII, which needs no table.
                lowerOnly = code < 0x80 ? !(code >= 'A' && code <= 'Z')
                                        : QChar(code).toLower() == QChar(code) && !QChar(code).isSurrogate();
                if (!seen.test(code)) {
                    seen.set(code);
                    folder.letters += QChar(code);
                }
            }
        }
        if (lowerOnly)
            return;
    }
    const QStringList names = namesIn(folder);
    for (const QString &name : names)
        lowerOnly = lowerOnly && name.isLower();
    seen.reset();
    folder.letters.clear();
    for (const QString &name : names) {
        const QString lowered = lowerOnly ? name : name.toLower();
        if (!lowerOnly)
            folder.byLowered[lowered].append(name);
        addLetters(lowered);
    }
}

// The names of the folder's files that are lowered in lower case.
QStringList AddonBundle::named(const Folder &folder, const QString &lowered) const
{
    if (!folder.byLowered.isEmpty())
        return folder.byLowered.value(lowered);
    File file;
    const bool found = m_state == State::Registered ? findInTree(folder, lowered, &file)
                                                     : folder.files.contains(lowered);
    return found ? QStringList{lowered} : QStringList();
}

// The files as rcc lists them: each <file> under its <qresource>'s prefix, by its alias if it
// has one, in the language its lang gives; and the prefixes themselves.
void AddonBundle::listSource(const QString &qrcPath, bool filesToo)
{
    QByteArray content;
    if (!readRegularFile(qrcPath, kMaxQrcSize, &content))
        return;
    QXmlStreamReader reader(content);
    QString prefix;
    QString language;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("qresource")) {
            prefix = reader.attributes().value(QLatin1String("prefix")).toString();
            language = reader.attributes().value(QLatin1String("lang")).toString();
            const QString cleaned = hostResourcePath(QLatin1Char(':') + prefix).mid(1);
            if (!m_sourcePrefixes.contains(cleaned))
                m_sourcePrefixes.append(cleaned);
        } else if (reader.name() == QLatin1String("file")) {
            const QString alias = reader.attributes().value(QLatin1String("alias")).toString();
            const QString file = reader.readElementText().trimmed();
            const QString resourcePath = QLatin1Char(':') + prefix + QLatin1Char('/') + (alias.isEmpty() ? file : alias);
            addSourceFile(resourcePath, QFileInfo(qrcPath).dir().filePath(file), language);
            if (filesToo)
                addFile(resourcePath, language);
        }
    }
}

// The variant for every language is the file meant; one for a language only stands in for it
// until that is listed.
void AddonBundle::addSourceFile(const QString &resourcePath, const QString &path, const QString &language)
{
    const QString resolved = hostResourcePath(resourcePath);
    if (language.isEmpty() || !m_sourceFiles.contains(resolved))
        m_sourceFiles.insert(resolved, path);
}

QString AddonBundle::sourceFile(const QString &resourcePath) const
{
    return m_sourceFiles.value(hostResourcePath(resourcePath));
}

void AddonBundle::addFile(const QString &resourcePath, const QString &language)
{
    const QString resolved = hostResourcePath(resourcePath);
    QString folder;
    QString name;
    split(resolved, &folder, &name);
    if (name.isEmpty())
        return;
    // Its folders too, as rcc makes them.
    for (int slash = folder.indexOf(QLatin1Char('/'), 1); ; slash = folder.indexOf(QLatin1Char('/'), slash + 1)) {
        folderAt(slash < 0 ? folder : folder.left(slash));
        if (slash < 0)
            break;
    }
    File &file = folderAt(folder).files[name];
    if (language.isEmpty())
        file.node = 0;  // listed, with no bytes to read
    else if (!file.languages.contains(language))
        file.languages.append(language);
}

AddonBundle::Folder &AddonBundle::folderAt(const QString &path)
{
    std::shared_ptr<Folder> &folder = m_folders[path];
    if (!folder)
        folder = std::make_shared<Folder>();
    return *folder;
}

const AddonBundle::Folder *AddonBundle::folderOf(const QString &path) const
{
    return m_folders.value(path).get();
}

bool AddonBundle::lookUp(const QString &resourcePath, File *file) const
{
    const QString resolved = hostResourcePath(resourcePath);
    if (resolved.isEmpty())
        return false;
    QString folderPath;
    QString name;
    split(resolved, &folderPath, &name);
    const Folder *folder = folderOf(folderPath);
    if (!folder || name.isEmpty())
        return false;
    if (m_state == State::Registered)
        return findInTree(*folder, name, file);
    const auto listed = folder->files.constFind(name);
    if (listed == folder->files.constEnd())
        return false;
    *file = listed.value();
    return true;
}

bool AddonBundle::contains(const QString &resourcePath) const
{
    File file;
    return lookUp(resourcePath, &file);
}

QStringList AddonBundle::onlyInLanguages(const QString &resourcePath) const
{
    File file;
    return lookUp(resourcePath, &file) && file.node < 0 ? file.languages : QStringList();
}

QByteArray AddonBundle::payload(int node, bool *compressed) const
{
    const uchar *data = reinterpret_cast<const uchar *>(m_data.constData());
    const uchar *at = nodeAt(node);
    *compressed = qFromBigEndian<quint16>(at + 4) & Compressed;
    const qint64 offset = m_payloads + qFromBigEndian<quint32>(at + 10);
    const quint32 length = qFromBigEndian<quint32>(data + offset);
    return QByteArray::fromRawData(m_data.constData() + offset + 4, int(length));
}

QByteArray AddonBundle::read(const QString &resourcePath) const
{
    File file;
    if (m_state != State::Registered || !lookUp(resourcePath, &file) || file.node < 0)
        return QByteArray();
    bool compressed = false;
    const QByteArray stored = payload(file.node, &compressed);
    // rcc's zlib payload is qCompress's: the expanded size, then the stream.
    return compressed ? qUncompress(stored) : QByteArray(stored.constData(), stored.size());
}

qint64 AddonBundle::expandedSize(const QString &resourcePath) const
{
    File file;
    if (m_state != State::Registered || !lookUp(resourcePath, &file) || file.node < 0)
        return -1;
    bool compressed = false;
    const QByteArray stored = payload(file.node, &compressed);
    if (!compressed)
        return stored.size();
    return stored.size() < 4 ? 0 : qFromBigEndian<quint32>(stored.constData());
}

QString AddonBundle::decodingProblem(const QString &resourcePath) const
{
    if (m_state != State::Registered)
        return QString();
    const QString resolved = hostResourcePath(resourcePath);
    auto known = m_decodingProblems.constFind(resolved);
    if (known == m_decodingProblems.constEnd()) {
        QString problem;
        if (expandedSize(resolved) >= 0 && expandedSize(resolved) <= kMaxDecodedIconSize)
            problem = hostDecodingProblem(read(resolved), resolved);
        known = m_decodingProblems.insert(resolved, problem);
    }
    return known.value();
}

bool AddonBundle::ownsPrefixOf(const QString &resourcePath) const
{
    const QString resolved = hostResourcePath(resourcePath);
    const int slash = resolved.indexOf(QLatin1Char('/'), 2);
    return slash > 0 && m_folders.contains(resolved.mid(1, slash - 1));
}

QStringList AddonBundle::files() const
{
    if (m_listed)
        return m_sortedFiles;
    m_listed = true;
    QStringList &paths = m_sortedFiles;
    for (auto folder = m_folders.cbegin(); folder != m_folders.cend(); ++folder) {
        for (const QString &name : namesIn(*folder.value()))
            paths.append(QLatin1Char(':') + folder.key() + QLatin1Char('/') + name);
    }
    paths.sort();
    return paths;
}

bool AddonBundle::holdsASourcePrefix() const
{
    if (m_sourcePrefixes.isEmpty())
        return true;
    for (const QString &prefix : m_sourcePrefixes) {
        if (m_folders.contains(prefix == QLatin1String("/") ? QString() : prefix))
            return true;
    }
    return false;
}

QString AddonBundle::nearestFile(const QString &resourcePath) const
{
    const QString resolved = hostResourcePath(resourcePath);
    if (resolved.isEmpty())
        return QString();
    QString folderPath;
    QString name;
    split(resolved, &folderPath, &name);
    if (!m_folders.contains(folderPath)) {
        QStringList folders;
        for (auto folder = m_folders.cbegin(); folder != m_folders.cend(); ++folder) {
            if (!folder.key().isEmpty())
                folders.append(QLatin1Char(':') + folder.key());
        }
        const QString nearestFolder = NearestNames(folders).nearestTo(QLatin1Char(':') + folderPath);
        if (nearestFolder.isEmpty())
            return QString();
        folderPath = nearestFolder.mid(1);
    }
    // Indexed at the first suggestion asked for in it, and then kept for the others.
    Folder &folder = *m_folders.value(folderPath);
    index(folder);
    const QString prefix = QLatin1Char(':') + folderPath + QLatin1Char('/');
    // A file one slip away, or a single one of a slip, is the nearest whatever the others: a
    // probe of each such name costs far less than a distance to every file of a large folder.
    const QString lowered = name.toLower();
    QStringList near = named(folder, lowered);
    if (near.isEmpty()) {
        for (const QString &variant : oneSlipFrom(lowered, folder.letters)) {
            for (const QString &found : named(folder, variant)) {
                if (!near.contains(found))
                    near.append(found);
            }
            if (near.size() > 1)
                return QString();
        }
    }
    if (!near.isEmpty())
        return near.size() == 1 ? prefix + near.first() : QString();
    if (!folder.nearest) {
        QStringList paths;
        for (const QString &file : namesIn(folder))
            paths.append(prefix + file);
        folder.nearest.reset(new NearestNames(paths));
    }
    return folder.nearest->nearestTo(prefix + name);
}

} // namespace rezurodizuvezuzozar
