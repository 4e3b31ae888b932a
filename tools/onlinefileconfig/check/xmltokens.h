// The markup of a configuration file cut into tokens without a parser: for what the checker and
// the editor need of text the parser refused, or that is still half typed, and for where things
// stand in text it accepted. Tolerant: every text is cut, the tokens follow one another without
// a gap, a start tag left open stops where the markup after it begins, an end tag runs to the
// next ">", and comments, CDATA sections and processing instructions to their close or the end.
#ifndef REZ_TOOLS_CHECK_XMLTOKENS_H
#define REZ_TOOLS_CHECK_XMLTOKENS_H

#include <QtCore/QStringView>
#include <QtCore/QVector>

#include "xmlsyntax.h"

namespace rezurodizuvezuzozar::Xml {

struct Token
{
    enum Kind {
        Text,                   // character data up to the next "<"
        StartTag,               // "<name ...>" or "<name .../>"
        EndTag,                 // "</name>", up to the next ">"
        Comment,                // "<!--" to "-->"
        CData,                  // "<![CDATA[" to "]]>"
        ProcessingInstruction,  // "<?" to "?>", the XML declaration included
        Declaration             // "<!DOCTYPE ...>", its internal subset included
    };
    Kind kind = Text;
    int start = 0;
    int end = 0;           // past the token: past what closes it, or where it stops unclosed
    bool closed = false;   // whether what closes it was found
    int nameStart = 0;     // tags: their name, after "<" or "</"
    int nameEnd = 0;
    bool selfClosing = false;  // a start tag closed by "/>"
};

// An attribute of a start tag as written.
struct AttributeSpan
{
    int nameStart = 0;
    int nameEnd = 0;
    bool hasValue = false;  // "=" and something after it
    int valueStart = 0;     // after the opening quote
    int valueEnd = 0;       // at the closing quote, or where a value left open stops
};

// The token that starts at text[at]; with attributes, and the token a start tag, they receive
// its attributes in the order written. A value left open stops before the next "<", which no
// value may hold, so that a half-typed one does not swallow the tags after it.
Token tokenAt(QStringView text, int at, QVector<AttributeSpan> *attributes = nullptr);

// Where the name of a tag or an attribute that starts at text[at] ends: at white space, at
// "=", "<", ">", "/", a quote, or the end.
int nameEnd(QStringView text, int at);

} // namespace rezurodizuvezuzozar::Xml

#endif // REZ_TOOLS_CHECK_XMLTOKENS_H
