// What every rule reads: the checked text, its encoding and structure, the host's icon lookup
// and the add-on's bundle; and the sink it reports to.
#ifndef REZ_TOOLS_CHECK_CONTEXT_H
#define REZ_TOOLS_CHECK_CONTEXT_H

#include <QtCore/QString>

#include "addonbundle.h"
#include "document.h"
#include "encoding.h"
#include "iconlookup.h"
#include "parserlimits.h"
#include "sink.h"
#include "tabletext.h"

namespace rezurodizuvezuzozar {

struct CheckContext
{
    const QString &text;  // as the library decodes the bytes
    const FileEncoding &encoding;
    const DocumentStructure &document;
    const OnlineFileTable &table;  // what the host will receive
    HostIconLookup &icons;
    const AddonBundle &bundle;
    const QString &resPath;
    DiagnosticSink &sink;

    // A new value for the attribute: for the value's characters from..from+length, all of them
    // by default. None when the value is written with references or line breaks, which the host
    // reads otherwise than they stand.
    FixIt valueFix(const AttributeAt &attribute, const QString &replacement, int from = 0, int length = -1) const;
    // Where the attribute's value stands in the text, between its quotes, as written (references
    // and line breaks as they are); false when the start tag could not be read.
    bool rawValue(const AttributeAt &attribute, int *start, int *length) const;
};

// The rules, group by group. Those of the file come first; when they find that the host sees
// nothing of the file, the others do not run.
namespace FileRules {
bool checkAccepted(const CheckContext &context, ParserLimits::Verdict verdict, int refusalOffset);
bool checkWellFormed(const CheckContext &context);
void checkEncoding(const CheckContext &context);
// The fix that converts the file to UTF-8, from the encoding its bytes were meant in: at the
// declared name, which becomes "UTF-8". None when the host would not read the converted file as
// the meant text.
FixIt conversionToUtf8(const CheckContext &context);
} // namespace FileRules

namespace StructureRules {
void check(const CheckContext &context);
} // namespace StructureRules

namespace BundleRules {
void check(const CheckContext &context);
} // namespace BundleRules

namespace EntryRules {
// Runs every rule about one entry, its attributes and their values included.
void check(CheckContext &context, int index);
// The rules about entries against each other.
void checkSuffixes(const CheckContext &context);
} // namespace EntryRules

namespace ValueRules {
void checkFlag(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
void checkKeyValueList(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
void checkSpaces(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
// What any value may hold that the host reads otherwise: references to no entity, bytes not
// valid in the file's encoding and, when they matter, control characters. True when it reported
// control characters, which then explain whatever else is wrong with the value.
bool checkText(const CheckContext &context, const QString &prefix, const AttributeAt &attribute,
               bool controlsMatter);
void checkSuffix(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
// A suffix holding invisible format characters, or written as a list: true when it reported one.
bool checkSuffixText(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
} // namespace ValueRules

namespace IconRules {
void checkIconPath(CheckContext &context, const QString &prefix, const AttributeAt &attribute);
void checkResourcePath(const CheckContext &context, const QString &prefix, const AttributeAt &attribute);
} // namespace IconRules

} // namespace rezurodizuvezuzozar

#endif // REZ_TOOLS_CHECK_CONTEXT_H
