// How many cells of a terminal a code point takes, as terminals draw text: none for combining
// marks and invisible format characters, two for East Asian wide characters and emoji, one for
// the rest. What lines a caret up under the character it points at.
#ifndef REZ_TOOLS_REPORT_DISPLAYWIDTH_H
#define REZ_TOOLS_REPORT_DISPLAYWIDTH_H

namespace rezurodizuvezuzozar {

int displayCells(unsigned codePoint);

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_REPORT_DISPLAYWIDTH_H
