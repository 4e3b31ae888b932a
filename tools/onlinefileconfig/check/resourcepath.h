// Where a resource path leads, as the Windows host's Qt resolves it: the one reading of a value
// that the check, the preview, hover and completion share.
#ifndef REZ_TOOLS_CHECK_RESOURCEPATH_H
#define REZ_TOOLS_CHECK_RESOURCEPATH_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar {

// The resource a value names, as ":/" and its parts, or empty for a value the host does not take
// for a resource path ("qrc:" is a URL scheme, which file names do not know). After ":", the path
// from the root ("/" added when missing) is cleaned of ".", ".." and repeated "/", except that a
// path starting with "//" keeps its first part uncleaned, as the name of a server; the lookup
// then follows its parts, case-sensitive, and no part is "." or "..". So ":a.png", ":/a.png",
// "://a.png", ":///a.png" and ":/b/../a.png" are one.
QString hostResourcePath(const QString &value);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_RESOURCEPATH_H
