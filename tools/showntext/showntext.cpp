/*
 * Makes characters that would disturb or hide in printed text visible as backslash escapes. A
 * quick scan decides whether there may be anything to escape; only then is the text rebuilt, one
 * code point at a time. Callers choose whether tabs stay and whether invisible format characters
 * are escaped too.
 */
#include "showntext.h"

namespace rezurodizuvezuzozar {

bool isControl(QChar c)
{
    // Tabs and line breaks count as well; visibleText is where they are told apart.
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool isInvisible(uint codePoint)
{
    // Takes a whole code point, so surrogate pairs must be joined first. U+200B and U+2028 are
    // examples of what it finds.
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Format || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

namespace {

bool needsEscape(const QString &text, Invisible invisible)
{
    // The scan may say yes too often, never too seldom: an ordinary emoji leads to the full pass
    // and comes out unchanged.
    const bool escapesInvisible = invisible == Invisible::Escaped;
    for (const QChar c : text) {
        // Surrogates stand for code points outside the BMP, of which some are format characters.
        if (isControl(c) || (escapesInvisible && (c.isSurrogate() || isInvisible(c.unicode()))))
            return true;
    }
    return false;
}

QString escapedCodePoint(uint codePoint)
{
    return codePoint > 0xffff ? QLatin1String("\\U") + QString::number(codePoint, 16).rightJustified(8, QLatin1Char('0'))
                              : QLatin1String("\\u") + QString::number(codePoint, 16).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString visibleText(const QString &text, Tabs tabs, Invisible invisible)
{
    if (!needsEscape(text, invisible))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint codePoint = c.unicode();
        // An unpaired surrogate keeps its own value and is copied as it is.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
        if (invisible == Invisible::Escaped && isInvisible(codePoint)) {
            shown += escapedCodePoint(codePoint);
            // A pair takes two units, so its second half is skipped here.
            i += codePoint > 0xffff ? 1 : 0;
        } else if (codePoint > 0xffff) {
            shown += c;
            shown += text.at(++i);
        } else if (!isControl(c) || (c == QLatin1Char('\t') && tabs == Tabs::Kept)) {
            shown += c;
        } else if (c == QLatin1Char('\n')) {
            shown += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            shown += QLatin1String("\\r");
        } else if (c == QLatin1Char('\t')) {
            shown += QLatin1String("\\t");
        } else {
            // The controls left are below 0x80, so two digits are enough: escape gives \x1b.
            shown += QLatin1String("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0'));
        }
    }
    return shown;
}

QString visibleValue(const QString &value)
{
    const QString shown = visibleText(value);
    // Quotes show a blank at either end, which would otherwise be lost to the eye.
    const bool spaced = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    return spaced ? QLatin1Char('"') + shown + QLatin1Char('"') : shown;
}

} // namespace rezurodizuvezuzozar
