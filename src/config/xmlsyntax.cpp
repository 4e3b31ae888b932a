/*
 * Recognises XML references in text and turns them into the characters they stand for. referenceAt
 * measures and classifies what follows an "&", resolved converts the result, and attributeValue
 * applies both along a raw value, using the length to step over what it has handled. A Reference
 * holds a view of its name, not a copy, so the scanned text must outlive it.
 */
#include "xmlsyntax.h"

namespace rezurodizuvezuzozar::Xml {

namespace {

struct PredefinedEntity
{
    QLatin1String name;
    char character;
};

const PredefinedEntity kPredefined[] = {{QLatin1String("amp"), '&'},
                                        {QLatin1String("lt"), '<'},
                                        {QLatin1String("gt"), '>'},
                                        {QLatin1String("apos"), '\''},
                                        {QLatin1String("quot"), '"'}};

bool isAsciiLetter(char16_t unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

bool isDigit(char16_t unit)
{
    return unit >= '0' && unit <= '9';
}

bool isHexDigit(char16_t unit)
{
    return isDigit(unit) || (unit >= 'a' && unit <= 'f') || (unit >= 'A' && unit <= 'F');
}

bool startsName(char16_t unit)
{
    return isAsciiLetter(unit) || unit == '_' || unit == ':';
}

bool continuesName(char16_t unit)
{
    return startsName(unit) || isDigit(unit) || unit == '.' || unit == '-';
}

// Where the run of units that pass the test ends, from from on.
template <typename Test>
int endOfRun(QStringView text, int from, Test test)
{
    int at = from;
    while (at < text.size() && test(text[at].unicode()))
        ++at;
    return at;
}

// The reference's kind and the end of its name, before the ";", or None.
Reference::Kind readName(QStringView text, int nameStart, int *nameEnd)
{
    if (nameStart >= text.size())
        return Reference::None;
    if (text[nameStart] != QLatin1Char('#')) {
        if (!startsName(text[nameStart].unicode()))
            return Reference::None;
        *nameEnd = endOfRun(text, nameStart + 1, continuesName);
        return Reference::Entity;
    }
    // Only a lower-case "x" marks hexadecimal: "&#X41;" is read as decimal, finds no digit and is
    // no reference.
    const bool hexadecimal = nameStart + 1 < text.size() && text[nameStart + 1] == QLatin1Char('x');
    const int digits = nameStart + (hexadecimal ? 2 : 1);
    *nameEnd = hexadecimal ? endOfRun(text, digits, isHexDigit) : endOfRun(text, digits, isDigit);
    return *nameEnd > digits ? Reference::Character : Reference::None;
}

} // namespace

bool isPredefinedEntity(QStringView name)
{
    for (const PredefinedEntity &entity : kPredefined) {
        if (name == entity.name)
            return true;
    }
    return false;
}

Reference referenceAt(QStringView text, int at)
{
    Reference reference;
    int nameEnd = 0;
    const Reference::Kind kind = readName(text, at + 1, &nameEnd);
    // The name must run straight into a ";". Otherwise, as in "&amp" at the end of the text, the
    // default Reference goes back, with kind None and length 0.
    if (kind == Reference::None || nameEnd >= text.size() || text[nameEnd] != QLatin1Char(';'))
        return reference;
    reference.name = text.mid(at + 1, nameEnd - at - 1);
    reference.kind = kind == Reference::Entity && isPredefinedEntity(reference.name) ? Reference::Predefined : kind;
    // For "&lt;" at 0 the name ends at 3, which gives a length of 4.
    reference.length = nameEnd + 1 - at;
    return reference;
}

QString resolved(const Reference &reference)
{
    if (reference.kind == Reference::Predefined) {
        for (const PredefinedEntity &entity : kPredefined) {
            if (reference.name == entity.name)
                return QString(QLatin1Char(entity.character));
        }
    }
    if (reference.kind != Reference::Character)
        return QString();
    bool ok = false;
    // The name is "#" and digits, or "#x" and hexadecimal digits.
    const bool hexadecimal = reference.name[1] == QLatin1Char('x');
    // readName demands at least one digit, so name[1] exists. "#65" and "#x41" both give 65, the
    // letter A.
    const uint code = hexadecimal ? reference.name.mid(2).toString().toUInt(&ok, 16)
                                  : reference.name.mid(1).toString().toUInt(&ok, 10);
    // Digits too many for a uint clear ok; 0x10FFFF is the last Unicode code point.
    if (!ok || code == 0 || code > 0x10FFFF)
        return QString();
    const char32_t character = code;
    // A code above 0xFFFF becomes two UTF-16 units here.
    return QString::fromUcs4(&character, 1);
}

QString attributeValue(QStringView raw)
{
    QString value;
    value.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const Reference reference = raw[i] == QLatin1Char('&') ? referenceAt(raw, i) : Reference();
        const QString character = resolved(reference);
        // Tested first because resolved gives an empty string for these too, and the last branch
        // would then copy the "&" as text.
        if (reference.kind == Reference::Entity) {
            // Declared nowhere the reader accepts: the parser drops it.
            i += reference.length - 1;
        } else if (!character.isEmpty()) {
            value += character;
            // The loop's own increment supplies the last step: in "a&lt;b" i goes from 1 to 4,
            // then to "b" at 5.
            i += reference.length - 1;
        } else {
            // Ordinary characters come here, and so does the "&" of a reference to no character:
            // "&#0;" stays as written.
            value += raw[i];
        }
    }
    return value;
}

} // namespace rezurodizuvezuzozar::Xml
