/*
 * Collects diagnostics while tracking which silencing comments have had an effect. A comment
 * becomes a Silencer, whose used flags run parallel to its rule names; report() asks silenced()
 * first, which sets those flags even as it drops the diagnostic. Entry comments apply between
 * enterEntry and leaveEntry and are then retired. finish() closes the last entry, turns unknown
 * and unused names into diagnostics of their own and hands over the sorted list, so it must come
 * after all other reports.
 */
#include "sink.h"

#include <algorithm>

#include "wording.h"

namespace rezurodizuvezuzozar {

using Wording::quoted;

DiagnosticSink::DiagnosticSink(const LineIndex &lines, const QStringList &ignoredRules)
    : m_lines(lines), m_ignoredRules(ignoredRules)
{
}

void DiagnosticSink::addFileSuppressions(const QVector<Suppression> &suppressions)
{
    for (const Suppression &suppression : suppressions)
        m_fileSilencers.append({suppression, QVector<bool>(suppression.rules.size(), false)});
}

// These go straight to m_retired, where silenced() never looks, so their flags stay false and
// finish() reports each name as unknown or unused.
void DiagnosticSink::addStrandedSuppressions(const QVector<Suppression> &suppressions)
{
    for (const Suppression &suppression : suppressions)
        m_retired.append({suppression, QVector<bool>(suppression.rules.size(), false)});
}

void DiagnosticSink::enterEntry(const QString &tag, const Suppression &suppression)
{
    // Retiring the previous entry here lets entries follow one another without a leaveEntry
    // between them, and no comment is lost.
    retireEntry();
    m_entry = tag;
    m_entrySilencer = {suppression, QVector<bool>(suppression.rules.size(), false)};
}

void DiagnosticSink::leaveEntry()
{
    retireEntry();
    m_entry.clear();
}

void DiagnosticSink::retireEntry()
{
    // Only a suppression with a real offset is kept for finish(). The reset below stops an ended
    // entry's comment from silencing later reports.
    if (m_entrySilencer.suppression.offset >= 0)
        m_retired.append(m_entrySilencer);
    m_entrySilencer = Silencer();
}

bool DiagnosticSink::silencedBy(Silencer *silencer, const QString &rule)
{
    bool silences = false;
    // There is no early exit: a rule named twice in one comment has both names marked used.
    for (int i = 0; i < silencer->suppression.rules.size(); ++i) {
        if (silencer->suppression.rules.at(i).rule == rule) {
            silencer->used[i] = true;
            silences = true;
        }
    }
    return silences;
}

bool DiagnosticSink::silenced(const QString &rule)
{
    // Every comment that names the rule counts as used, not only the first.
    bool silences = m_ignoredRules.contains(rule);
    // The call stands left of || on purpose. The other way round, a rule already silenced would
    // skip it, and this comment would wrongly be reported as unused. The same holds for the return
    // below.
    for (Silencer &silencer : m_fileSilencers)
        silences = silencedBy(&silencer, rule) || silences;
    return silencedBy(&m_entrySilencer, rule) || silences;
}

Diagnostic *DiagnosticSink::report(RuleId rule, int offset, const QString &message, const FixIt &fix)
{
    const Rule &declared = Rules::get(rule);
    const QString name = QLatin1String(declared.name);
    if (silenced(name))
        return nullptr;
    Diagnostic diagnostic;
    diagnostic.rule = name;
    diagnostic.severity = declared.severity;
    diagnostic.message = message;
    diagnostic.fix = fix;
    diagnostic.entry = m_entry;
    diagnostic.offset = offset;
    m_diagnostics.append(diagnostic);
    return &m_diagnostics.last();
}

Diagnostic *DiagnosticSink::reportConsequence(RuleId rule, int offset, const QString &message)
{
    Diagnostic *diagnostic = report(rule, offset, message);
    // Lowers the copy already in the list; the rule's declared severity is untouched.
    if (diagnostic)
        diagnostic->severity = Diagnostic::Note;
    return diagnostic;
}

FixIt DiagnosticSink::fixAt(int offset, int length, const QString &replacement) const
{
    FixIt fix;
    fix.offset = offset;
    fix.length = length;
    fix.replacement = replacement;
    return fix;
}

RelatedPlace DiagnosticSink::relatedAt(int offset, const QString &message) const
{
    return {offset, message};
}

void DiagnosticSink::reportSuppressionsOf(const Silencer &silencer)
{
    for (int i = 0; i < silencer.suppression.rules.size(); ++i) {
        const Suppression::Name &name = silencer.suppression.rules.at(i);
        // The unknown name is tested first, since it can never be marked used and would otherwise
        // be told it finds nothing. The fix replaces just the name, such as the 8 characters of
        // "flag-txt"; without a nearest name there is no fix.
        if (!Rules::find(name.rule)) {
            const QString nearest = Rules::nearestName(name.rule);
            report(RuleId::UnknownRule, name.offset,
                   QStringLiteral("%1 is no rule of onlinefileconfig and silences nothing%2")
                       .arg(quoted(name.rule), Rules::suggestionFor(name.rule)),
                   nearest.isEmpty() ? FixIt() : fixAt(name.offset, name.rule.size(), nearest));
        } else if (!silencer.used.at(i)) {
            // Such a comment once silenced the entry after it: it may have been meant for that one.
            report(RuleId::UnusedSuppression, name.offset,
                   QStringLiteral("%1 finds nothing to silence here: remove it from the comment%2")
                       .arg(quoted(name.rule),
                            name.onEntryLine ? QStringLiteral("; this comment ends the line of an entry and silences "
                                                              "that entry, so for the entry after it, put it on a "
                                                              "line of its own before that entry")
                                             : QString()));
        }
    }
}

QVector<Diagnostic> DiagnosticSink::finish()
{
    // Must come first: it moves the last entry's comment to m_retired and clears m_entry, so the
    // reports below belong to no entry.
    leaveEntry();
    // About the comments themselves, which no entry's comment silences.
    const QVector<Silencer> silencers = m_fileSilencers + m_retired;
    // The loop runs over a copy because report() marks flags in m_fileSilencers meanwhile; the
    // copy keeps them as the entries left them.
    for (const Silencer &silencer : silencers)
        reportSuppressionsOf(silencer);
    // Stable, so diagnostics at the same offset keep the order in which they were reported.
    std::stable_sort(m_diagnostics.begin(), m_diagnostics.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.offset < b.offset; });
    QVector<Diagnostic> diagnostics;
    diagnostics.swap(m_diagnostics);
    return diagnostics;
}

} // namespace rezurodizuvezuzozar
