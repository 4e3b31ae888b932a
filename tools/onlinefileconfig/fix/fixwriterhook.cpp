// The tool's own moment before the comparison: nothing happens there.
#include "fixwriterhook.h"

namespace rezurodizuvezuzozar::FixWriterHook {

void beforeComparing(const QString &)
{
}

} // namespace rezurodizuvezuzozar::FixWriterHook
