// A host that draws every icon of an add-on: it loads the library at run time as a host does
// (AddonLibrary), takes the table and draws each drawable member of every entry with
// QIcon::pixmap at 16, 32 and 48 pixels, at the screen's device pixel ratio (QT_SCALE_FACTOR=2
// gives ratio 2):
//   onlinefileiconhost ADDON_FOLDER [LIBRARY]            prints each icon's pixmap sizes
//   onlinefileiconhost --window ADDON_FOLDER [LIBRARY]   shows them in a window (Qt Widgets builds)
//   onlinefileiconhost --grab FILE ADDON_FOLDER [LIBRARY]  saves that window as a picture
// LIBRARY is the library's path; by default the one this program was built with (on Windows the
// DLL beside this program).
#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

#ifdef REZ_ICONHOST_WIDGETS
#  include <QtWidgets/QApplication>
#  include <QtWidgets/QGridLayout>
#  include <QtWidgets/QHBoxLayout>
#  include <QtWidgets/QLabel>
#  include <QtWidgets/QWidget>
#endif

#include <memory>

#include "addonlibrary.h"
#include "iconcells.h"

namespace {

QString defaultLibrary()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QLatin1String("/rezurodizuvezuzozar.dll");
#else
    return QStringLiteral(REZ_ICONHOST_DEFAULT_LIBRARY);
#endif
}

QString pixmapSizes(const QIcon &icon)
{
    QStringList sizes;
    for (int size : iconSizes()) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        sizes << QStringLiteral("%1: %2").arg(size).arg(
            pixmap.isNull() ? QStringLiteral("null")
                            : QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height()));
    }
    return sizes.join(QLatin1String("  "));
}

bool drew(const IconCell &cell)
{
    return !cell.icon.isNull() && !cell.icon.pixmap(QSize(iconSizes().first(), iconSizes().first())).isNull();
}

void printCells(QTextStream &out, const QVector<IconCell> &cells)
{
    int drawn = 0;
    for (const IconCell &cell : cells) {
        out << cell.entry << ' ' << cell.member << ' '
            << (cell.source.isEmpty() ? QStringLiteral("(empty)") : cell.source) << "  "
            << pixmapSizes(cell.icon) << '\n';
        drawn += drew(cell) ? 1 : 0;
    }
    out << drawn << " of " << cells.size() << " icons drew at device pixel ratio "
        << qApp->devicePixelRatio() << '\n';
}

#ifdef REZ_ICONHOST_WIDGETS
// One row per entry, one column of three sizes per drawable member.
std::unique_ptr<QWidget> iconWindow(const QVector<IconCell> &cells)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Icons of the add-on"));
    auto *grid = new QGridLayout(window.get());
    grid->setHorizontalSpacing(18);
    grid->addWidget(new QLabel(QStringLiteral("<b>entry</b>")), 0, 0);
    for (int m = 0; m < drawableMembers().size(); ++m)
        grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(drawableMembers()[m].name)), 0, m + 1);
    QString entry;
    int row = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const IconCell &cell = cells[i];
        if (cell.entry != entry) {
            entry = cell.entry;
            grid->addWidget(new QLabel(entry), ++row, 0);
        }
        auto *sizes = new QWidget;
        auto *line = new QHBoxLayout(sizes);
        line->setContentsMargins(0, 0, 0, 0);
        for (int size : iconSizes()) {
            auto *label = new QLabel;
            const QPixmap pixmap = cell.icon.pixmap(QSize(size, size));
            if (pixmap.isNull())
                label->setText(QStringLiteral("–"));
            else
                label->setPixmap(pixmap);
            line->addWidget(label);
        }
        line->addStretch();
        grid->addWidget(sizes, row, i % drawableMembers().size() + 1);
    }
    return window;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool window = !args.isEmpty() && args.first() == QLatin1String("--window");
    const bool grab = args.size() > 1 && args.first() == QLatin1String("--grab");
    const QString picture = grab ? args.at(1) : QString();
    args = args.mid(window ? 1 : grab ? 2 : 0);
    if (args.isEmpty() || args.size() > 2) {
        QTextStream(stdout) << "usage: onlinefileiconhost [--window | --grab FILE] ADDON_FOLDER [LIBRARY]\n";
        return 2;
    }
#ifdef REZ_ICONHOST_WIDGETS
    std::unique_ptr<QGuiApplication> app(window || grab ? new QApplication(argc, argv)
                                                        : new QGuiApplication(argc, argv));
#else
    if (window || grab) {
        QTextStream(stdout) << "this icon host was built without Qt Widgets: it prints only\n";
        return 2;
    }
    std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
#endif
    QTextStream out(stdout);
    const QString addonFolder = QDir::fromNativeSeparators(args.at(0));
    AddonLibrary library(args.size() == 2 ? QDir::fromNativeSeparators(args.at(1)) : defaultLibrary());
    if (!library.load()) {
        out << library.errorString() << '\n';
        return 1;
    }
    library.init();
    library.setResPath(addonFolder);
    // Resource paths are drawn while the bundle is registered, before uninit unregisters it.
    const QVector<IconCell> cells = iconCells(library.onlineFileInfo());
    int status = 0;
#ifdef REZ_ICONHOST_WIDGETS
    if (window || grab) {
        const std::unique_ptr<QWidget> shown = iconWindow(cells);
        if (grab) {
            status = shown->grab().save(picture) ? 0 : 1;
        } else {
            shown->show();
            status = app->exec();
        }
    } else
#endif
    {
        printCells(out, cells);
    }
    library.uninit();
    return status;
}
