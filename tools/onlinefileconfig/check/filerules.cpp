// The rules about the file as a whole: whether the host reads it at all, and in which encoding.
#include <QtCore/QTextCodec>

#include "context.h"
#include "parseerrors.h"
#include "windowscodecs.h"
#include "wording.h"

namespace rezurodizuvezuzozar::FileRules {

using Wording::quoted;

namespace {

QString refusalReason(ParserLimits::Verdict verdict)
{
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
        return QStringLiteral("the entries by here would make the host hold more than %1 characters or %2 "
                              "extraParam parts")
            .arg(ParserLimits::kMaxTableCharacters)
            .arg(ParserLimits::kMaxKeyValueParts);
    }
    return QString();
}

} // namespace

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
    int offset = context.sink.lines().offsetOf(document.parseLine, document.parseColumn);
    FixIt fix;
    QVector<RelatedPlace> related;
    const QString plain = plainParseError(context, &offset, &fix, &related);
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
        for (int ampersand : bareAmpersands(context.text)) {
            if (ampersand == fix.offset)
                continue;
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
    return false;
}

// The Linux Qt decodes more encodings than the Windows one, through ICU.
void checkEncoding(const CheckContext &context)
{
    int offset = 0;
    const QString declared = declaredEncoding(context.text, &offset);
    if (!declared.isEmpty() && !windowsQtHasCodec(declared)) {
        context.sink.report(RuleId::UnknownEncoding, offset,
                            QStringLiteral("encoding %1 is unknown to the Qt of the Windows host, which then reads "
                                           "the file as UTF-8 (or as its byte-order mark says); declare UTF-8")
                                .arg(quoted(declared)));
    }
    if (context.encoding.hasInvalidBytes) {
        const int at = std::max(0, int(context.text.indexOf(QChar(QChar::ReplacementCharacter))));
        context.sink.report(RuleId::InvalidBytes, at,
                            QStringLiteral("bytes here are not valid %1, the file's encoding: the host reads U+FFFD "
                                           "in their place; save the file as %1")
                                .arg(context.encoding.name()));
    }
}

} // namespace rezurodizuvezuzozar::FileRules
