// What Win32 makes of a path before it asks a file system, in plain text: which paths name a
// device instead of a file, and what "." and ".." come to. Win32's own collapsing takes time
// that grows with the square of the number of ".." under Wine, so the library collapses a path
// itself, once, and hands Win32 the result. Portable, so that the checker predicts the same on
// any machine.
#ifndef REZ_CONFIG_WINDOWSPATH_H
#define REZ_CONFIG_WINDOWSPATH_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar::WindowsPath {

// Win32 holds no path longer than this in its path strings: no such path can name a file.
constexpr int kMaxLength = 32767;

// Whether Win32 would take path for a device rather than a file: a name in the device
// namespaces ("\\.\", "\\?\", "\??\"), or a folder or file of a reserved device name (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, COM and LPT with superscript digits, CONIN$ and
// CONOUT$), whatever the letter case, extension and trailing spaces.
bool namesDevice(const QString &path);

// path with both separators as backslashes, repeated separators as one, and every "." and ".."
// resolved by text as Win32 resolves them: ".." never climbs above the root of a drive ("C:\")
// or share ("\\server\share\"), and is kept where nothing before it can be taken away (at the
// start of a relative path). A trailing separator is kept.
QString collapsed(const QString &path);

} // namespace rezurodizuvezuzozar::WindowsPath

#endif // REZ_CONFIG_WINDOWSPATH_H
