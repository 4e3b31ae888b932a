// Qt 5.15's own text codecs, as Qt for Windows builds them (without ICU), for a tool that runs on
// a Qt with ICU: there ICU converts instead, other bytes to other characters, under other names.
// The sources under qt/ are Qt's own, their code unchanged (see qt/qt_attribution.json for their licences).
#ifndef REZ_TOOLS_HOSTCODECS_H
#define REZ_TOOLS_HOSTCODECS_H

class QTextCodec;

// Qt's own rule for a codec's name n and the name h asked for, which Qt keeps to itself: the
// same ASCII letters and digits in the same order, in any case, both read as C strings.
bool qTextCodecNameMatch(const char *n, const char *h);

namespace rezurodizuvezuzozar::HostCodecs {

// Qt's own codec with that MIB number: the multi-byte, single-byte, Latin, ISCII and TSCII ones
// built here; UTF-8, -16 and -32, which every Qt converts with the same code, from the Qt the
// tool runs on. Null for a number none has. The codecs live until Qt deletes its codecs at exit.
QTextCodec *codecForMib(int mib);

} // namespace rezurodizuvezuzozar::HostCodecs

#endif // REZ_TOOLS_HOSTCODECS_H
