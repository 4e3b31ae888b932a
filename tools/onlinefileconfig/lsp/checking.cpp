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

// Where the places of a checked text are in the document's. The checked text is the document's as
// the file would hold it, which adds a byte-order mark the editor does not show: an offset moves
// by the mark alone. Where saving changes more (a character the file's encoding cannot hold, a
// declaration that breaks the text), and for the saved file's own findings, the same line and
// code point of the document stands for the place.
class DocumentPlaces
{
public:
    DocumentPlaces(const PositionMapper &document, const QString &checked, bool checkedHasMark)
        : m_document(document),
          m_mark(checkedHasMark && !startsWithByteOrderMark(document.text()) ? 1 : 0),
          m_sameText(QStringView(checked).mid(m_mark) == document.text())
    {
    }

    int fromChecked(const LineIndex &checked, int offset) const
    {
        if (m_sameText)
            return std::clamp(offset - m_mark, 0, int(m_document.text().size()));
        return fromPlace(checked.position(offset));
    }

    int fromPlace(const TextPosition &at) const
    {
        const int column = at.column - 1 - (at.line == 1 ? m_mark : 0);
        return m_document.offsetAt({at.line - 1, std::max(0, column)}, PositionEncoding::Utf32);
    }

    Finding place(const Diagnostic &diagnostic, const LineIndex &checked) const
    {
        Finding finding;
        finding.diagnostic = diagnostic;
        finding.offset = fromChecked(checked, diagnostic.offset);
        finding.end = wordEnd(m_document.text(), finding.offset);
        for (const RelatedPlace &related : diagnostic.related)
            finding.related.append(fromChecked(checked, related.offset));
        if (diagnostic.fix.isValid()) {
            finding.fixStart = fromChecked(checked, diagnostic.fix.offset);
            finding.fixEnd = fromChecked(checked, diagnostic.fix.end());
        }
        return finding;
    }

    Finding place(const SavedFinding &saved) const
    {
        Finding finding;
        finding.diagnostic = saved.diagnostic;
        finding.offset = fromPlace(saved.at);
        finding.end = wordEnd(m_document.text(), finding.offset);
        for (const TextPosition &related : saved.related)
            finding.related.append(fromPlace(related));
        if (saved.diagnostic.fix.isValid()) {
            finding.fixStart = fromPlace(saved.fixStart);
            finding.fixEnd = fromPlace(saved.fixEnd);
        }
        return finding;
    }

private:
    const PositionMapper &m_document;
    int m_mark;
    bool m_sameText;
};

SavedFinding savedFinding(const Diagnostic &diagnostic, const LineIndex &lines)
{
    SavedFinding saved{diagnostic, lines.position(diagnostic.offset), {}, {}, {}};
    for (const RelatedPlace &related : diagnostic.related)
        saved.related.append(lines.position(related.offset));
    if (diagnostic.fix.isValid()) {
        saved.fixStart = lines.position(diagnostic.fix.offset);
        saved.fixEnd = lines.position(diagnostic.fix.end());
    }
    return saved;
}

} // namespace

bool isAboutBytes(const QString &rule)
{
    static const QStringList rules = {QLatin1String(Rules::get(RuleId::InvalidBytes).name),
                                      QLatin1String(Rules::get(RuleId::GarbledValue).name),
                                      QLatin1String(Rules::get(RuleId::UnknownEncoding).name),
                                      QLatin1String(Rules::get(RuleId::SystemEncoding).name),
                                      QLatin1String(Rules::get(RuleId::SavedAsUtf8).name),
                                      QLatin1String(Rules::get(RuleId::WindowsCodePage).name)};
    return rules.contains(rule);
}

SavedFile readSavedFile(const QString &path, const CheckOptions &options)
{
    SavedFile saved;
    saved.options = options;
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
            saved.aboutBytes.append(savedFinding(diagnostic, result.lines));
    }
    saved.textHasByteOrderMark = startsWithByteOrderMark(result.text);
    saved.encoding = result.encoding;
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
    source.bytes = encodedLike(text.text(), saved.encoding, saved.source.bytes);
    source.tooLarge = source.bytes.size() > ParserLimits::kMaxFileSize;
    if (source.tooLarge)
        source.bytes.clear();
    return source;
}

void placeFindings(DocumentCheck *check, const PositionMapper &text, const SavedFile &saved)
{
    check->findings.clear();
    check->unseen.clear();
    const QString &checked = check->result.text;
    const DocumentPlaces unsaved(text, checked, startsWithByteOrderMark(checked));
    for (const Diagnostic &diagnostic : qAsConst(check->result.diagnostics)) {
        if (!isAboutBytes(diagnostic.rule))
            check->findings.append(unsaved.place(diagnostic, check->result.lines));
    }
    for (const UnseenEntry &unseen : qAsConst(check->result.unseen))
        check->unseen.append(unsaved.fromChecked(check->result.lines, unseen.offset));
    const DocumentPlaces onDisk(text, QString(), saved.textHasByteOrderMark);
    for (const SavedFinding &finding : saved.aboutBytes)
        check->findings.append(onDisk.place(finding));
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
