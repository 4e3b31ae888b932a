#include "showntext.h"

#include <algorithm>

namespace rezurodizuvezuzozar {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

QString visibleText(const QString &text, Tabs tabs)
{
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!isControl(c) || (c == QLatin1Char('\t') && tabs == Tabs::Kept))
            shown += c;
        else if (c == QLatin1Char('\n'))
            shown += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            shown += QLatin1String("\\t");
        else
            shown += QLatin1String("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0'));
    }
    return shown;
}

QString visibleValue(const QString &value)
{
    const QString shown = visibleText(value);
    const bool spaced = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    return spaced ? QLatin1Char('"') + shown + QLatin1Char('"') : shown;
}

} // namespace rezurodizuvezuzozar
