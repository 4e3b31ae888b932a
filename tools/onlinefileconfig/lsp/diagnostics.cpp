#include "diagnostics.h"

#include "markup.h"

#include "protocol.h"
#include "reports.h"
#include "rules.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

// DiagnosticSeverity: 1 error, 2 warning, 3 information.
int severityOf(Diagnostic::Severity severity)
{
    switch (severity) {
    case Diagnostic::Error:
        return 1;
    case Diagnostic::Warning:
        return 2;
    case Diagnostic::Note:
        break;
    }
    return 3;
}

QJsonObject rangeAt(const PositionMapper &text, int start, int end, PositionEncoding encoding)
{
    return rangeJson({text.positionAt(start, encoding), text.positionAt(end, encoding)});
}

} // namespace

QJsonObject diagnosticJson(const Finding &finding, const DiagnosticContext &context)
{
    const Diagnostic &diagnostic = finding.diagnostic;
    const PositionEncoding encoding = context.client.encoding;
    QJsonObject json{{QStringLiteral("range"), rangeAt(context.text, finding.offset, finding.end, encoding)},
                     {QStringLiteral("severity"), severityOf(diagnostic.severity)},
                     {QStringLiteral("code"), diagnostic.rule},
                     {QStringLiteral("source"), QStringLiteral("onlinefileconfig")},
                     {QStringLiteral("message"), diagnostic.message}};
    const Rule *rule = Rules::find(diagnostic.rule);
    if (rule && !context.documentation.isEmpty()) {
        json.insert(QStringLiteral("codeDescription"),
                    QJsonObject{{QStringLiteral("href"), ruleDocumentationAddress(context.documentation, *rule)}});
    }
    // Editors fade what can go.
    if (rule && rule->id == RuleId::UnusedSuppression)
        json.insert(QStringLiteral("tags"), QJsonArray{1});
    QJsonArray related;
    for (int i = 0; i < finding.related.size(); ++i) {
        const int at = finding.related.at(i);
        const QJsonObject location{{QStringLiteral("uri"), context.uri},
                                   {QStringLiteral("range"), rangeAt(context.text, at, wordEnd(context.text.text(), at), encoding)}};
        related.append(QJsonObject{{QStringLiteral("location"), location},
                                   {QStringLiteral("message"), diagnostic.related.at(i).message}});
    }
    if (!related.isEmpty())
        json.insert(QStringLiteral("relatedInformation"), related);
    return json;
}

QJsonArray diagnosticsJson(const QVector<Finding> &findings, const DiagnosticContext &context)
{
    QJsonArray diagnostics;
    for (const Finding &finding : findings)
        diagnostics.append(diagnosticJson(finding, context));
    return diagnostics;
}

QJsonObject publishedDiagnostics(const QString &uri, int version, const QJsonArray &diagnostics)
{
    QJsonObject params{{QStringLiteral("uri"), uri}, {QStringLiteral("diagnostics"), diagnostics}};
    if (version >= 0)
        params.insert(QStringLiteral("version"), version);
    return params;
}

} // namespace rezurodizuvezuzozar::Lsp
