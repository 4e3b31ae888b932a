// onlinefileconfig preview: the entries as an author would rather look at them, one card each
// with its icons, on a page that is safe to open although other people's files made it.
#ifndef REZ_TOOLS_PREVIEW_H
#define REZ_TOOLS_PREVIEW_H

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "addonbundle.h"
#include "checker.h"

namespace rezurodizuvezuzozar {

struct PreviewSource
{
    QString folder;  // the add-on folder, as named
    QString file;    // its onlinefileconfig.xml
    QString resPath; // the folder the host passes to SetResPath
    CheckResult result;
    QString toolVersion;
    // The add-on's bundle the check read, shown from the same reading; null: the page reads it.
    std::shared_ptr<const AddonBundle> bundle;
};

// One self-contained HTML page in UTF-8: every image embedded as a data: URL, every value
// escaped, and a Content-Security-Policy that lets nothing else load or run.
QByteArray previewPage(const PreviewSource &source);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_PREVIEW_H
