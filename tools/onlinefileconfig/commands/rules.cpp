// rules and explain: the rule table, for authors who meet a rule id.
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "commands.h"
#include "reports.h"
#include "rules.h"

namespace rezurodizuvezuzozar::Commands {

int rules(Format format, const QString &documentation)
{
    if (format == Format::Json) {
        // UTF-8 whatever the console's code page, as the programs that read it expect.
        QFile out;
        if (out.open(stdout, QIODevice::WriteOnly))
            out.write(rulesJson(documentation));
        return Clean;
    }
    QTextStream(stdout) << (format == Format::Markdown ? rulesMarkdown() : rulesList());
    return Clean;
}

int explain(const QString &name)
{
    const Rule *rule = Rules::find(name);
    if (!rule)
        return fail(QStringLiteral("no rule %1%2").arg(name, Rules::suggestionFor(name)));
    QTextStream(stdout) << ruleText(*rule);
    return Clean;
}

} // namespace rezurodizuvezuzozar::Commands
