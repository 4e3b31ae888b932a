// The text codecs of the Qt that the Windows DLL runs with. The Linux Qt decodes more, through
// ICU, so a file can declare an encoding that only the Windows host cannot read.
#ifndef REZ_TOOLS_WINDOWSCODECS_H
#define REZ_TOOLS_WINDOWSCODECS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar {

// Every name and alias, as that Qt lists them.
QStringList windowsQtCodecNames();

// Whether that Qt finds a codec for an encoding name, by Qt's own matching of names.
bool windowsQtHasCodec(const QString &name);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_WINDOWSCODECS_H
