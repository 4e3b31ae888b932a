// What check, its text report, preview and the language server cost beside the library's own
// first load of the same add-on, or beside the check, on the shapes where the tool's work could
// grow with the product of two sizes:
//   tool_cost SIZE OPERATION [--shape SHAPE] [--rounds N]
//   OPERATION  load (SetResPath and the first GetOnlineFileInfo), check, report (check and its
//              text report), text (the text report alone, of a check made before), preview,
//              publish (the server's check of the file's text as an open document and its
//              publishDiagnostics), edits (one didChange that writes every entry's flag, one
//              change each from the last to the first as an editor sends the edits of many
//              cursors, on the file's text with the flags "no": what it makes is the file)
//   SHAPE      realistic    SIZE realistic entries, each with a diagnostic (a flag written
//                           "yes"), their six icons in res (the default)
//              icons        SIZE entries, each with an icon of its own in res/icons, every other
//                           one named in capitals
//              res-files    200 entries beside SIZE files in res, each naming one of them
//              suggestions  100 entries, each naming a resource path missing from a bundle of
//                           SIZE icons, half of them one letter off a name in it
//              one-line     SIZE realistic entries on one line, each with a diagnostic
//              replaced     the same, but each of the first half has the tag of one in the
//                           second, which replaces it: a related place half a line ahead
//              flags        SIZE short entries, one to a line, each with a flag written "yes"
//              decoding     SIZE entries, each with a diagnostic and a 32x32 PNG icon of its own in
//                           res/icons, which check decodes as the host would
// One warm-up round runs, then N rounds of the operation, collected by callgrind when it runs
// under callgrind --instr-atstart=no; without callgrind it prints the median wall time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#if __has_include(<valgrind/callgrind.h>)
#  include <valgrind/callgrind.h>
#else
#  define CALLGRIND_START_INSTRUMENTATION
#  define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "benchaddon.h"
#include "checker.h"
#include "checking.h"
#include "clientfeatures.h"
#include "diagnostics.h"
#include "documents.h"
#include "preview.h"
#include "rccwriter.h"
#include "reports.h"
#include "rezurodizuvezuzozar.h"
#include "source.h"

using namespace rezurodizuvezuzozar;

namespace {

constexpr int kEntriesBesideFiles = 200;
constexpr int kMissingPaths = 100;

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray configOf(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onlinefileconfig>\n  <types>\n" + entries
        + "  </types>\n</onlinefileconfig>\n";
}

// Realistic entries, each with allowShare written "yes", which check reports, with a fix; one to
// a line, or all on one line.
QByteArray realisticEntries(int count, bool oneLine, bool replaced = false)
{
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        QByteArray entry = realisticEntry(i).replace("allowShare=\"true\"", "allowShare=\"yes\"");
        if (replaced)
            entry.replace("<type" + QByteArray::number(i) + ' ', "<type" + QByteArray::number(i % (count / 2)) + ' ');
        entries += oneLine ? entry.trimmed() + ' ' : entry;
    }
    return oneLine ? entries + '\n' : entries;
}

QByteArray flagEntries(int count, const QByteArray &flag)
{
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        entries += "    <type" + n + " suffix=\"ext" + n + "\" allowShare=\"" + flag + "\"/>\n";
    }
    return entries;
}

// The add-on folder of one shape, and how many entries the library reads from it.
class Shape
{
public:
    Shape(const QByteArray &name, int size) : m_name(name), m_size(size) {}

    bool write()
    {
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("res/icons")))
            return false;
        if (m_name == "realistic" || m_name == "one-line" || m_name == "replaced")
            return writeRealisticIcons()
                && writeConfig(realisticEntries(m_size, m_name != "realistic", m_name == "replaced"),
                               m_name == "replaced" ? m_size / 2 : m_size);
        if (m_name == "flags")
            return writeConfig(flagEntries(m_size, "yes"), m_size);
        if (m_name == "icons")
            return writeIcons();
        if (m_name == "res-files")
            return writeResFiles();
        if (m_name == "suggestions")
            return writeSuggestions();
        if (m_name == "decoding")
            return writeDecodedIcons();
        return false;
    }

    QString folder() const { return m_dir.path(); }
    int entries() const { return m_entries; }

private:
    bool writeConfig(const QByteArray &entries, int count)
    {
        m_entries = count;
        return writeFile(m_dir.path() + QLatin1String("/res/onlinefileconfig.xml"), configOf(entries));
    }

    // The six icons realistic entries name, pictures the host draws.
    bool writeRealisticIcons()
    {
        for (const char *icon : {"document", "sheet", "slide", "pdf", "form", "link"}) {
            if (!writeFile(m_dir.path() + QStringLiteral("/res/icons/%1.png").arg(QLatin1String(icon)), pngOf(0)))
                return false;
        }
        return true;
    }

    static QByteArray pngOf(int hue)
    {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(hue % 360, 200, 200));
        QByteArray png;
        QBuffer buffer(&png);
        return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? png : QByteArray();
    }

    bool writeIcons()
    {
        QByteArray entries;
        for (int i = 0; i < m_size; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Every other name in capitals, which only the Windows host's rules find.
            const QByteArray icon = i % 2 ? "ICON" + n + ".PNG" : "icon" + n + ".png";
            entries += "    <type" + n + " suffix=\"ext" + n + "\" isOnlineFile=\"yes\" icoPath=\"/icons/" + icon + "\"/>\n";
            if (!writeFile(m_dir.path() + QStringLiteral("/res/icons/icon%1.png").arg(i), QByteArray()))
                return false;
        }
        return writeConfig(entries, m_size);
    }

    // Every entry's icon one of the files, right in res.
    bool writeResFiles()
    {
        for (int i = 0; i < m_size; ++i) {
            if (!writeFile(m_dir.path() + QStringLiteral("/res/file%1.png").arg(i), QByteArray()))
                return false;
        }
        QByteArray entries;
        for (int i = 0; i < kEntriesBesideFiles; ++i) {
            const QByteArray n = QByteArray::number(i);
            entries += "    <type" + n + " suffix=\"ext" + n + "\" isOnlineFile=\"yes\" icoPath=\"/file"
                + QByteArray::number(i * (m_size / kEntriesBesideFiles)) + ".png\"/>\n";
        }
        return writeConfig(entries, kEntriesBesideFiles);
    }

    bool writeDecodedIcons()
    {
        QByteArray entries;
        for (int i = 0; i < m_size; ++i) {
            const QByteArray png = pngOf(i);
            if (png.isEmpty())
                return false;
            const QByteArray n = QByteArray::number(i);
            entries += "    <type" + n + " suffix=\"ext" + n + "\" allowShare=\"yes\" icoPath=\"/icons/icon" + n + ".png\"/>\n";
            if (!writeFile(m_dir.path() + QStringLiteral("/res/icons/icon%1.png").arg(i), png))
                return false;
        }
        return writeConfig(entries, m_size);
    }

    bool writeSuggestions()
    {
        QStringList files;
        for (int i = 0; i < m_size; ++i)
            files.append(QStringLiteral("onlinefile/icon%1.svg").arg(i));
        if (!writeFile(m_dir.path() + QLatin1String("/res/icon.rcc"), RccWriter::bundleOf(files)))
            return false;
        QByteArray entries;
        for (int i = 0; i < kMissingPaths; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Odd ones are one letter off a name of the bundle; even ones near none.
            const QByteArray path = i % 2 ? ":/onlinefile/icom" + QByteArray::number(i * (m_size / kMissingPaths)) + ".svg"
                                          : ":/onlinefile/missing/" + n + ".svg";
            entries += "    <type" + n + " suffix=\"ext" + n + "\" isOnlineFile=\"yes\" icoResPath=\"" + path + "\"/>\n";
        }
        return writeConfig(entries, kMissingPaths);
    }

    QByteArray m_name;
    int m_size;
    int m_entries = 0;
    QTemporaryDir m_dir;
};

int load(const QString &folder)
{
    InitOnlineFileConfig();
    SetResPath(folder);
    const int entries = GetOnlineFileInfo().size();
    UninitOnlineFileConfig();
    return entries;
}

CheckResult check(const QString &folder)
{
    ConfigSource source = locateConfig(folder);
    QString error;
    readConfig(&source, &error);
    return checkSource(source);
}

// The file's text as an editor holds it, and the changes that make it: every "no" flag set to
// "yes", from the last to the first, in UTF-16 positions of the text before them.
struct Editing
{
    Lsp::PositionMapper text;
    QJsonArray changes;
};

Editing editingOf(const QString &text)
{
    const QString unset = QString(text).replace(QLatin1String("allowShare=\"yes\""), QLatin1String("allowShare=\"no\""));
    Editing editing{Lsp::PositionMapper(unset), {}};
    const QString value = QStringLiteral("\"no\"");
    for (int at = unset.lastIndexOf(value); at >= 0; at = at > 0 ? unset.lastIndexOf(value, at - 1) : -1) {
        const Lsp::Position start = editing.text.positionAt(at + 1, Lsp::PositionEncoding::Utf16);
        const QJsonObject range{
            {QStringLiteral("start"), QJsonObject{{QStringLiteral("line"), start.line}, {QStringLiteral("character"), start.character}}},
            {QStringLiteral("end"), QJsonObject{{QStringLiteral("line"), start.line}, {QStringLiteral("character"), start.character + 2}}}};
        editing.changes.append(QJsonObject{{QStringLiteral("range"), range}, {QStringLiteral("text"), QStringLiteral("yes")}});
    }
    return editing;
}

qint64 serverRun(const QByteArray &operation, const QString &folder, const CheckResult &checked, const Editing &editing)
{
    if (operation == "edits") {
        Lsp::PositionMapper text = editing.text;
        QString problem;
        Lsp::applyChanges(&text, editing.changes, Lsp::PositionEncoding::Utf16, &problem);
        return text.text() == checked.text ? text.lineCount() : -1;
    }
    const Lsp::PositionMapper text(checked.text);
    Lsp::SavedFile saved;
    saved.source = locateConfig(folder);
    const Lsp::DocumentCheck check = Lsp::checkDocument(text, saved, CheckOptions());
    Lsp::ClientFeatures client;
    client.relatedInformation = true;
    const Lsp::DiagnosticContext context{text, QStringLiteral("file:///bench/onlinefileconfig.xml"), client, QString()};
    return Lsp::publishDiagnostics(check.findings, 1, context).size();
}

qint64 run(const QByteArray &operation, const QString &folder, const CheckResult &checked)
{
    if (operation == "text")
        return textReport({CheckedFile(QStringLiteral("onlinefileconfig.xml"), checked)}, false).size();
    if (operation == "load")
        return load(folder);
    if (operation == "check")
        return check(folder).diagnostics.size();
    if (operation == "report")
        return textReport({CheckedFile(QStringLiteral("onlinefileconfig.xml"), check(folder))}, false).size();
    const ConfigSource source = locateConfig(folder);
    return previewPage({folder, source.file, source.resPath, check(folder), QStringLiteral("bench"), nullptr}).size();
}

bool isServerOperation(const QByteArray &operation)
{
    return operation == "publish" || operation == "edits";
}

struct Arguments
{
    int size = 0;
    QByteArray operation;
    QByteArray shape = "realistic";
    int rounds = 0;
};

bool parse(int argc, char **argv, Arguments *arguments)
{
    if (argc < 3)
        return false;
    arguments->size = std::atoi(argv[1]);
    arguments->operation = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--shape")
            arguments->shape = argv[i + 1];
        else if (option == "--rounds")
            arguments->rounds = std::atoi(argv[i + 1]);
        else
            return false;
    }
    if (arguments->rounds == 0)
        arguments->rounds = arguments->size >= 10000 ? 3 : 10;
    const QByteArray &operation = arguments->operation;
    return argc % 2 == 1 && arguments->size > 0 && arguments->rounds > 0
        && (operation == "load" || operation == "check" || operation == "report" || operation == "text"
            || operation == "preview" || isServerOperation(operation));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Arguments arguments;
    if (!parse(argc, argv, &arguments)) {
        std::fprintf(stderr, "usage: tool_cost SIZE load|check|report|text|preview|publish|edits "
                             "[--shape realistic|icons|res-files|suggestions|one-line|replaced|flags|decoding] "
                             "[--rounds N]\n");
        return 2;
    }
    Shape shape(arguments.shape, arguments.size);
    // The set-up is what it claims: every entry read, and reported.
    const bool written = shape.write();
    const CheckResult checked = written ? check(shape.folder()) : CheckResult();
    if (!written || load(shape.folder()) != shape.entries() || checked.diagnostics.size() < shape.entries()) {
        std::fprintf(stderr, "the %s add-on of %d is not %d entries with a diagnostic each\n",
                     arguments.shape.constData(), arguments.size, shape.entries());
        return 1;
    }
    const Editing editing = arguments.operation == "edits" ? editingOf(checked.text) : Editing();
    if (arguments.operation == "edits" && serverRun("edits", shape.folder(), checked, editing) < 0) {
        std::fprintf(stderr, "the changes do not make the file's text\n");
        return 1;
    }
    std::vector<qint64> times;
    CALLGRIND_START_INSTRUMENTATION;
    for (int round = 0; round < arguments.rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (isServerOperation(arguments.operation))
            serverRun(arguments.operation, shape.folder(), checked, editing);
        else
            run(arguments.operation, shape.folder(), checked);
        times.push_back(timer.nsecsElapsed());
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    std::sort(times.begin(), times.end());
    std::printf("%6d %-11s %-7s %9.3f ms (median of %d rounds)\n", arguments.size, arguments.shape.constData(),
                arguments.operation.constData(), double(times[times.size() / 2]) / 1e6, arguments.rounds);
    return 0;
}
