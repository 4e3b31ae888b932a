// Stands in for Qt's private qglobal_p.h, which Debian ships only in qtbase5-private-dev: the
// codecs under qt/ take nothing from it beyond qglobal.h.
#ifndef REZ_HOSTCODECS_QGLOBAL_P_H
#define REZ_HOSTCODECS_QGLOBAL_P_H

#include <QtCore/qglobal.h>

#endif // REZ_HOSTCODECS_QGLOBAL_P_H
