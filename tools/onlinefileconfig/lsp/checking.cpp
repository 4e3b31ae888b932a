#include "checking.h"

#include <algorithm>

#include "encoding.h"
#include "fixcheck.h"
#include "parserlimits.h"
#include "markup.h"
#include "rules.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

bool startsWithByteOrderMark(const QString &text)
{
    return text.startsWith(QChar(QChar::ByteOrderMark));
}

// The checker counts a byte-order mark at the start of the text as a column; an editor's text
// has none.
class Placer
{
public:
    Placer(const PositionMapper &text, bool checkedTextHasMark)
        : m_text(text), m_shift(checkedTextHasMark && !startsWithByteOrderMark(text.text()) ? 1 : 0)
    {
    }

    int offset(int line, int column) const { return m_text.offsetOfPlace(line, column - (line == 1 ? m_shift : 0)); }

    Finding place(const Diagnostic &diagnostic) const
    {
        Finding finding;
        finding.diagnostic = diagnostic;
        finding.offset = offset(diagnostic.line, diagnostic.column);
        finding.end = wordEnd(m_text.text(), finding.offset);
        for (const RelatedPlace &related : diagnostic.related)
            finding.related.append(offset(related.line, related.column));
        if (diagnostic.fix.isValid()) {
            finding.fixStart = offset(diagnostic.fix.line, diagnostic.fix.column);
            finding.fixEnd = offset(diagnostic.fix.endLine, diagnostic.fix.endColumn);
        }
        return finding;
    }

private:
    const PositionMapper &m_text;
    int m_shift;
};

} // namespace

bool isAboutBytes(const QString &rule)
{
    static const QStringList rules = {QLatin1String(Rules::get(RuleId::InvalidBytes).name),
                                      QLatin1String(Rules::get(RuleId::GarbledValue).name),
                                      QLatin1String(Rules::get(RuleId::UnknownEncoding).name)};
    return rules.contains(rule);
}

SavedFile readSavedFile(const QString &path, const CheckOptions &options)
{
    SavedFile saved;
    if (path.isEmpty())
        return saved;
    saved.source = locateConfig(path);
    QString error;
    // A file that is not there yet, or not one the host would read, has no bytes to judge.
    if (readConfig(&saved.source, &error) != ReadStatus::Read || saved.source.tooLarge) {
        saved.source.bytes.clear();
        saved.source.tooLarge = false;
        return saved;
    }
    const CheckResult result = checkSource(saved.source, options);
    for (const Diagnostic &diagnostic : result.diagnostics) {
        if (isAboutBytes(diagnostic.rule))
            saved.aboutBytes.append(diagnostic);
    }
    saved.textHasByteOrderMark = startsWithByteOrderMark(result.text);
    // Kept as long as the document is open: the rest would double what it costs.
    saved.source.bytes = saved.source.bytes.left(kEncodingWindow);
    saved.source.bytes.squeeze();
    return saved;
}

namespace {

// The text as the file would hold it once saved.
ConfigSource sourceOf(const PositionMapper &text, const SavedFile &saved)
{
    ConfigSource source = saved.source;
    source.bytes = encodedLike(text.text(), saved.source.bytes);
    source.tooLarge = source.bytes.size() > ParserLimits::kMaxFileSize;
    if (source.tooLarge)
        source.bytes.clear();
    return source;
}

void placeFindings(DocumentCheck *check, const PositionMapper &text, const SavedFile &saved)
{
    check->findings.clear();
    const Placer unsaved(text, startsWithByteOrderMark(check->result.text));
    for (const Diagnostic &diagnostic : qAsConst(check->result.diagnostics)) {
        if (!isAboutBytes(diagnostic.rule))
            check->findings.append(unsaved.place(diagnostic));
    }
    const Placer onDisk(text, saved.textHasByteOrderMark);
    for (const Diagnostic &diagnostic : saved.aboutBytes)
        check->findings.append(onDisk.place(diagnostic));
    std::stable_sort(check->findings.begin(), check->findings.end(),
                     [](const Finding &a, const Finding &b) { return a.offset < b.offset; });
}

} // namespace

DocumentCheck checkDocument(const PositionMapper &text, const SavedFile &saved, const CheckOptions &options)
{
    DocumentCheck check;
    check.result = checkSource(sourceOf(text, saved), options);
    placeFindings(&check, text, saved);
    return check;
}

void checkFixes(DocumentCheck *check, const PositionMapper &text, const SavedFile &saved, const CheckOptions &options)
{
    if (check->fixesChecked)
        return;
    dropHarmfulFixes(&check->result, sourceOf(text, saved), options);
    placeFindings(check, text, saved);
    check->fixesChecked = true;
}

} // namespace rezurodizuvezuzozar::Lsp
