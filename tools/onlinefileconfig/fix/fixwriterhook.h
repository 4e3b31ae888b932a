// The moment of the fix writer that tests watch: the fixed bytes wait in the temporary file, and
// the file is about to be compared with the bytes that were read and then replaced. The tool
// links fixwriterhook.cpp, which does nothing there; a test links a definition of its own that
// changes the file at that moment, and so sees the change caught without racing the writer.
#ifndef REZ_TOOLS_FIXWRITERHOOK_H
#define REZ_TOOLS_FIXWRITERHOOK_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar::FixWriterHook {

void beforeComparing(const QString &file);

} // namespace rezurodizuvezuzozar::FixWriterHook

#endif // REZ_TOOLS_FIXWRITERHOOK_H
