// Names an author most likely meant by a misspelt one.
#ifndef REZ_TOOLS_CHECK_SPELLING_H
#define REZ_TOOLS_CHECK_SPELLING_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

// Candidates lowered once, for many names looked up against the same list: a bundle's files.
class NearestNames
{
public:
    explicit NearestNames(const QStringList &candidates);

    // The candidate closest to name, letter case aside; empty when none is close, or when two
    // are equally close, since a guess between them would be no fix.
    QString nearestTo(const QString &name) const;

private:
    struct Lowered
    {
        QString text;
        quint64 characters;  // which classes of characters it holds, one bit each
    };

    QStringList m_candidates;
    QVector<Lowered> m_lowered;
};

// The same for one name.
QString nearestOf(const QString &name, const QStringList &candidates);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_SPELLING_H
