// Where the rules report. It gives each diagnostic its rule's severity and its place, leaves
// out what --ignore or a comment silences, and in the end tells which of those comments name
// no rule or silence nothing.
#ifndef REZ_TOOLS_CHECK_SINK_H
#define REZ_TOOLS_CHECK_SINK_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "diagnostic.h"
#include "document.h"
#include "rules.h"
#include "textposition.h"

namespace rezurodizuvezuzozar {

class DiagnosticSink
{
public:
    DiagnosticSink(const LineIndex &lines, const QStringList &ignoredRules);

    // Comments before the document element: they silence rules for the whole file.
    void addFileSuppressions(const QVector<Suppression> &suppressions);
    // Comments that silence nothing wherever they stand.
    void addStrandedSuppressions(const QVector<Suppression> &suppressions);
    // Until leaveEntry, diagnostics are about this entry and its comment silences them too.
    void enterEntry(const QString &tag, const Suppression &suppression);
    void leaveEntry();

    // The diagnostic as reported, to add related places to; null when it is silenced. The pointer
    // is into the sink's list, which the next report may move as it grows: use it at once, before
    // reporting anything else.
    Diagnostic *report(RuleId rule, int offset, const QString &message, const FixIt &fix = FixIt());
    // A diagnostic that follows from another one that names the cause: a note, whatever the
    // rule's own severity. The pointer lives as long as report()'s.
    Diagnostic *reportConsequence(RuleId rule, int offset, const QString &message);

    FixIt fixAt(int offset, int length, const QString &replacement) const;
    RelatedPlace relatedAt(int offset, const QString &message) const;
    TextPosition position(int offset) const { return m_lines.position(offset); }
    const LineIndex &lines() const { return m_lines; }

    // Every diagnostic in file order, after those about the silencing comments themselves.
    QVector<Diagnostic> finish();

private:
    struct Silencer
    {
        Suppression suppression;
        QVector<bool> used;  // per rule it names
    };

    bool silenced(const QString &rule);
    bool silencedBy(Silencer *silencer, const QString &rule);
    void reportSuppressionsOf(const Silencer &silencer);
    void retireEntry();

    LineIndex m_lines;
    QStringList m_ignoredRules;
    QVector<Silencer> m_fileSilencers;
    QVector<Silencer> m_retired;  // those whose reach has ended
    Silencer m_entrySilencer;
    QString m_entry;
    QVector<Diagnostic> m_diagnostics;
};

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_SINK_H
