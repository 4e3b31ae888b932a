// The icon host's drawing, in-process: the library loaded as the host loads it, and every
// drawable member of every entry drawn with QIcon::pixmap at each of the host's sizes. Each
// pixmap is held against its source decoded here independently (QImageReader; QSvgRenderer for
// SVG) and scaled the same way. The program runs once per device pixel ratio:
//   iconhost_tests [--ratio=2] [--without-image-plugins]
// the second option leaves Qt only its platform plugin, so that only the formats QtGui decodes
// by itself (PNG) still draw.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <functional>

#include "addonlibrary.h"
#include "iconcells.h"
#include "installroot.h"
#include "qtprinters.h"

namespace {

qreal gRatio = 1;
bool gWithoutImagePlugins = false;

enum class Drawn { Png, Ico, Svg, Nothing };

const char *name(Drawn drawn)
{
    switch (drawn) {
    case Drawn::Png: return "PNG";
    case Drawn::Ico: return "ICO";
    case Drawn::Svg: return "SVG";
    case Drawn::Nothing: break;
    }
    return "nothing";
}

Drawn bySuffix(const QString &source)
{
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return Drawn::Svg;
    return suffix == QLatin1String("ico") ? Drawn::Ico : Drawn::Png;
}

// What a run without the image plugins still draws: QtGui decodes PNG itself.
Drawn withThePluginsAtHand(Drawn drawn)
{
    return gWithoutImagePlugins && (drawn == Drawn::Ico || drawn == Drawn::Svg) ? Drawn::Nothing : drawn;
}

// The fixture add-on's cells, spelled out: what each should draw with every plugin at hand.
Drawn fixtureCell(const IconCell &cell)
{
    static const QMap<QString, Drawn> drawn{
        {QStringLiteral("pngfile/icoPath"), Drawn::Png},
        {QStringLiteral("pngfile/icoResPath"), Drawn::Png},
        {QStringLiteral("pngfile/svgPath"), Drawn::Svg},
        {QStringLiteral("pngfile/svg24Path"), Drawn::Svg},
        {QStringLiteral("icofile/icoPath"), Drawn::Ico},
        {QStringLiteral("icofile/icoResPath"), Drawn::Ico},
        {QStringLiteral("svgfile/icoPath"), Drawn::Svg},
        {QStringLiteral("svgfile/svgPath"), Drawn::Svg},
        // brokenfile: an undecodable PNG, a resource that is not in the bundle, an SVG that does
        // not parse and a file path where a resource path belongs. lostfile: an icoPath the
        // library did not find, which it leaves empty. Unlisted members are empty.
    };
    return drawn.value(cell.entry + QLatin1Char('/') + cell.member, Drawn::Nothing);
}

// Qt's choice among the pictures of one icon (QPixmapIconEngine): the smallest that covers the
// request, else the largest; of equal ones, the last added.
QPixmap chosenPicture(const QVector<QImage> &pictures, const QSize &request)
{
    const auto area = [](const QSize &size) { return size.width() * size.height(); };
    QImage chosen;
    for (const QImage &picture : pictures) {
        if (chosen.isNull()) {
            chosen = picture;
            continue;
        }
        const int a = area(picture.size()), b = area(chosen.size());
        const int taken = std::min(a, b) >= area(request) ? std::min(a, b) : std::max(a, b);
        if (taken == a)
            chosen = picture;
    }
    return QPixmap::fromImage(chosen);
}

QVector<QImage> decodedPictures(const QString &source)
{
    // Every frame of an ICO, by its index; of other files, every picture read in turn.
    QVector<QImage> pictures;
    QImageReader reader(source);
    QImage picture;
    if (reader.format() == "ico") {
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (reader.jumpToImage(i) && reader.read(&picture))
                pictures.append(picture);
        }
    } else {
        while (reader.read(&picture))
            pictures.append(picture);
    }
    return pictures;
}

// The source decoded here, at the request in device pixels: SVG rendered to fit it, other
// pictures chosen as Qt chooses and scaled down to fit, never up.
QImage expectedPixels(const QString &source, Drawn drawn, const QSize &request)
{
    if (drawn == Drawn::Svg) {
        QSvgRenderer renderer(source);
        if (!renderer.isValid())
            return QImage();
        QSize size = renderer.defaultSize();
        size.scale(request, Qt::KeepAspectRatio);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        return image;
    }
    QVector<QImage> pictures = decodedPictures(source);
    // At a ratio above 1 Qt adds name@2x.ext beside name.ext to the icon.
    const QFileInfo info(source);
    const QString twin = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("@2x.")
                         + info.suffix();
    if (gRatio > 1 && QFile::exists(twin))
        pictures += decodedPictures(twin);
    if (pictures.isEmpty())
        return QImage();
    QPixmap chosen = chosenPicture(pictures, request);
    QSize size = chosen.size();
    if (size.width() > request.width() || size.height() > request.height()) {
        size.scale(request, Qt::KeepAspectRatio);
        chosen = chosen.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return chosen.toImage();
}

QSize devicePixels(int size)
{
    const int pixels = int(std::lround(size * gRatio));
    return QSize(pixels, pixels);
}

QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Draws every cell at every size and holds it against its source.
void expectEveryCellDrawnAsItsSource(const QVector<IconCell> &cells, const std::function<Drawn(const IconCell &)> &expected)
{
    ASSERT_FALSE(cells.isEmpty());
    for (const IconCell &cell : cells) {
        const Drawn drawn = withThePluginsAtHand(expected(cell));
        for (int size : iconSizes()) {
            SCOPED_TRACE(QStringLiteral("%1 %2 (%3) at %4 px, ratio %5, expecting %6")
                             .arg(cell.entry, cell.member, cell.source).arg(size).arg(gRatio)
                             .arg(QLatin1String(name(drawn))).toStdString());
            const QPixmap pixmap = cell.icon.pixmap(QSize(size, size));
            if (drawn == Drawn::Nothing) {
                EXPECT_TRUE(pixmap.isNull());
                continue;
            }
            EXPECT_FALSE(cell.icon.isNull());
            const QImage want = expectedPixels(cell.source, drawn, devicePixels(size));
            ASSERT_FALSE(want.isNull()) << "the test cannot decode its own source";
            ASSERT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), want.size());
            EXPECT_TRUE(comparable(pixmap.toImage()) == comparable(want)) << "pixels differ";
        }
    }
}

// An add-on folder for the time of one test, the library loaded and initialised on it.
class LoadedAddon
{
public:
    explicit LoadedAddon(const QString &folder)
        : m_library(QStringLiteral(REZ_LIBRARY_FILE))
    {
        m_loaded = m_library.load();
        if (!m_loaded)
            return;
        m_library.init();
        m_library.setResPath(folder);
        m_table = m_library.onlineFileInfo();
    }
    ~LoadedAddon()
    {
        if (m_loaded)
            m_library.uninit();
    }
    LoadedAddon(const LoadedAddon &) = delete;
    LoadedAddon &operator=(const LoadedAddon &) = delete;

    bool loaded() const { return m_loaded; }
    QString error() const { return m_library.errorString(); }
    const AddonLibrary::Table &table() const { return m_table; }

private:
    AddonLibrary m_library;
    bool m_loaded = false;
    AddonLibrary::Table m_table;
};

void copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

const QString kAddonRes = QStringLiteral("/addons/rezurodizuvezuzozar/res");
const QString kFixture = QStringLiteral(REZ_ICONHOST_FIXTURE_DIR);

// The fixture's icon files only in the host's installation, its res holding the configuration
// file and icon.rcc alone. Off Windows the installation is the running program's folder; on
// Windows the registry's InstallRoot names it.
class IconsInTheInstallation
{
public:
    IconsInTheInstallation()
#ifdef Q_OS_WIN
        : m_registration(QDir::toNativeSeparators(m_root.path()))
#endif
    {
        QDir().mkpath(m_addon.path() + QLatin1String("/res"));
        for (const char *file : {"onlinefileconfig.xml", "icon.rcc"})
            QFile::copy(kFixture + QLatin1String("/res/") + QLatin1String(file),
                        m_addon.path() + QLatin1String("/res/") + QLatin1String(file));
        copyTree(kFixture + QLatin1String("/res/icons"), programFolder() + kAddonRes + QLatin1String("/icons"));
    }
    ~IconsInTheInstallation()
    {
#ifndef Q_OS_WIN
        QDir(programFolder() + QLatin1String("/addons")).removeRecursively();
#endif
    }
    IconsInTheInstallation(const IconsInTheInstallation &) = delete;
    IconsInTheInstallation &operator=(const IconsInTheInstallation &) = delete;

    QString addonFolder() const { return m_addon.path(); }
    QString programFolder() const
    {
#ifdef Q_OS_WIN
        return m_root.path() + QLatin1String("/quire6");
#else
        return QCoreApplication::applicationDirPath();
#endif
    }

private:
    QTemporaryDir m_addon;
#ifdef Q_OS_WIN
    QTemporaryDir m_root;
    ScopedInstallRoot m_registration;
#endif
};

TEST(IconHost, BuiltSampleAddonDrawsEveryIcon)
{
    const LoadedAddon addon(QStringLiteral(REZ_SAMPLE_ADDON_DIR));
    ASSERT_TRUE(addon.loaded()) << addon.error().toStdString();
    const QVector<IconCell> cells = iconCells(addon.table());
    EXPECT_EQ(cells.size(), 4 * addon.table().size());
    for (const IconCell &cell : cells)
        EXPECT_FALSE(cell.source.isEmpty()) << (cell.entry + QLatin1Char(' ') + cell.member).toStdString();
    expectEveryCellDrawnAsItsSource(cells, [](const IconCell &cell) { return bySuffix(cell.source); });
}

// The README's host section, from its heading to the next section of the same level.
QString readmeHostSection()
{
    QFile file(QStringLiteral(REZ_README));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString readme = QString::fromUtf8(file.readAll());
    const int start = readme.indexOf(QLatin1String("\n### Drawing the icons\n"));
    const int end = readme.indexOf(QLatin1String("\n### What the host's installer writes\n"), start);
    return start < 0 || end < 0 ? QString() : readme.mid(start, end - start);
}

// The sources hold icon.qrc, not icon.rcc: nothing is registered, so no resource path draws.
TEST(IconHost, SampleSourcesDrawOnlyTheirFiles)
{
    const LoadedAddon addon(QStringLiteral(REZ_SAMPLE_SOURCE_DIR));
    ASSERT_TRUE(addon.loaded()) << addon.error().toStdString();
    const QVector<IconCell> cells = iconCells(addon.table());
    expectEveryCellDrawnAsItsSource(cells, [](const IconCell &cell) {
        return cell.member == QLatin1String("icoPath") ? bySuffix(cell.source) : Drawn::Nothing;
    });
    const int resourceIcons = int(std::count_if(cells.cbegin(), cells.cend(), [](const IconCell &cell) {
        return cell.source.startsWith(QLatin1String(":/"));
    }));
    EXPECT_TRUE(readmeHostSection().contains(QStringLiteral("none of\nits %1 resource icons draws").arg(resourceIcons)))
        << "the README counts the sample's resource icons otherwise than its " << resourceIcons;
}

// The README's table of the record's icon members, held against the icon host and against
// what the library puts in them for the built sample add-on.
TEST(IconHostReadme, IconMembersHoldWhatTheTableSays)
{
    const QString section = readmeHostSection();
    ASSERT_FALSE(section.isEmpty());
    const QMap<QString, QString VynOnlineFileInfoStruct::*> texts{
        {QStringLiteral("icoPath"), &VynOnlineFileInfoStruct::icoPath},
        {QStringLiteral("icoResPath"), &VynOnlineFileInfoStruct::icoResPath},
        {QStringLiteral("svgPath"), &VynOnlineFileInfoStruct::svgPath},
        {QStringLiteral("svg24Path"), &VynOnlineFileInfoStruct::svg24Path},
        {QStringLiteral("svgIconName"), &VynOnlineFileInfoStruct::svgIconName},
        {QStringLiteral("svgThumbIconName"), &VynOnlineFileInfoStruct::svgThumbIconName},
    };
    const QMap<QString, QIcon VynOnlineFileInfoStruct::*> icons{
        {QStringLiteral("icon1"), &VynOnlineFileInfoStruct::icon1},
        {QStringLiteral("icon2"), &VynOnlineFileInfoStruct::icon2},
        {QStringLiteral("icon3"), &VynOnlineFileInfoStruct::icon3},
    };
    const LoadedAddon addon(QStringLiteral(REZ_SAMPLE_ADDON_DIR));
    ASSERT_TRUE(addon.loaded()) << addon.error().toStdString();
    ASSERT_FALSE(addon.table().isEmpty());

    QStringList listed, drawn;
    const QRegularExpression row(QStringLiteral("^\\| ([^|]+) \\| ([a-z ]+) \\| (yes|no) \\|"),
                                 QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(section); match.hasNext();) {
        const QRegularExpressionMatch cells = match.next();
        const QString holds = cells.captured(2);
        for (auto name = QRegularExpression(QStringLiteral("`(\\w+)`")).globalMatch(cells.captured(1)); name.hasNext();) {
            const QString member = name.next().captured(1);
            listed << member;
            if (cells.captured(3) == QLatin1String("yes"))
                drawn << member;
            for (const VynOnlineFileInfoStruct &record : addon.table()) {
                SCOPED_TRACE((member + QLatin1String(" holds ") + holds).toStdString());
                if (holds == QLatin1String("nothing")) {
                    ASSERT_TRUE(icons.contains(member));
                    EXPECT_TRUE((record.*icons.value(member)).isNull());
                    continue;
                }
                ASSERT_TRUE(texts.contains(member));
                const QString text = record.*texts.value(member);
                if (holds == QLatin1String("file path")) {
                    // QFileInfo takes resource paths too: a file's path is one that is not.
                    EXPECT_TRUE(!text.startsWith(QLatin1Char(':')) && QFileInfo(text).isAbsolute()
                                && QFileInfo(text).isFile()) << text.toStdString();
                } else if (holds == QLatin1String("resource path")) {
                    EXPECT_TRUE(text.startsWith(QLatin1String(":/")) && QFile::exists(text)) << text.toStdString();
                } else {
                    EXPECT_EQ(holds, QLatin1String("name"));
                    EXPECT_FALSE(text.isEmpty() || text.contains(QLatin1Char('/'))) << text.toStdString();
                }
            }
        }
    }
    QStringList drawable;
    for (const DrawableMember &member : drawableMembers())
        drawable << member.name;
    EXPECT_EQ(drawn, drawable);
    QStringList all = texts.keys() + icons.keys();
    all.sort();
    listed.sort();
    EXPECT_EQ(listed, all);
}

TEST(IconHost, FixtureIconsInResAndInTheBundle)
{
    const LoadedAddon addon(kFixture);
    ASSERT_TRUE(addon.loaded()) << addon.error().toStdString();
    const QVector<IconCell> cells = iconCells(addon.table());
    EXPECT_EQ(cells.size(), 4 * 5);
    EXPECT_EQ(addon.table().value(QStringLiteral("pngfile")).icoPath, kFixture + QLatin1String("/res/icons/badge.png"));
    EXPECT_TRUE(addon.table().value(QStringLiteral("lostfile")).icoPath.isEmpty());
    expectEveryCellDrawnAsItsSource(cells, fixtureCell);
}

TEST(IconHost, FixtureIconFilesOnlyInTheInstallation)
{
    const IconsInTheInstallation installation;
    const LoadedAddon addon(installation.addonFolder());
    ASSERT_TRUE(addon.loaded()) << addon.error().toStdString();
    const QString found = addon.table().value(QStringLiteral("icofile")).icoPath;
    EXPECT_EQ(QDir::fromNativeSeparators(found),
              installation.programFolder() + kAddonRes + QLatin1String("/icons/frames.ico"));
    expectEveryCellDrawnAsItsSource(iconCells(addon.table()), fixtureCell);
}

// QIcon::isNull does not tell what draws: a PNG that does not decode, or is not there, gives an
// icon that is not null, whose pixmaps are.
TEST(IconHost, OnlyThePixmapTellsThatNothingDraws)
{
    for (const QString &name : {QStringLiteral("corrupt.png"), QStringLiteral("nowhere.png")}) {
        const QIcon icon(kFixture + QLatin1String("/res/icons/") + name);
        EXPECT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull()) << name.toStdString();
    }
}

// Which of a file's pictures is drawn at each size, told by colour: the ICO's 16, 32 and 48 pixel
// frames are red, green and blue; badge.png is red and 24 pixels, badge@2x.png blue and 48.
struct PictureCase
{
    const char *file;
    qreal ratio;
    int size;
    int drawnPixels;
    QRgb colour;
};

// The cases of this run's ratio; without the image plugins, the PNG's alone.
std::vector<PictureCase> picturesOfThisRun()
{
    const PictureCase all[] = {
        {"frames.ico", 1, 16, 16, qRgb(220, 0, 0)},  {"frames.ico", 1, 32, 32, qRgb(0, 160, 0)},
        {"frames.ico", 1, 48, 48, qRgb(0, 0, 220)},  {"frames.ico", 2, 16, 32, qRgb(0, 160, 0)},
        {"frames.ico", 2, 32, 48, qRgb(0, 0, 220)},  {"frames.ico", 2, 48, 48, qRgb(0, 0, 220)},
        {"badge.png", 1, 16, 16, qRgb(200, 40, 40)}, {"badge.png", 1, 48, 24, qRgb(200, 40, 40)},
        {"badge.png", 2, 16, 32, qRgb(40, 40, 200)}, {"badge.png", 2, 48, 48, qRgb(40, 40, 200)},
    };
    std::vector<PictureCase> cases;
    for (const PictureCase &c : all) {
        if (c.ratio == gRatio && (!gWithoutImagePlugins || bySuffix(QLatin1String(c.file)) == Drawn::Png))
            cases.push_back(c);
    }
    return cases;
}

class PictureTaken : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(PictureTaken, AtEachSize)
{
    const PictureCase &c = GetParam();
    const QIcon icon(kFixture + QLatin1String("/res/icons/") + QLatin1String(c.file));
    const QImage drawn = icon.pixmap(QSize(c.size, c.size)).toImage();
    EXPECT_EQ(drawn.size(), QSize(c.drawnPixels, c.drawnPixels));
    // Left edge, half way down: away from the diagonal and from the translucent right edge.
    EXPECT_EQ(QColor(drawn.pixel(0, drawn.height() / 2)).name(), QColor(c.colour).name());
}

INSTANTIATE_TEST_SUITE_P(IconHost, PictureTaken, ::testing::ValuesIn(picturesOfThisRun()),
                         [](const ::testing::TestParamInfo<PictureCase> &parameter) {
                             return QString::fromLatin1(parameter.param.file).section(QLatin1Char('.'), 0, 0).toStdString()
                                    + std::to_string(parameter.param.size) + "px";
                         });

TEST(IconHost, RunsAtTheRatioItWasAskedFor)
{
    EXPECT_EQ(qApp->devicePixelRatio(), gRatio);
    const QIcon icon(kFixture + QLatin1String("/res/icons/badge.png"));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).devicePixelRatio(), gRatio);
}

// Reloading: the add-on's files change between an uninit and the next init. Each case has a
// prefix of its own, since a registration it leaves behind lasts as long as the process.
class IconHostReload : public ::testing::Test
{
protected:
    // The add-on at one stage: its table's one entry names badge.png in the stage's bundle,
    // 24 red pixels before the change and 48 blue ones after it.
    void writeAddon(const char *testCase, const char *stage) const
    {
        const QString res = m_dir.path() + QLatin1String("/res");
        QDir().mkpath(res);
        QFile config(res + QLatin1String("/onlinefileconfig.xml"));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(QByteArray("<onlinefileconfig><filetypes><reloaded suffix=\"") + stage
                     + "\" icoResPath=\":/reload-" + testCase + "/badge.png\"/></filetypes></onlinefileconfig>");
        config.close();
        QFile::remove(res + QLatin1String("/icon.rcc"));
        QFile::copy(QStringLiteral(REZ_RELOAD_BUNDLE_DIR "/%1-%2.rcc").arg(QLatin1String(testCase), QLatin1String(stage)),
                    res + QLatin1String("/icon.rcc"));
    }
    QString folder() const { return m_dir.path(); }

    // What a caller does to take up the add-on's files: init, the folder, the table.
    AddonLibrary::Table reloaded() const
    {
        m_library.init();
        m_library.setResPath(folder());
        return m_library.onlineFileInfo();
    }

    static QString suffix(const AddonLibrary::Table &table)
    {
        return table.value(QStringLiteral("reloaded")).suffix;
    }
    static QString drawnColour(const AddonLibrary::Table &table)
    {
        const QImage drawn = QIcon(table.value(QStringLiteral("reloaded")).icoResPath).pixmap(QSize(48, 48)).toImage();
        return drawn.isNull() ? QStringLiteral("nothing") : QColor(drawn.pixel(0, drawn.height() / 2)).name();
    }

    const QString kBefore = QColor(200, 40, 40).name();
    const QString kAfter = QColor(40, 40, 200).name();
    AddonLibrary m_library{QStringLiteral(REZ_LIBRARY_FILE)};

private:
    QTemporaryDir m_dir;
};

TEST_F(IconHostReload, OneCallerGetsTheNewTableAndIcons)
{
    ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
    writeAddon("onecaller", "before");
    const AddonLibrary::Table before = reloaded();
    EXPECT_EQ(suffix(before), QLatin1String("before"));
    EXPECT_EQ(drawnColour(before), kBefore);
    m_library.uninit();

    writeAddon("onecaller", "after");
    const AddonLibrary::Table after = reloaded();
    EXPECT_EQ(suffix(after), QLatin1String("after"));
    EXPECT_EQ(drawnColour(after), kAfter);
    m_library.uninit();
}

// A second caller's SetResPath on the same folder adds a registration that uninit, which undoes
// one, leaves in place: the old bundle stays first at its paths and hides the new one's files.
TEST_F(IconHostReload, SecondCallersRegistrationKeepsTheOldIcons)
{
    ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
    writeAddon("twocallers", "before");
    const AddonLibrary::Table before = reloaded();
    m_library.setResPath(folder()); // another plugin of the host, on the same add-on
    EXPECT_EQ(drawnColour(before), kBefore);
    m_library.uninit();

    writeAddon("twocallers", "after");
    const AddonLibrary::Table after = reloaded();
    EXPECT_EQ(suffix(after), QLatin1String("after"));
    EXPECT_EQ(drawnColour(after), kBefore);
    m_library.uninit();
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before GoogleTest, which instantiates the cases of this run as it starts.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--ratio=2")
            gRatio = 2;
        else if (arg == "--without-image-plugins")
            gWithoutImagePlugins = true;
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (gRatio != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(gRatio));
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#ifdef Q_OS_UNIX
    // Without one, Qt makes a runtime folder of its own in the temporary folder and leaves it.
    const QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
#endif
    if (gWithoutImagePlugins) {
        // Only the platform plugin, from its own folder: no folder of image plugins is searched.
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
                QFile::encodeName(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QLatin1String("/platforms")));
        QCoreApplication::setLibraryPaths(QStringList());
    }
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
