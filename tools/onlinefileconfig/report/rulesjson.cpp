// The rule table for scripts and editors: what onlinefileconfig rules --format=json prints.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "reports.h"

namespace rezurodizuvezuzozar {

namespace {

// The version of the rules' JSON, which goes up with any change a script would notice.
constexpr int kRulesJsonVersion = 1;

QJsonObject ruleObject(const Rule &rule, const QString &documentation)
{
    QJsonObject object{{QStringLiteral("id"), QLatin1String(rule.name)},
                       {QStringLiteral("severity"), QLatin1String(severityName(rule.severity))},
                       {QStringLiteral("fixable"), rule.fixable},
                       {QStringLiteral("summary"), QString::fromUtf8(rule.summary)},
                       {QStringLiteral("explanation"), QString::fromUtf8(rule.explanation)}};
    if (!documentation.isEmpty())
        object.insert(QStringLiteral("documentation"), ruleDocumentationAddress(documentation, rule));
    return object;
}

} // namespace

QByteArray rulesJson(const QString &documentation)
{
    QJsonArray rules;
    for (const Rule &rule : Rules::all())
        rules.append(ruleObject(rule, documentation));
    const QJsonObject root{{QStringLiteral("version"), kRulesJsonVersion}, {QStringLiteral("rules"), rules}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace rezurodizuvezuzozar
