/*
 * Builds the rows for icoPath values, which name icon files on disk. They follow the host's
 * lookup: the add-on's res folder first, then the res folder of the installed add-on, then the
 * decoding of the bytes found. makeTable() puts them after the rows on attribute values and before
 * those on resources, and the lookups in rules.cpp read them from the joined table. Only
 * glued-icon-path offers a fix.
 */
#include "ruletable.h"

namespace rezurodizuvezuzozar::RuleTable {

// missing-icon, icon-in-install-folder and undecodable-icon fire on the same entry,
// icoPath="/icons/doc.png"; only the files around it and their bytes differ. In missing-icon the
// install folder is "", known but empty, so both places can be said to lack the icon; nullptr
// would mean that no install folder is named. With "icons/doc.png" there instead, the same entry
// is a case of icon-in-install-folder.
QVector<Rule> iconRules()
{
    return {
        {RuleId::GluedIconPath, "glued-icon-path", kWarning, true,
         "An icoPath has no leading separator, so it is glued to \"res\".",
         "The host appends icoPath to the res folder's path as written, with no separator between: "
         "icoPath=\"icons/doc.png\" is looked up as \"resicons/doc.png\". Start it with \"/\". The fix is "
         "offered when the name is not found as written.",
         {REZ_ENTRY("<doc icoPath=\"icons/doc.png\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
        {RuleId::MissingIcon, "missing-icon", kWarning, false,
         "The icon file is found neither in res nor in the installed add-on.",
         "The host looks for icoPath under the add-on's res folder, then under "
         "addons/rezurodizuvezuzozar/res in its install folder. Found in neither, the entry's icoPath "
         "is empty and the host draws no icon for it. Ship the icon in res.",
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "", "", "", 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png", "", ""}},
        {RuleId::IconInInstallFolder, "icon-in-install-folder", kWarning, false,
         "The icon is not in res, so the add-on does not ship it.",
         "An icon missing from res is looked up in addons/rezurodizuvezuzozar/res of the host's "
         "install folder, which the Windows host finds from its own folder or the registry (off "
         "Windows, --install-root names it). Found there, it comes from an earlier installation, not "
         "from this add-on: a fresh install has no such icon. Ship the icon in res.",
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "", "", "icons/doc.png", 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png", "", "icons/doc.png"}},
        {RuleId::IconIsFolder, "icon-is-folder", kWarning, false,
         "icoPath names a folder.",
         "The host takes anything that exists for the icon file, a folder too, and hands its path "
         "on; no icon can be drawn from it. Name the icon file itself.",
         {REZ_ENTRY("<doc icoPath=\"/icons\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
        {RuleId::WindowsRules, "windows-rules", kNote, false,
         "The icon is found only by the Windows host's rules.",
         "Windows takes \"\\\" as a separator, repeated separators as one, drops trailing dots and "
         "spaces of a name and ignores letter case. A name found only because of these rules works "
         "in the Windows host but nowhere else. Write the name as it is on disk, with \"/\".",
         {REZ_ENTRY("<doc icoPath=\"/icons/Doc.png\"/>"), "icons/doc.png", "", nullptr, 3, 10},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}, true},
        {RuleId::UndecodableIcon, "undecodable-icon", kWarning, false,
         "An icon is found, but the host's Qt cannot decode it.",
         "The host draws an icon file or bundled file only when its Qt decodes the bytes: with the "
         "reader its name's suffix picks, else the one its content shows, among the formats of the "
         "Qt the project builds for Windows (BMP, CUR, GIF, ICO, PBM, PGM, PNG, PPM, SVG, SVGZ, XBM, "
         "XPM; no JPEG). An empty file, a Git LFS pointer checked out in its place, text saved as "
         ".png, a file cut short, or a format the host lacks draws nothing. Save the icon again in one "
         "of those formats.",
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png", "", nullptr, 3, 10, nullptr, nullptr,
          "version https://git-lfs.github.com/spec/v1\noid sha256:4d7a\nsize 1290\n"},
         {REZ_ENTRY("<doc icoPath=\"/icons/doc.png\"/>"), "icons/doc.png"}},
    };
}

} // namespace rezurodizuvezuzozar::RuleTable
