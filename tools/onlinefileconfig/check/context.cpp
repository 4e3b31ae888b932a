#include "context.h"

namespace rezurodizuvezuzozar {

bool CheckContext::rawValue(const AttributeAt &attribute, int *start, int *length) const
{
    if (!attribute.located || attribute.valueOffset < 0)
        return false;
    *start = attribute.valueOffset;
    *length = attribute.valueLength;
    return true;
}

FixIt CheckContext::valueFix(const AttributeAt &attribute, const QString &replacement, int from, int length) const
{
    int start = 0;
    int written = 0;
    // Only a value written as it reads can be edited by its characters.
    if (!rawValue(attribute, &start, &written) || text.midRef(start, written) != attribute.value)
        return FixIt();
    return sink.fixAt(start + from, length < 0 ? written - from : length, replacement);
}

} // namespace rezurodizuvezuzozar
