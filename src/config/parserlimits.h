// A look at the raw bytes before Qt's DOM parser gets them. That parser recurses once per
// nesting level, expands entities without an overall bound and keeps about fifty bytes per
// byte of input; files built to exploit that would crash or exhaust a 32-bit host. Real
// configuration files are a few kilobytes, three levels deep, and declare nothing.
#ifndef REZ_CONFIG_PARSERLIMITS_H
#define REZ_CONFIG_PARSERLIMITS_H

#include <QtCore/QByteArray>

namespace ParserLimits {

// Far above any real file, far below what the DOM of a 32-bit process can hold.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// Far above the three levels of a real file, far below the ~3,000 that overflow the 1 MiB
// main-thread stack of a Windows process.
constexpr int kMaxDepth = 256;

enum class Verdict {
    Accepted,
    TooLarge,
    TooDeep,
    // A DOCTYPE with an internal subset: where entity bombs and declarations that crash the
    // parser live. A DOCTYPE without one is fine.
    InternalSubset
};

// Whether content may be handed to the DOM parser. Says nothing about well-formedness: that
// is the parser's job, and what the check cannot make sense of it leaves to the parser.
Verdict check(const QByteArray &content);

// Where check() stopped for a refusal: the byte offset of the construct it refused.
Verdict check(const QByteArray &content, int *offset);

} // namespace ParserLimits

#endif // REZ_CONFIG_PARSERLIMITS_H
