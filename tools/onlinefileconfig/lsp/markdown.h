// Text for hover and completion documentation: Markdown where the client shows it, else plain.
#ifndef REZ_TOOLS_LSP_MARKDOWN_H
#define REZ_TOOLS_LSP_MARKDOWN_H

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar::Lsp {

class MarkupText
{
public:
    explicit MarkupText(bool markdown) : m_markdown(markdown) {}

    // A value as written: in a code span, or quoted.
    QString code(const QString &text) const;
    // Lines shown as they are: a fenced block in Markdown.
    QString verbatim(const QString &text) const;
    QString strong(const QString &text) const;
    QString prose(const QString &text) const;
    QString link(const QString &title, const QString &address) const;

    void paragraph(const QString &text) { m_paragraphs.append(text); }
    void bullets(const QStringList &items);
    bool isEmpty() const { return m_paragraphs.isEmpty(); }

    // A MarkupContent.
    QJsonObject content() const;

private:
    bool m_markdown;
    QStringList m_paragraphs;
};

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_MARKDOWN_H
