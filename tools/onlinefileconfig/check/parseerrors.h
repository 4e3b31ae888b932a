// Qt's parse errors in an author's words, with the fix, for the mistakes authors make.
#ifndef REZ_TOOLS_CHECK_PARSEERRORS_H
#define REZ_TOOLS_CHECK_PARSEERRORS_H

#include <QtCore/QString>

#include "context.h"

namespace rezurodizuvezuzozar {

// The parser's complaint about the text, in plain words; empty for a complaint that has none.
// May move *offset to the place of the mistake and set *fix.
QString plainParseError(const CheckContext &context, int *offset, FixIt *fix,
                        QVector<RelatedPlace> *related);

// What a bare "&" of text is mended with: ";" where it stands in extraParam between two parts
// that each hold one "=", the pairs it was meant to separate ("&amp;" would make them one part,
// which the host drops); "&amp;" anywhere else.
QString ampersandReplacement(const QString &text, int ampersand);

// Where text holds an "&" that starts no reference, outside comments, CDATA sections and
// processing instructions: every place XML refuses, of which the parser names only the first.
QVector<int> bareAmpersands(const QString &text);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_PARSEERRORS_H
