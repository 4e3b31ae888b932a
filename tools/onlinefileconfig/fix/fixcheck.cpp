#include "fixcheck.h"

#include <algorithm>

#include <QtCore/QHash>

#include "fixes.h"
#include "parserlimits.h"
#include "wording.h"

namespace rezurodizuvezuzozar {

namespace {

constexpr int kMaxChecksAlone = 8;

struct Span
{
    int from;
    int to;
};

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool endsAName(QChar c)
{
    return isXmlSpace(c) || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/')
        || c == QLatin1Char('<');
}

// Where a fix of [from, to) stands: the attribute whose quoted value holds it, from its name to
// its closing quote, since the rules about a value report at the attribute's name; else the
// fix's own span. The start tag is read from its "<", which no attribute value holds.
Span placeOf(const QString &text, int from, int to)
{
    const int size = text.size();
    const int tag = size == 0 ? -1 : text.lastIndexOf(QLatin1Char('<'), std::min(from, size - 1));
    if (tag < 0)
        return {from, to};
    int at = tag + 1;
    while (at < size && !endsAName(text.at(at)))
        ++at;
    while (at <= from) {
        while (at < size && isXmlSpace(text.at(at)))
            ++at;
        const int name = at;
        while (at < size && !endsAName(text.at(at)))
            ++at;
        while (at < size && isXmlSpace(text.at(at)))
            ++at;
        if (at == name || at >= size || text.at(at) != QLatin1Char('='))
            break;
        ++at;
        while (at < size && isXmlSpace(text.at(at)))
            ++at;
        if (at >= size || (text.at(at) != QLatin1Char('"') && text.at(at) != QLatin1Char('\'')))
            break;
        const int closing = text.indexOf(text.at(at), at + 1);
        if (closing < 0)
            break;
        if (from > at && to <= closing)
            return {name, closing + 1};
        at = closing + 1;
    }
    return {from, to};
}

// Per rule, the warnings and errors of diagnostics (in file order) that stand in span; with
// withoutFix, only those that bring no fix of their own.
QHash<QString, int> harmIn(const QVector<Diagnostic> &diagnostics, Span span, bool withoutFix)
{
    auto diagnostic = std::lower_bound(diagnostics.cbegin(), diagnostics.cend(), span.from,
                                       [](const Diagnostic &d, int offset) { return d.offset < offset; });
    QHash<QString, int> harm;
    for (; diagnostic != diagnostics.cend() && diagnostic->offset <= span.to; ++diagnostic) {
        if (diagnostic->severity == Diagnostic::Note || (withoutFix && diagnostic->fix.isValid()))
            continue;
        ++harm[diagnostic->rule];
    }
    return harm;
}

class FixJudge
{
public:
    FixJudge(const QString &text, const QVector<Diagnostic> &diagnostics, const QVector<TextFix> &fixes,
             const CheckFixed &checkFixed)
        : m_text(text), m_diagnostics(diagnostics), m_fixes(fixes), m_checkFixed(checkFixed)
    {
    }

    struct Suspect
    {
        int index;
        bool sharesItsPlace;  // with another fix made with it, which may be the one doing harm
    };

    // Of made, which can be made together, those near a new finding when they are; none when
    // the fixed text cannot be checked.
    QVector<Suspect> suspects(const QVector<int> &made) const
    {
        CheckResult after;
        if (!m_checkFixed(made, &after))
            return {};
        const QString fixed = withFixes(m_text, m_fixes, made);
        QVector<int> starts;  // of the fixes in the fixed text, in text order as made is
        for (int index : made)
            starts.append(offsetAfterFixes(m_fixes.at(index).offset, m_fixes, made));
        QVector<Suspect> near;
        for (int i = 0; i < made.size(); ++i) {
            const TextFix &fix = m_fixes.at(made.at(i));
            const Span place = placeOf(fixed, starts.at(i), starts.at(i) + int(fix.replacement.size()));
            if (!doesHarm(made.at(i), after.diagnostics, place))
                continue;
            const bool shares = (i > 0 && starts.at(i - 1) >= place.from)
                || (i + 1 < made.size() && starts.at(i + 1) <= place.to);
            near.append({made.at(i), shares});
        }
        return near;
    }

    bool doesHarmAlone(int index) const
    {
        CheckResult after;
        if (!m_checkFixed({index}, &after) || !after.readByHost)
            return true;
        const TextFix &fix = m_fixes.at(index);
        const QString fixed = withFixes(m_text, m_fixes, {index});
        return doesHarm(index, after.diagnostics, placeOf(fixed, fix.offset, fix.offset + int(fix.replacement.size())));
    }

private:
    bool doesHarm(int index, const QVector<Diagnostic> &after, Span placeAfter) const
    {
        const TextFix &fix = m_fixes.at(index);
        const QHash<QString, int> was =
            harmIn(m_diagnostics, placeOf(m_text, fix.offset, fix.offset + fix.length), false);
        const QHash<QString, int> is = harmIn(after, placeAfter, true);
        for (auto rule = is.cbegin(); rule != is.cend(); ++rule) {
            if (rule.value() > was.value(rule.key()))
                return true;
        }
        return false;
    }

    const QString &m_text;
    const QVector<Diagnostic> &m_diagnostics;
    const QVector<TextFix> &m_fixes;
    const CheckFixed &m_checkFixed;
};

} // namespace

QVector<bool> harmfulFixes(const QString &text, const QVector<Diagnostic> &diagnostics,
                           const QVector<TextFix> &fixes, const CheckFixed &checkFixed)
{
    QVector<bool> harmful(fixes.size(), false);
    if (fixes.isEmpty())
        return harmful;
    const FixJudge judge(text, diagnostics, fixes, checkFixed);
    // Fixes that overlap can only be made one after another: a check for each such layer.
    QVector<bool> judged(fixes.size(), false);
    for (;;) {
        QVector<TextFix> left;
        QVector<int> indexOf;
        for (int i = 0; i < fixes.size(); ++i) {
            if (!judged.at(i)) {
                left.append(fixes.at(i));
                indexOf.append(i);
            }
        }
        QVector<int> made = fixesToMake(left, text.size());
        if (made.isEmpty())
            return harmful;
        for (int &index : made) {
            index = indexOf.at(index);
            judged[index] = true;
        }
        // A suspect alone at its place did the harm itself; of those that share it, a few are
        // told apart by a check each, and past them the harm is taken as theirs, which keeps
        // the cost to a few checks whatever the file.
        int aloneChecks = 0;
        for (const FixJudge::Suspect &suspect : judge.suspects(made)) {
            harmful[suspect.index] = !suspect.sharesItsPlace || aloneChecks++ >= kMaxChecksAlone
                || judge.doesHarmAlone(suspect.index);
        }
    }
}

void dropHarmfulFixes(CheckResult *result, const ConfigSource &source, const CheckOptions &options)
{
    QVector<TextFix> fixes;
    QVector<int> diagnosticOf;
    for (int i = 0; i < result->diagnostics.size(); ++i) {
        const FixIt &fix = result->diagnostics.at(i).fix;
        if (fix.isValid()) {
            fixes.append({fix.offset, fix.length, fix.replacement});
            diagnosticOf.append(i);
        }
    }
    const CheckFixed checkFixed = [&](const QVector<int> &made, CheckResult *checked) {
        CheckResult only = *result;
        only.diagnostics.clear();
        for (int index : made)
            only.diagnostics.append(result->diagnostics.at(diagnosticOf.at(index)));
        const FixedFile fixed = applyFixes(source.bytes, only);
        if (!fixed.refusal.isEmpty() || fixed.applied.size() != made.size())
            return false;
        ConfigSource fixedSource = source;
        fixedSource.bytes = fixed.content;
        fixedSource.tooLarge = fixed.content.size() > ParserLimits::kMaxFileSize;
        *checked = checkSource(fixedSource, options);
        return true;
    };
    const QVector<bool> harmful = harmfulFixes(result->text, result->diagnostics, fixes, checkFixed);
    for (int i = 0; i < harmful.size(); ++i) {
        if (!harmful.at(i))
            continue;
        Diagnostic &diagnostic = result->diagnostics[diagnosticOf.at(i)];
        const QString offer = Wording::offering(diagnostic.fix);
        if (diagnostic.message.endsWith(offer))
            diagnostic.message.chop(offer.size());
        diagnostic.fix = FixIt();
    }
}

} // namespace rezurodizuvezuzozar
