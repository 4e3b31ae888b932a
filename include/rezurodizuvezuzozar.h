// The online file types of the add-on: the record handed to the host and the four exported
// functions. Member order and types are part of the binary interface: host and library must
// both be built against this same declaration.
#ifndef REZURODIZUVEZUZOZAR_H
#define REZURODIZUVEZUZOZAR_H

#include <QtCore/qglobal.h>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QIcon>

// rezurodizuvezuzozar_EXPORTS is defined while the library itself is built; a host defines
// nothing. REZURODIZUVEZUZOZAR_STATIC is for programs that link the code statically.
#if defined(REZURODIZUVEZUZOZAR_STATIC)
#  define REZURODIZUVEZUZOZAR_EXPORT
#elif defined(rezurodizuvezuzozar_EXPORTS)
#  define REZURODIZUVEZUZOZAR_EXPORT Q_DECL_EXPORT
#else
#  define REZURODIZUVEZUZOZAR_EXPORT Q_DECL_IMPORT
#endif

struct VynOnlineFileInfoStruct
{
    QString suffix;
    QString appType;
    QString reservedText;
    QString url;
    QString openWidgetType;
    QString openCmd;
    QString icoPath;
    QString icoResPath;
    QString svgPath;
    QString svg24Path;
    QString svgIconName;
    QString svgThumbIconName;
    bool isSupportConfig = true;
    bool isSupportOpen = false;
    bool isOnlineFile = true;
    bool showFileSuffix = true;
    bool isFullUrl = false;
    bool allowShare = true;
    bool allowCopy = true;
    bool allowCut = true;
    bool allowCooperateEdit = true;
    bool showDuplicateMenu = true;
    bool showHistoryVersionMenu = true;
    bool showTransferMenu = true;
    bool showSendShareFolderMenu = true;
    QMap<QString, QString> extraParam;
    QIcon icon1;
    QIcon icon2;
    QIcon icon3;
};

// Call order: InitOnlineFileConfig, SetResPath, GetOnlineFileInfo (as often as needed),
// UninitOnlineFileConfig. All four must be called from one thread at a time.
REZURODIZUVEZUZOZAR_EXPORT void InitOnlineFileConfig();
REZURODIZUVEZUZOZAR_EXPORT void SetResPath(QString path);
REZURODIZUVEZUZOZAR_EXPORT QMap<QString, VynOnlineFileInfoStruct> GetOnlineFileInfo();
REZURODIZUVEZUZOZAR_EXPORT void UninitOnlineFileConfig();

#endif // REZURODIZUVEZUZOZAR_H
