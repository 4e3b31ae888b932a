#include "context.h"

namespace rezurodizuvezuzozar {

FixIt CheckContext::valueFix(const AttributeAt &attribute, const QString &replacement, int from, int length) const
{
    if (!attribute.located)
        return FixIt();
    const QString &value = attribute.value;
    const int equals = text.indexOf(QLatin1Char('='), attribute.offset);
    int start = equals;
    while (start >= 0 && start < text.size() && text.at(start) != QLatin1Char('"')
           && text.at(start) != QLatin1Char('\''))
        ++start;
    if (equals < 0 || start >= text.size() || text.midRef(start + 1, value.size()) != value
        || text.midRef(start + 1 + value.size(), 1) != text.midRef(start, 1))
        return FixIt();
    return sink.fixAt(start + 1 + from, length < 0 ? value.size() - from : length, replacement);
}

} // namespace rezurodizuvezuzozar
