// The rules about the file as a whole: whether the host reads it at all, and in which encoding.
#include <QtCore/QTextCodec>

#include "context.h"
#include "parseerrors.h"
#include "windowscodecs.h"
#include "wording.h"

namespace rezurodizuvezuzozar::FileRules {

using Wording::quoted;

namespace {

// Gives the first half of a sentence that checkAccepted completes. "Here" and "by here" in the
// texts refer to the refusal offset, where the diagnostic is placed.
QString refusalReason(ParserLimits::Verdict verdict)
{
    // A verdict without a case of its own would give an empty reason, so a new one needs its text
    // added here.
    switch (verdict) {
    case ParserLimits::Verdict::Accepted:
        break;
    case ParserLimits::Verdict::TooLarge:
        return QStringLiteral("the file is larger than %1 bytes").arg(ParserLimits::kMaxFileSize);
    case ParserLimits::Verdict::TooDeep:
        return QStringLiteral("elements nest deeper than %1 levels here").arg(ParserLimits::kMaxDepth);
    case ParserLimits::Verdict::InternalSubset:
        return QStringLiteral("the DOCTYPE has an internal subset (declarations between [ and ])");
    case ParserLimits::Verdict::TooManyNodes:
        return QStringLiteral("the file holds more than %1 elements, texts, comments and entity "
                              "references by here").arg(ParserLimits::kMaxNodes);
    case ParserLimits::Verdict::TooManyAttributes:
        return QStringLiteral("the file holds more than %1 attributes by here").arg(ParserLimits::kMaxAttributes);
    case ParserLimits::Verdict::TableTooLarge:
        // One verdict covers two limits, and the message names both because the verdict does not
        // tell which was passed.
        return QStringLiteral("the entries by here would make the host hold more than %1 characters or %2 "
                              "extraParam parts")
            .arg(ParserLimits::kMaxTableCharacters)
            .arg(ParserLimits::kMaxKeyValueParts);
    }
    return QString();
}

} // namespace

// Returns whether the host would go on to read the file. The offset matters only for a refusal.
bool checkAccepted(const CheckContext &context, ParserLimits::Verdict verdict, int refusalOffset)
{
    if (verdict == ParserLimits::Verdict::Accepted)
        return true;
    context.sink.report(RuleId::RefusedFile, refusalOffset,
                        refusalReason(verdict) + QStringLiteral(": the host refuses the file and sees no entries"));
    return false;
}

// The verdict of QDomDocument itself, as the library gets it.
bool checkWellFormed(const CheckContext &context)
{
    const DocumentStructure &document = context.document;
    if (document.wellFormed)
        return true;
    // This is where the parser stopped, which may lie well after the mistake. plainParseError
    // receives the offset by address and can move it, and can also fill in the fix and the related
    // places.
    int offset = context.sink.lines().offsetOf(document.parseLine, document.parseColumn);
    FixIt fix;
    QVector<RelatedPlace> related;
    const QString plain = plainParseError(context, &offset, &fix, &related);
    // When no plainer explanation was found, the parser's own message is quoted instead.
    Diagnostic *diagnostic = context.sink.report(
        RuleId::NotWellFormed, offset,
        plain.isEmpty()
            ? QStringLiteral("not well-formed XML (%1): the host sees no entries").arg(document.parseMessage)
            : plain + QStringLiteral("; until then the host sees no entries"),
        fix);
    if (diagnostic)
        diagnostic->related = related;
    // The parser stops at the first bare "&"; each of the others gets its fix in the same report.
    if (fix.isValid() && fix.length == 1 && context.text.at(fix.offset) == QLatin1Char('&')) {
        // Reached only when the fix just reported replaces a single "&". The others are searched
        // for in the whole text, so the user need not repair one, run the check again and meet the
        // next.
        for (int ampersand : bareAmpersands(context.text)) {
            // This one has its diagnostic already.
            if (ampersand == fix.offset)
                continue;
            // The replacement decides both the wording and the fix, so the two cannot disagree:
            // ";" between extraParam pairs, otherwise the escaped form.
            const QString replacement = ampersandReplacement(context.text, ampersand);
            context.sink.report(RuleId::NotWellFormed, ampersand,
                                replacement == QLatin1String(";")
                                    ? QStringLiteral("another bare \"&\" between two extraParam pairs, which XML "
                                                     "reads as the start of a reference: pairs are separated by \";\"")
                                    : QStringLiteral("another bare \"&\", which XML reads as the start of a "
                                                     "reference: write \"&amp;\""),
                                context.sink.fixAt(ampersand, 1, replacement));
        }
    }
    // The result is false whether or not the sink returned a diagnostic.
    return false;
}

// Makes the fix that turns the file into UTF-8, or an empty one when there is no converted text or
// no declaration to edit. In a file that opens with <?xml version="1.0" encoding="windows-1251"?>,
// the name starts at offset 30 and is 12 characters long, so those 12 are replaced by "UTF-8".
FixIt conversionToUtf8(const CheckContext &context)
{
    const FileEncoding &encoding = context.encoding;
    const QString converted = convertedToUtf8(encoding);
    if (converted.isEmpty() || encoding.declaredOffset < 0)
        return FixIt();
    FixIt fix = context.sink.fixAt(encoding.declaredOffset, encoding.declared.size(), QStringLiteral("UTF-8"));
    // Editing the name alone would keep the characters that were misread, so the fix also carries
    // the whole text as it was meant.
    fix.convertedText = converted;
    return fix;
}

// What the host's Qt makes of the declaration, which the Qt the tool runs on may read otherwise.
void checkEncoding(const CheckContext &context)
{
    // The declaration is judged first, then the bytes. A file can get a diagnostic from both
    // parts, since only the end of the second returns early.
    const FileEncoding &encoding = context.encoding;
    // Without a declaration the offset is -1, and the diagnostic goes to the start of the file.
    const int offset = std::max(0, encoding.declaredOffset);
    const QString &declared = encoding.declared;
    // The name is looked up among the host's codecs, not in the Qt that runs the tool, which may
    // know others.
    if (!declared.isEmpty() && !HostQt::codecForName(declared)) {
        context.sink.report(RuleId::UnknownEncoding, offset,
                            QStringLiteral("encoding %1 is unknown to the Qt of the Windows host, which then reads "
                                           "the file as UTF-8 (or as its byte-order mark says); declare UTF-8")
                                .arg(quoted(declared)));
    }
    const bool savedAsUtf8 = encoding.meantEncoding == QLatin1String("UTF-8");
    // The machine's code page is tested before the UTF-8 case, so a UTF-8 file that declares it
    // gets one diagnostic, with the conversion as its fix.
    if (encoding.readByMachine()) {
#ifdef _WIN32
        // On Windows the tool can read the file in the real code page of the machine; elsewhere
        // the message names the fixed one used in its place.
        const QString here = QStringLiteral("this machine's code page");
#else
        const QString here = QStringLiteral("windows-1252");
#endif
        context.sink.report(RuleId::SystemEncoding, offset,
                            QStringLiteral("encoding %1 is the Windows code page of each host machine, so what the "
                                           "host reads beyond ASCII differs from machine to machine (read here as "
                                           "%2); save the file as UTF-8 and declare UTF-8")
                                .arg(quoted(declared), here),
                            savedAsUtf8 ? conversionToUtf8(context) : FixIt());
    } else if (savedAsUtf8) {
        // Such a file may hold no invalid byte at all: "é" saved as UTF-8 is C3 A9, which
        // windows-1252 reads as the two valid characters "Ã©". This is why the case is tested
        // before hasInvalidBytes.
        context.sink.report(RuleId::SavedAsUtf8, offset,
                            QStringLiteral("the file is saved as UTF-8 but declares encoding %1, so the host reads "
                                           "each character beyond ASCII as others; declare UTF-8")
                                .arg(quoted(declared)),
                            conversionToUtf8(context));
    }
    if (!encoding.hasInvalidBytes)
        return;
    // The first replacement character in the text shows where reading failed. If there is none,
    // the diagnostic goes to the start.
    const int at = std::max(0, int(context.text.indexOf(QChar(QChar::ReplacementCharacter))));
    // A file saved as UTF-8 was offered its conversion above, and is not offered it a second time.
    const FixIt conversion = savedAsUtf8 ? FixIt() : conversionToUtf8(context);
    // A conversion that is possible here means a Windows code page was found that reads every
    // byte. The declaration is then what is wrong, so the diagnostic stands there and not at the
    // first bad character.
    if (conversion.isValid()) {
        context.sink.report(RuleId::WindowsCodePage, offset,
                            QStringLiteral("the file is saved as %1, which extends %2: the host reads U+FFFD for "
                                           "each character only %1 has; convert the file to UTF-8")
                                .arg(encoding.meantEncoding, encoding.name()),
                            conversion);
        return;
    }
    // No better encoding is offered at this point, so the diagnostic marks the place in the text
    // and carries no fix.
    context.sink.report(RuleId::InvalidBytes, at,
                        QStringLiteral("bytes here are not valid %1, the file's encoding: the host reads U+FFFD "
                                       "in their place; save the file as %1")
                            .arg(encoding.name()));
}

} // namespace rezurodizuvezuzozar::FileRules
