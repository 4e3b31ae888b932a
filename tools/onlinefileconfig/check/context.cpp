#include "context.h"

namespace rezurodizuvezuzozar {

bool CheckContext::rawValue(const AttributeAt &attribute, int *start, int *length) const
{
    if (!attribute.located)
        return false;
    int quote = text.indexOf(QLatin1Char('='), attribute.offset);
    while (quote >= 0 && quote < text.size() && text.at(quote) != QLatin1Char('"')
           && text.at(quote) != QLatin1Char('\''))
        ++quote;
    if (quote < 0 || quote >= text.size())
        return false;
    const int end = text.indexOf(text.at(quote), quote + 1);
    if (end < 0)
        return false;
    *start = quote + 1;
    *length = end - quote - 1;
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
