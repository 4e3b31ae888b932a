// The shape of a configuration file as the host's parser delivers it, taken in one pass: the
// document element, the container of the entries or what hides it, every entry with where its
// attributes stand, the elements the host never reads, and the comments that silence rules.
// It judges nothing; the rules do.
#ifndef REZ_TOOLS_CHECK_DOCUMENT_H
#define REZ_TOOLS_CHECK_DOCUMENT_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

namespace OnlineFileFormat {
struct Attribute;
}

class LineIndex;

// A comment "onlinefileconfig-ignore: RULE, RULE".
struct Suppression
{
    struct Name
    {
        QString rule;
        int offset = 0;
        // Written after the entry's start tag on its line, rather than on a line before it.
        bool onEntryLine = false;
    };
    int offset = -1;  // where the comment starts; -1 for none
    QVector<Name> rules;
};

struct AttributeAt
{
    QString name;
    QString value;   // as the parser delivers it: references resolved, white space as written
    int offset = 0;  // where the name starts
    bool located = true;  // false when the start tag could not be read: offset is then the tag's
    int valueOffset = -1;  // where the value starts between its quotes, as written
    int valueLength = 0;   // and its length as written
    const OnlineFileFormat::Attribute *rule = nullptr;  // what the host reads it as; null: unknown
};

struct ElementAt
{
    QString tag;
    int offset = 0;
};

struct EntryElement
{
    QString tag;
    int offset = 0;  // where "<" opens its start tag
    int end = 0;     // past its end tag, or past its start tag when that closes it
    QVector<AttributeAt> attributes;  // in the order written, repeated names included
    // The comment just before it in the container, and the one after its start tag on the
    // line where that ends, which silences it as well
    Suppression suppression;
    QVector<ElementAt> children;     // the elements directly inside it, which the host ignores
    int replacedBy = -1;              // the index of the next entry with the same tag, if any

    // The attribute of that name whose value the host keeps: the last one written; or null.
    const AttributeAt *lastAttribute(const QString &name) const
    {
        for (int i = attributes.size() - 1; i >= 0; --i) {
            if (attributes.at(i).name == name)
                return &attributes.at(i);
        }
        return nullptr;
    }
};


// An element the author most likely meant as an entry, which the host never reads.
struct UnseenElement
{
    QString tag;
    int offset = 0;
    QString reason;
};

struct DocumentStructure
{
    // What Qt's DOM parser, as the library runs it, says of the text.
    bool wellFormed = false;
    QString parseMessage;
    int parseLine = 0;
    int parseColumn = 0;

    QString documentName;
    int documentOffset = 0;

    // The first child of the document element when it is an element; empty when there is none
    // or when another node came first.
    QString containerName;
    int containerOffset = 0;
    bool containerHasAttributes = false;
    QVector<AttributeAt> containerAttributes;  // which the host ignores, as written

    // The node that the host takes for the container instead, when it is not an element.
    struct Hiding
    {
        QString what;  // "a comment", "text", "CDATA text", "a processing instruction"
        int offset = -1;
        int line = 0;
        bool isSuppression = false;  // a comment meant to silence the check
        QString nextElement;         // the element after it, most likely the container meant
    } hiddenBy;

    QVector<EntryElement> entries;    // those the host reads, in file order
    QVector<ElementAt> laterContainers;  // elements after the container, never read
    QVector<int> textAmongEntries;       // where text between entries starts
    QVector<UnseenElement> unseen;
    QVector<Suppression> fileSuppressions;  // before the document element
    // Comments that silence rules where no entry follows them, or elsewhere than before the
    // document element or an entry: they silence nothing.
    QVector<Suppression> strandedSuppressions;

    bool isHidden() const { return hiddenBy.offset >= 0; }
};

// Walks text, already known to be within the reader's limits.
DocumentStructure readStructure(const QString &text, const LineIndex &lines);

// The rules a comment names after "onlinefileconfig-ignore:", with their offsets from the
// comment's text start; none for any other comment.
QVector<Suppression::Name> suppressedRules(const QString &comment);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_DOCUMENT_H
