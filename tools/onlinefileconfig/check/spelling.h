// Names an author most likely meant by a misspelt one.
#ifndef REZ_TOOLS_CHECK_SPELLING_H
#define REZ_TOOLS_CHECK_SPELLING_H

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar {

// The candidate closest to name, letter case aside; empty when none is close, or when two are
// equally close, since a guess between them would be no fix.
QString nearestOf(const QString &name, const QStringList &candidates);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_SPELLING_H
