#include "markdown.h"

#include <algorithm>

#include <QtCore/QRegularExpression>

namespace rezurodizuvezuzozar::Lsp {

namespace {

// The characters that make Markdown out of prose in the middle of a line.
QString escaped(const QString &text)
{
    static const QRegularExpression special(QStringLiteral("([\\\\`*_\\[\\]<>&])"));
    return QString(text).replace(special, QStringLiteral("\\\\1"));
}

// A fence longer than any run of backticks in the text, at least minimum long.
QString fenceFor(const QString &text, int minimum)
{
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        run = c == QLatin1Char('`') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return QString(std::max(minimum, longest + 1), QLatin1Char('`'));
}

} // namespace

QString MarkupText::code(const QString &text) const
{
    // Quoted where its ends would be lost: Markdown drops a space at each end of a code span.
    const bool quote = !m_markdown || text.isEmpty() || text != text.trimmed();
    const QString shown = quote ? QLatin1Char('"') + text + QLatin1Char('"') : text;
    if (!m_markdown)
        return shown;
    // Spaces keep a backtick at an end apart from the fence.
    const QString fence = fenceFor(shown, 1);
    const bool pad = shown.startsWith(QLatin1Char('`')) || shown.endsWith(QLatin1Char('`'));
    const QString space = pad ? QStringLiteral(" ") : QString();
    return fence + space + QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')) + space + fence;
}

QString MarkupText::verbatim(const QString &text) const
{
    if (!m_markdown)
        return text;
    const QString fence = fenceFor(text, 3);
    return fence + QStringLiteral("text\n") + text + QLatin1Char('\n') + fence;
}

QString MarkupText::prose(const QString &text) const
{
    return m_markdown ? escaped(text) : text;
}

QString MarkupText::strong(const QString &text) const
{
    return m_markdown ? QStringLiteral("**%1**").arg(escaped(text)) : text;
}

QString MarkupText::link(const QString &title, const QString &address) const
{
    return m_markdown ? QStringLiteral("[%1](%2)").arg(escaped(title), address) : title + QLatin1String(": ") + address;
}

void MarkupText::bullets(const QStringList &items)
{
    QStringList lines;
    for (const QString &item : items)
        lines.append((m_markdown ? QStringLiteral("- ") : QStringLiteral("  ")) + item);
    m_paragraphs.append(lines.join(QLatin1Char('\n')));
}

QJsonObject MarkupText::content() const
{
    return QJsonObject{{QStringLiteral("kind"), m_markdown ? QStringLiteral("markdown") : QStringLiteral("plaintext")},
                       {QStringLiteral("value"), m_paragraphs.join(QStringLiteral("\n\n"))}};
}

} // namespace rezurodizuvezuzozar::Lsp
