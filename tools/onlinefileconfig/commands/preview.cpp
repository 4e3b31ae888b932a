// preview: one self-contained page with a card per entry, from the check of the file.
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include "commands.h"
#include "preview.h"
#include "source.h"

namespace rezurodizuvezuzozar::Commands {

int preview(const QString &path, const QString &installRoot, const QString &output, const QString &toolVersion)
{
    ConfigSource source = locateConfig(path);
    QString error;
    if (readConfig(&source, &error) != ReadStatus::Read)
        return fail(QStringLiteral("cannot read %1: %2").arg(source.file, error));
    CheckOptions options;
    options.installRoot = installRoot;
    // Read once, for the check and the page.
    options.bundle = std::make_shared<const AddonBundle>(source.resPath);
    const PreviewSource page{path, source.file, source.resPath, checkSource(source, options), toolVersion,
                             options.bundle};
    const QByteArray html = previewPage(page);
    if (output.isEmpty()) {
        QFile out;
        return out.open(stdout, QIODevice::WriteOnly) && out.write(html) == html.size() ? Clean : UsageOrIoError;
    }
    QSaveFile out(output);
    if (out.open(QIODevice::WriteOnly) && out.write(html) == html.size() && out.commit())
        return Clean;
    return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
}

} // namespace rezurodizuvezuzozar::Commands
