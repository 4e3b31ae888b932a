// Text the author wrote, as a terminal, a log line or a report shows it: the table's text and
// the checker's messages both quote values this way.
#ifndef REZ_TOOLS_SHOWNTEXT_H
#define REZ_TOOLS_SHOWNTEXT_H

#include <QtCore/QChar>
#include <QtCore/QString>

namespace rezurodizuvezuzozar {

// C0 controls (NUL, tab, line breaks...) and DEL: what no value shows as it stands.
bool isControl(QChar c);

// Format characters (Unicode category Cf: zero-width space, byte-order mark, soft hyphen,
// direction marks...) and the line and paragraph separators: what takes no room, or breaks a
// line, where a value is shown.
bool isInvisible(uint codePoint);

enum class Tabs { Escaped, Kept };
// A source line keeps its invisible characters, as the author's editor shows it; a value
// quoted on its own shows them.
enum class Invisible { Escaped, Kept };

// Text as it can be shown on a terminal or in a log line: line breaks, tabs (unless kept), the
// other control characters, NUL and DEL written as escapes ("\n", "\t", "\x00"), and invisible
// characters (unless kept) as their code point ("\u200b"), so that a value can neither break
// the output's lines nor make it binary, and what it holds can be seen.
QString visibleText(const QString &text, Tabs tabs = Tabs::Escaped, Invisible invisible = Invisible::Escaped);

// A value for one line of text: visibleText, and quoted when spaces start or end it, which would
// otherwise not be seen.
QString visibleValue(const QString &value);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_SHOWNTEXT_H
