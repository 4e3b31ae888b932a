// Completion offers the bundle's files as the check sees the bundle: never one the library would
// refuse, and in a source tree the files icon.qrc lists.
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include "addonfiles.h"
#include "casename.h"
#include "qtprinters.h"
#include "rccwriter.h"
#include "testaddon.h"

using namespace rezurodizuvezuzozar;

namespace {

struct BundleCase
{
    const char *name;
    const char *file;  // what res holds
    QByteArray content;
    QStringList paths;
};

class BundlePaths : public ::testing::TestWithParam<BundleCase>
{
};

TEST_P(BundlePaths, AreThoseTheCheckSees)
{
    const TestAddon addon;
    QFile file(addon.resFolder() + QLatin1Char('/') + QLatin1String(GetParam().file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();
    EXPECT_EQ(Lsp::bundleResourcePaths(AddonBundle(addon.folder())), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, BundlePaths,
    ::testing::Values(
        BundleCase{"Registered", "icon.rcc", RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg")}),
                   {QStringLiteral(":/onlinefile/doc.svg")}},
        BundleCase{"RefusedByTheLibrary", "icon.rcc", RccWriter::bundleOfIcons({QStringLiteral("onlinefile/doc.svg")}).left(40),
                   {}},
        BundleCase{"OnlyItsQrc", "icon.qrc",
                   "<RCC><qresource prefix=\"/onlinefile\"><file alias=\"doc.svg\">icons/doc.svg</file></qresource></RCC>",
                   {QStringLiteral(":/onlinefile/doc.svg")}}),
    CaseName());

} // namespace
