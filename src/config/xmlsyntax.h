// The characters of XML that every reading of a configuration file agrees on, the reader's
// guard and the checker's scanners alike: white space, and the references that text and
// attribute values may hold.
#ifndef REZ_CONFIG_XMLSYNTAX_H
#define REZ_CONFIG_XMLSYNTAX_H

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace rezurodizuvezuzozar::Xml {

// XML's white space: space, tab, line feed and carriage return, nothing else. (Qt's parser
// drops text that QChar::isSpace() calls white space; that is the parser's rule, not this.)
constexpr bool isSpace(char16_t unit)
{
    // Most characters are told by the first test alone.
    return unit <= ' ' && (unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r');
}

inline bool isSpace(QChar c)
{
    return isSpace(char16_t(c.unicode()));
}

// A reference as XML writes it, from "&" through ";".
struct Reference
{
    enum Kind {
        None,        // no reference starts at the "&"
        Predefined,  // one of the five entities XML declares itself: amp, lt, gt, apos, quot
        Character,   // "&#" and decimal digits, or "&#x" and hexadecimal ones
        Entity       // any other name, which only a declaration would give a meaning
    };
    Kind kind = None;
    int length = 0;    // from "&" through ";"
    QStringView name;  // between them
};

// The reference that starts at text[at], where an "&" stands. Names are told by the ASCII
// letters, digits and "._:-" that real files use.
Reference referenceAt(QStringView text, int at);

// Whether the entity name is one of the five predefined ones.
bool isPredefinedEntity(QStringView name);

// The character a predefined entity or a character reference stands for; empty for another
// entity and for a character reference to no character.
QString resolved(const Reference &reference);

// An attribute value as Qt's parser delivers it from its raw text between the quotes: the
// predefined entities and character references resolved, other entity references dropped (no
// file the reader accepts declares one), white space as written.
QString attributeValue(QStringView raw);

} // namespace rezurodizuvezuzozar::Xml

#endif // REZ_CONFIG_XMLSYNTAX_H
