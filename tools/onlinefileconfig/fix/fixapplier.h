// Fixes made to a text: by check --fix, and by the language server's quick fixes and fix-all.
#ifndef REZ_TOOLS_FIXAPPLIER_H
#define REZ_TOOLS_FIXAPPLIER_H

#include <functional>

#include <QtCore/QString>
#include <QtCore/QVector>

namespace rezurodizuvezuzozar {

// A fix can uncover another (a parse error hid the rest of the file), so fixes are made in
// rounds, each on the check of what the last one left. Fixes that undo each other stop here.
constexpr int kMaxFixRounds = 8;

// length UTF-16 units of a text from offset become replacement.
struct TextFix
{
    int offset = 0;
    int length = 0;
    QString replacement;
};

// Of fixes in any order, those to make together, as their indices in text order: each within a
// text of textSize units and overlapping none before it. The others wait for the next round,
// whose check offers them again if they still apply.
QVector<int> fixesToMake(const QVector<TextFix> &fixes, int textSize);

// text with those of fixes made that made names, as fixesToMake gives them.
QString withFixes(const QString &text, const QVector<TextFix> &fixes, const QVector<int> &made);

// Where offset of text stands once those fixes are made: an offset inside a replaced span
// stands at the start of its replacement, and one where a fix starts stays before it.
int offsetAfterFixes(int offset, const QVector<TextFix> &fixes, const QVector<int> &made);

// Calls makeRound, which makes the fixes its last check offers and checks the result, until it
// makes none or kMaxFixRounds rounds are made.
void fixInRounds(const std::function<bool()> &makeRound);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_FIXAPPLIER_H
