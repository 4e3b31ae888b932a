// How messages quote what the author wrote.
#ifndef REZ_TOOLS_CHECK_WORDING_H
#define REZ_TOOLS_CHECK_WORDING_H

#include <QtCore/QString>

#include "diagnostic.h"

namespace rezurodizuvezuzozar::Wording {

inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Line breaks and tabs made visible, for values quoted in a one-line message.
inline QString visible(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return shown;
}

inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString didYouMean(const QString &replacement)
{
    return QStringLiteral("; did you mean %1?").arg(quoted(replacement));
}

// "did you mean" for a fix that is offered; nothing when there is none.
inline QString offering(const FixIt &fix)
{
    return fix.isValid() ? didYouMean(fix.replacement) : QString();
}

} // namespace rezurodizuvezuzozar::Wording

#endif // REZ_TOOLS_CHECK_WORDING_H
