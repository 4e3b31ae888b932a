#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

// With a bundle that holds icons/doc.svg, ":/icons/dok.svg" lies under a folder the bundle uses,
// so missing-resource warns and can name the close file; ":/host/doc.svg" lies under one it does
// not use and may be the host's, so host-resource is a note without a fix. The entry
// ":/icons/doc.svg" falls under different rules by what stands beside it: neither bundle nor
// icon.qrc gives missing-bundle, an icon.qrc alone bundle-not-built, an icon.qrc that lists the
// file only for "de" language-only-resource, and a bundle of other/doc.svg beside an icon.qrc for
// /icons foreign-bundle.
QVector<Rule> resourceRules()
{
    // bundleFiles lists paths without the leading ":/", while bundleBytes gives icon.rcc
    // literally: broken-bundle puts the XML of an icon.qrc there, so the file exists but is not in
    // the binary format. Passing examples that set qrc write 0, 0 for line and column only to
    // reach that later member. The passing examples of resource-url, resource-backslash and
    // resource-path-syntax have no bundle, exactly what missing-bundle fires on, so a passing
    // example speaks for its own rule and not for the others. language-only-resource passes once
    // doc.svg is listed a second time without lang.
    return {
        {RuleId::ResourceInIcoPath, "resource-in-icopath", kWarning, false,
         "icoPath holds a resource path.",
         "icoPath names a file under res, which the host looks up on disk; a resource path such as "
         "\":/icons/doc.svg\" is no file there. Resource paths go in icoResPath, svgPath and svg24Path.",
         {REZ_ENTRY("<doc icoPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoResPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::ResourceUrl, "resource-url", kWarning, true,
         "A resource path is written as a qrc: URL.",
         "icoResPath, svgPath and svg24Path are Qt resource paths, which start with \":/\"; the host "
         "looks a URL such as \"qrc:/icons/doc.svg\" up as a file name and finds nothing. The fix "
         "writes the resource path.",
         {REZ_ENTRY("<doc svgPath=\"qrc:/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::ResourceBackslash, "resource-backslash", kWarning, true,
         "A resource path holds a backslash.",
         "Qt's resource paths take \"/\" only, on Windows too: \":\\icons\\doc.svg\" names nothing. The "
         "fix writes \"/\".",
         {REZ_ENTRY("<doc svgPath=\":\\icons\\doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::ResourcePathSyntax, "resource-path-syntax", kWarning, true,
         "A resource path does not start with \":/\".",
         "icoResPath, svgPath and svg24Path name files in Qt's resources, whose paths start with "
         "\":/\". Without it the host looks the name up as a file relative to its working folder. "
         "The fix adds \":\" where the path starts with \"/\", or \":/\".",
         {REZ_ENTRY("<doc svgPath=\"/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>")}},
        {RuleId::MissingResource, "missing-resource", kWarning, true,
         "A resource path under the add-on's own prefix is not in its icon.rcc.",
         "A resource path under a folder that the add-on's own bundle uses (such as \":/icons/...\" when "
         "icon.rcc holds \":/icons/doc.svg\") is the add-on's to provide; not in the bundle, it names "
         "nothing and the host draws no icon. Where one file of the bundle is close, the fix names it.",
         {REZ_ENTRY("<doc svgPath=\":/icons/dok.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::HostResource, "host-resource", kNote, false,
         "A resource path is not in this add-on's icon.rcc.",
         "The add-on's icon.rcc is registered at the resource root, beside the host's own "
         "resources. A resource path under a folder that none of the bundle's files use may be one "
         "the host provides, or a mistake; the check cannot tell which.",
         {REZ_ENTRY("<doc svgPath=\":/host/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::LanguageOnlyResource, "language-only-resource", kWarning, false,
         "A resource path names a file the bundle holds only for one language.",
         "A file under <qresource lang=\"de\"> in icon.qrc is found only by a host whose language is "
         "German; a host in any other language finds none of it, and draws no icon. Put the file under "
         "a <qresource> without lang as well, as the one every host falls back to.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 3, 10, nullptr,
          "<RCC><qresource prefix=\"/icons\" lang=\"de\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 0, 0, nullptr,
          "<RCC><qresource prefix=\"/icons\" lang=\"de\"><file>doc.svg</file></qresource>"
          "<qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"}},
        {RuleId::BrokenBundle, "broken-bundle", kWarning, false,
         "res/icon.rcc is not a bundle the host registers.",
         "The host registers icon.rcc only when it is a regular file of at most 32 MiB in Qt's binary "
         "resource format whose every part lies within it (see the README). Any other file, a copy of "
         "icon.qrc for one, is ignored as if it were missing, and none of the add-on's resource paths "
         "draws. Build icon.rcc with rcc -binary.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 1, 1,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::ForeignBundle, "foreign-bundle", kWarning, false,
         "res/icon.rcc holds none of the prefixes res/icon.qrc names.",
         "Beside its icon.qrc, an add-on's icon.rcc holds the folders of that file's <qresource> "
         "prefixes. A bundle without any of them was built from another .qrc (another add-on's, or "
         "this one's before its prefix changed): the host registers it, and the resource paths written "
         "for the prefixes of icon.qrc draw nothing. Build icon.rcc again from icon.qrc.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "other/doc.svg", nullptr, 1, 1, nullptr,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg", nullptr, 0, 0, nullptr,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"}},
        {RuleId::BundleNotBuilt, "bundle-not-built", kNote, false,
         "res/icon.rcc is not built; icon.qrc stands for it.",
         "In a source tree res holds icon.qrc, from which the build makes icon.rcc. The check then "
         "takes the files icon.qrc lists for the bundle, as rcc would build it.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 1, 1, nullptr,
          "<RCC><qresource prefix=\"/icons\"><file>doc.svg</file></qresource></RCC>\n"},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
        {RuleId::MissingBundle, "missing-bundle", kWarning, false,
         "An entry names a resource path, but res holds no icon.rcc.",
         "Without icon.rcc the add-on provides no resources, so a resource path can only name one of "
         "the host's own. Ship the bundle; an add-on that uses only the host's resources silences this "
         "rule for the file.",
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc svgPath=\":/icons/doc.svg\"/>"), "", "icons/doc.svg"}},
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
