#include "suppressions.h"

#include <algorithm>

namespace rezurodizuvezuzozar::Lsp {

namespace {

QString comment(const QString &rule)
{
    return QStringLiteral("<!-- onlinefileconfig-ignore: %1 -->").arg(rule);
}

enum class Placing { Inline, OwnLine };

// The new comment just before the element at offset, with its indentation and line break
// when the element starts its line. Where it does not and the comment must stand on a line of
// its own (after another entry on that line, it would silence that one), the line is broken.
TextEdit commentBefore(const QString &text, int offset, const QString &rule, Placing placing = Placing::Inline)
{
    int lineStart = offset;
    while (lineStart > 0 && text.at(lineStart - 1) != QLatin1Char('\n') && text.at(lineStart - 1) != QLatin1Char('\r'))
        --lineStart;
    const QString indentation = text.mid(lineStart, offset - lineStart);
    const int lineEnd = int(text.indexOf(QLatin1Char('\n'), offset));
    const bool crlf = lineEnd > 0 && text.at(lineEnd - 1) == QLatin1Char('\r');
    const QString lineBreak = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (indentation.trimmed().isEmpty())
        return {offset, offset, comment(rule) + lineBreak + indentation};
    if (placing == Placing::OwnLine)
        return {offset, offset, lineBreak + comment(rule) + lineBreak};
    return {offset, offset, comment(rule)};
}

// The rule added after the last one the comment names.
TextEdit addedTo(const Suppression &suppression, const QString &rule)
{
    const Suppression::Name &last = suppression.rules.last();
    const int at = last.offset + int(last.rule.size());
    return {at, at, QStringLiteral(", ") + rule};
}

} // namespace

TextEdit silenceForEntry(const QString &text, const EntryElement &entry, const QString &rule)
{
    if (entry.suppression.offset >= 0 && !entry.suppression.rules.isEmpty())
        return addedTo(entry.suppression, rule);
    return commentBefore(text, entry.offset, rule, Placing::OwnLine);
}

TextEdit silenceForFile(const QString &text, const DocumentStructure &document, const QString &rule)
{
    if (!document.fileSuppressions.isEmpty())
        return addedTo(document.fileSuppressions.last(), rule);
    return commentBefore(text, document.documentOffset, rule);
}

int entryAt(const DocumentStructure &document, int offset)
{
    const auto after = std::upper_bound(document.entries.cbegin(), document.entries.cend(), offset,
                                        [](int at, const EntryElement &entry) { return at < entry.offset; });
    return int(after - document.entries.cbegin()) - 1;
}

} // namespace rezurodizuvezuzozar::Lsp
