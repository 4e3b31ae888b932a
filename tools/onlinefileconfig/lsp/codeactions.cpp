/*
 * Builds the code actions for the findings a request touches: the finding's own fix, then ways to
 * silence its rule, and at the end one action that fixes the whole file. Each passes through
 * Actions::add, which drops the kinds not asked for and shapes the rest as the client takes them.
 * The single fixes are offered just as request.check holds them, so checkFixes has to run on it
 * beforehand if harmful ones are to be gone. The whole-file action instead checks and fixes
 * copies, round by round, and leaves the request as it was.
 */
#include "codeactions.h"

#include <algorithm>

#include <QtCore/QJsonObject>

#include "fixapplier.h"
#include "rules.h"
#include "suppressions.h"

namespace rezurodizuvezuzozar::Lsp {

// Names the command in the Command form of an action, whose single argument is the complete
// workspace edit.
const QString kApplyEditCommand = QStringLiteral("onlinefileconfig.applyEdit");

namespace {

const QString kQuickFix = QStringLiteral("quickfix");
const QString kFixAll = QStringLiteral("source.fixAll");

// Whether a kind is asked for: "source" asks for "source.fixAll" too.
bool wanted(const QStringList &only, const QString &kind)
{
    if (only.isEmpty())
        return true;
    for (const QString &asked : only) {
        // The dot keeps the match to whole parts of a kind: "source" takes in "source.fixAll",
        // while "sour" does not.
        if (kind == asked || kind.startsWith(asked + QLatin1Char('.')))
            return true;
    }
    return false;
}

// The comment is read only once the file is accepted and well-formed.
bool canBeSilenced(const QString &rule)
{
    return rule != QLatin1String(Rules::get(RuleId::RefusedFile).name)
        && rule != QLatin1String(Rules::get(RuleId::NotWellFormed).name);
}

// The fixes of the findings, in the document's offsets.
QVector<TextFix> fixesOf(const QVector<Finding> &findings)
{
    // In the order of the findings that have a fix, so an index here is not an index into
    // findings. An insertion has equal start and end and becomes a fix of length 0.
    QVector<TextFix> fixes;
    for (const Finding &finding : findings) {
        if (finding.fixStart >= 0)
            fixes.append({finding.fixStart, finding.fixEnd - finding.fixStart, finding.diagnostic.fix.replacement});
    }
    return fixes;
}

// Collects the answer. It keeps only a reference to the request, which must outlive it.
class Actions
{
public:
    explicit Actions(const CodeActionRequest &request) : m_request(request) {}

    void add(const QString &title, const QString &kind, const QVector<TextEdit> &edits, const Finding *finding,
             bool preferred)
    {
        if (!wanted(m_request.only, kind) || m_request.client.actions == ClientFeatures::Actions::None)
            return;
        const QJsonObject edit =
            workspaceEdit(m_request.uri, m_request.version, edits, m_request.text, m_request.client);
        // A Command has no place for a kind, diagnostics or isPreferred, so this form is finished
        // before those are added.
        if (m_request.client.actions == ClientFeatures::Actions::Commands) {
            m_actions.append(QJsonObject{{QStringLiteral("title"), title},
                                         {QStringLiteral("command"), kApplyEditCommand},
                                         {QStringLiteral("arguments"), QJsonArray{edit}}});
            return;
        }
        QJsonObject action{{QStringLiteral("title"), title},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("edit"), edit}};
        // Null for the whole-file action, which answers no single finding.
        if (finding) {
            const DiagnosticContext context{m_request.text, m_request.uri, m_request.client, m_request.documentation};
            action.insert(QStringLiteral("diagnostics"), QJsonArray{diagnosticObject(*finding, context)});
        }
        if (preferred && m_request.client.preferredActions)
            action.insert(QStringLiteral("isPreferred"), true);
        m_actions.append(action);
    }

    QJsonArray actions() const { return m_actions; }

private:
    const CodeActionRequest &m_request;
    QJsonArray m_actions;
};

QString fixTitle(const CodeActionRequest &request, const Finding &finding)
{
    const QString replaced = request.text.text().mid(finding.fixStart, finding.fixEnd - finding.fixStart);
    const QString &replacement = finding.diagnostic.fix.replacement;
    if (replaced.isEmpty())
        return QStringLiteral("Insert \"%1\"").arg(replacement);
    // Both texts go into one arg() call, so a "%2" inside the replaced text stays as it is;
    // chained calls would fill it in.
    return QStringLiteral("Replace \"%1\" with \"%2\"").arg(replaced, replacement);
}

void addSilencing(const CodeActionRequest &request, const Finding &finding, Actions *actions)
{
    const Diagnostic &diagnostic = finding.diagnostic;
    if (!canBeSilenced(diagnostic.rule) || !request.document.wellFormed)
        return;
    const QString &text = request.text.text();
    const int entry = entryAt(request.document, finding.offset);
    // The entry around the finding must bear the tag the diagnostic names, or the comment would
    // silence the rule for another entry. If they differ, or entryAt gives a negative index, only
    // the file-wide action is offered.
    if (!diagnostic.entry.isEmpty() && entry >= 0 && request.document.entries.at(entry).tag == diagnostic.entry) {
        actions->add(QStringLiteral("Silence %1 for <%2>").arg(diagnostic.rule, diagnostic.entry), kQuickFix,
                     {silenceForEntry(text, request.document.entries.at(entry), diagnostic.rule)}, &finding, false);
    }
    actions->add(QStringLiteral("Silence %1 for this file").arg(diagnostic.rule), kQuickFix,
                 {silenceForFile(text, request.document, diagnostic.rule)}, &finding, false);
}

// Whether the finding is one the request is about: it or its fix stands in the range, or the
// client shows it touching the range. A cursor (an empty range) shows those of its line, as
// editors send them; a client that sends every diagnostic of the file gets no action for those
// elsewhere.
bool isAsked(const CodeActionRequest &request, const Finding &finding)
{
    // Both ends count: a finding at 10 to 15 is met by a cursor at 15, but not by one at 16.
    const auto overlaps = [](int start, int end, int from, int to) { return start <= to && end >= from; };
    const auto inRange = [&](int start, int end) { return overlaps(start, end, request.from, request.to); };
    if (inRange(finding.offset, finding.end) || (finding.fixStart >= 0 && inRange(finding.fixStart, finding.fixEnd)))
        return true;
    const bool cursor = request.from == request.to;
    // With the cursor at 40 on a line from 30 to 60, a finding at 50 to 55 is out of range, yet is
    // asked for if the client shows it. Offset and rule together tell which finding a shown
    // diagnostic is, as several rules may report the same place.
    return std::any_of(request.shown.cbegin(), request.shown.cend(), [&](const ShownDiagnostic &shown) {
        const bool touches = cursor ? overlaps(shown.offset, shown.end, request.lineStart, request.lineEnd)
                                    : inRange(shown.offset, shown.end);
        return touches && shown.offset == finding.offset && shown.rule == finding.diagnostic.rule;
    });
}

} // namespace

QJsonArray codeActions(const CodeActionRequest &request)
{
    Actions actions(request);
    for (const Finding &finding : request.check.findings) {
        if (!isAsked(request, finding))
            continue;
        // The checker offers a fix only where it is plainly what was meant: the one to prefer.
        if (finding.fixStart >= 0) {
            actions.add(fixTitle(request, finding), kQuickFix,
                        {{finding.fixStart, finding.fixEnd, finding.diagnostic.fix.replacement}}, &finding, true);
        }
        addSilencing(request, finding, &actions);
    }
    // Looks at all findings, not just those asked about. The kind is tested here as well as in
    // add() because withEveryFix may check the document several times, which is wasted if the
    // action would be dropped.
    if (wanted(request.only, kFixAll) && !fixesOf(request.check.findings).isEmpty()) {
        const QString fixed = withEveryFix(request.text, request.check, request.saved, request.options);
        if (fixed != request.text.text())
            actions.add(QStringLiteral("Make every plain fix in this file"), kFixAll,
                        {difference(request.text.text(), fixed)}, nullptr, false);
    }
    return actions.actions();
}

// Returns the text with the fixes made, or unchanged if none can be made.
QString withEveryFix(const PositionMapper &text, const DocumentCheck &check, const SavedFile &saved,
                     const CheckOptions &options)
{
    PositionMapper current = text;
    DocumentCheck checked = check;
    fixInRounds([&]() {
        // Does nothing if the check passed in has had its fixes checked already; each later round
        // starts from a new check, whose fixes have not been.
        checkFixes(&checked, current, saved, options);
        const QVector<TextFix> fixes = fixesOf(checked.findings);
        // Holds indices into fixes, so withFixes needs that same list.
        const QVector<int> made = fixesToMake(fixes, current.text().size());
        if (made.isEmpty())
            return false;
        current = PositionMapper(withFixes(current.text(), fixes, made));
        // The edits have moved the text, so the old offsets no longer hold; the next round must
        // work from findings of the new text.
        checked = checkDocument(current, saved, options);
        return true;
    });
    return current.text();
}

} // namespace rezurodizuvezuzozar::Lsp
