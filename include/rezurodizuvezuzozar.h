// The online file types of the add-on: the record handed to the host and the four exported
// functions. Member order, member types and defaults are part of the binary interface: host and
// library must both be built against this same declaration (tests/exports holds its layout per
// target, and a change to it is a new major version).
#ifndef REZURODIZUVEZUZOZAR_H
#define REZURODIZUVEZUZOZAR_H

#include <QtCore/qglobal.h>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QIcon>

// rezurodizuvezuzozar_EXPORTS is defined while the library itself is built; a host defines
// nothing. REZURODIZUVEZUZOZAR_STATIC is for programs that link the code statically, and
// REZURODIZUVEZUZOZAR_DELAYLOAD for MinGW hosts that link the delay-import library: their calls
// must reach its stubs, which load the DLL, not an import address.
#if defined(REZURODIZUVEZUZOZAR_STATIC) || defined(REZURODIZUVEZUZOZAR_DELAYLOAD)
#  define REZURODIZUVEZUZOZAR_EXPORT
#elif defined(rezurodizuvezuzozar_EXPORTS)
#  define REZURODIZUVEZUZOZAR_EXPORT Q_DECL_EXPORT
#else
#  define REZURODIZUVEZUZOZAR_EXPORT Q_DECL_IMPORT
#endif

// One entry of res/onlinefileconfig.xml, keyed in the table by the entry's tag. Each member is
// filled from the entry's attribute of the same name. A text is taken when it is not empty. A
// flag reads as false for "0" or "false" in any case and as true for any other text that is not
// empty. An absent or empty attribute leaves the default.
struct VynOnlineFileInfoStruct
{
    // From attribute suffix: the file name suffix, without the dot, by which the host recognises
    // this kind of online file. Default: empty.
    QString suffix;
    // From attribute appType: the application type the host opens the file with. Default: empty.
    QString appType;
    // Never filled by the library; it is the host's. Default: empty.
    QString reservedText;
    // From attribute url: the address the host opens the file at. Default: empty.
    QString url;
    // From attribute openWidgetType: the kind of window the host opens the file in.
    // Default: empty.
    QString openWidgetType;
    // From attribute openCmd: the command the host opens the file with. Default: empty.
    QString openCmd;
    // From attribute icoPath, looked up: the full path of the icon file found under res, else
    // under addons/rezurodizuvezuzozar/res in the host's install folder; empty when it is in
    // neither. Default: empty.
    QString icoPath;
    // From attribute icoResPath, as written: the icon as a Qt resource path. Default: empty.
    QString icoResPath;
    // From attribute svgPath, as written: the SVG icon as a Qt resource path. Default: empty.
    QString svgPath;
    // From attribute svg24Path, as written: the 24-pixel SVG icon as a Qt resource path.
    // Default: empty.
    QString svg24Path;
    // From attribute svgIconName: the name of the SVG icon the host shows. Default: empty.
    QString svgIconName;
    // From attribute svgThumbIconName: the name of the SVG thumbnail icon. Default: empty.
    QString svgThumbIconName;
    // From attribute isSupportConfig: whether the host offers configuration for the file.
    // Default: true.
    bool isSupportConfig = true;
    // From attribute isSupportOpen: whether the host can open the file. Default: false.
    bool isSupportOpen = false;
    // From attribute isOnlineFile: whether the host treats the file as an online file.
    // Default: true.
    bool isOnlineFile = true;
    // From attribute showFileSuffix: whether the host shows the suffix in the file's name.
    // Default: true.
    bool showFileSuffix = true;
    // From attribute isFullUrl: whether url is the whole address (true) or a base the host
    // completes (false). Default: false.
    bool isFullUrl = false;
    // From attribute allowShare: whether the host offers Share. Default: true.
    bool allowShare = true;
    // From attribute allowCopy: whether the host offers Copy. Default: true.
    bool allowCopy = true;
    // From attribute allowCut: whether the host offers Cut. Default: true.
    bool allowCut = true;
    // From attribute allowCooperateEdit: whether the host offers editing together with others.
    // Default: true.
    bool allowCooperateEdit = true;
    // From attribute showDuplicateMenu: whether the host's menu shows Duplicate. Default: true.
    bool showDuplicateMenu = true;
    // From attribute showHistoryVersionMenu: whether the host's menu shows the version history.
    // Default: true.
    bool showHistoryVersionMenu = true;
    // From attribute showTransferMenu: whether the host's menu shows Transfer. Default: true.
    bool showTransferMenu = true;
    // From attribute showSendShareFolderMenu: whether the host's menu shows Send to shared
    // folder. Default: true.
    bool showSendShareFolderMenu = true;
    // From attribute extraParam, split into pairs: key=value parts separated by ";", each part
    // with exactly one "=", keys and values with their spaces; a later key replaces an earlier
    // one. Default: empty.
    QMap<QString, QString> extraParam;
    // Never filled by the library; it is the host's. Default: null.
    QIcon icon1;
    // Never filled by the library; it is the host's. Default: null.
    QIcon icon2;
    // Never filled by the library; it is the host's. Default: null.
    QIcon icon3;
};

// Call order: InitOnlineFileConfig, SetResPath, GetOnlineFileInfo (as often as needed),
// UninitOnlineFileConfig. All four must be called from one thread at a time.
//
// Lifetime: there is one configuration object per process, shared by every caller in it (every
// plugin of a host that loads this library). InitOnlineFileConfig creates it when there is none
// and otherwise does nothing, so a second caller gets the first one's folder and table.
// SetResPath from any caller changes the folder for all of them and registers that folder's
// bundle, but a table once loaded is kept. UninitOnlineFileConfig from any caller destroys the
// object for all: their next GetOnlineFileInfo returns an empty table. Tables already returned
// stay valid.
//
// Icon bundles: each SetResPath registers res/icon.rcc of its folder with Qt's resource system,
// for the whole process. UninitOnlineFileConfig unregisters only the last folder's bundle; the
// others stay registered, and so do all of them when the library is unloaded without
// UninitOnlineFileConfig (they stay valid). A bundle's contents appear at the resource root,
// where the first registered file of a path hides later ones: keep an add-on's icons under a
// prefix of its own (<qresource prefix="/myaddon">).
REZURODIZUVEZUZOZAR_EXPORT void InitOnlineFileConfig();
REZURODIZUVEZUZOZAR_EXPORT void SetResPath(QString path);
REZURODIZUVEZUZOZAR_EXPORT QMap<QString, VynOnlineFileInfoStruct> GetOnlineFileInfo();
REZURODIZUVEZUZOZAR_EXPORT void UninitOnlineFileConfig();

#endif // REZURODIZUVEZUZOZAR_H
