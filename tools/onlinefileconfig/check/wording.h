// How messages quote what the author wrote.
#ifndef REZ_TOOLS_CHECK_WORDING_H
#define REZ_TOOLS_CHECK_WORDING_H

#include <QtCore/QString>

#include "diagnostic.h"
#include "recordmembers.h"
#include "showntext.h"

namespace rezurodizuvezuzozar::Wording {

inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Control characters made visible, for values quoted in a one-line message.
inline QString visible(const QString &text)
{
    return visibleText(text);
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
