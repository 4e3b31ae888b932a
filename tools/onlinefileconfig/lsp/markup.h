// The markup around a place of a document, read without a parser, since the text may be half
// typed: the start tag the place is in, with its attributes and their values, or the comment.
// Enough for hover and completion; what the host makes of the file is the checker's to say.
#ifndef REZ_TOOLS_LSP_MARKUP_H
#define REZ_TOOLS_LSP_MARKUP_H

#include <QtCore/QString>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar::Lsp {

struct AttributeSpan
{
    QString name;
    int nameStart = 0;
    int nameEnd = 0;
    bool hasValue = false;
    int valueStart = 0;  // after the opening quote
    int valueEnd = 0;    // at the closing quote, or where the value stops when it has none
};

struct StartTag
{
    QString name;
    int start = 0;    // at "<"
    int nameEnd = 0;
    int end = 0;      // after ">", or where the tag stops unclosed
    int depth = 0;    // 1 for the document element, 2 for the container, 3 for an entry
    bool selfClosing = false;
    QVector<AttributeSpan> attributes;
};

struct MarkupContext
{
    enum Kind { Text, TagName, AttributeName, AttributeValue, Comment, OtherMarkup };
    Kind kind = Text;
    StartTag tag;        // for TagName, AttributeName and AttributeValue
    int attribute = -1;  // the attribute's index in tag; -1 between attributes
    int commentStart = -1;  // for Comment: its text, after "<!--" up to "-->" or the end
    int commentEnd = -1;

    const AttributeSpan *currentAttribute() const
    {
        return attribute >= 0 ? &tag.attributes.at(attribute) : nullptr;
    }
};

// What the place at offset (before the character there) is in.
MarkupContext contextAt(const QString &text, int offset);

// Where the word that starts at offset ends: a tag's "<" and name, an attribute's name, a run of
// text; one character at least, unless the line or the text ends there.
int wordEnd(const QString &text, int offset);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_MARKUP_H
