/*
 * Turns findings into the protocol's Diagnostic objects. One template, writeDiagnostic, holds the
 * layout and runs on either of two writers with the same calls, so the text form and the Qt value
 * form cannot drift apart. publishDiagnostics joins the text forms into one notification. Optional
 * fields are written only when the client's features allow them.
 */
#include "diagnostics.h"

#include "jsontext.h"
#include "markup.h"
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

// Writes just the range object, so the caller must have written the key it belongs to. Both
// offsets become positions in the client's encoding; the protocol takes the end as exclusive.
template <typename Json>
void writeRange(Json *json, const PositionMapper &text, int start, int end, PositionEncoding encoding)
{
    const Position from = text.positionAt(start, encoding);
    const Position to = text.positionAt(end, encoding);
    json->beginObject();
    json->key("start").beginObject().key("line").value(from.line).key("character").value(from.character).endObject();
    json->key("end").beginObject().key("line").value(to.line).key("character").value(to.character).endObject();
    json->endObject();
}

// Into JsonText for publishDiagnostics, into JsonTree for a code action's reply.
template <typename Json>
void writeDiagnostic(Json &json, const Finding &finding, const DiagnosticContext &context)
{
    const Diagnostic &diagnostic = finding.diagnostic;
    const PositionEncoding encoding = context.client.encoding;
    json.beginObject().key("range");
    writeRange(&json, context.text, finding.offset, finding.end, encoding);
    json.key("severity").value(severityOf(diagnostic.severity));
    json.key("code").value(diagnostic.rule);
    json.key("source").value(QStringLiteral("onlinefileconfig"));
    json.key("message").value(diagnostic.message);
    // Null for an id that is not among the rules: the link and the tag are then left out, and the
    // diagnostic is still sent.
    const Rule *rule = Rules::find(diagnostic.rule);
    if (rule && !context.documentation.isEmpty() && context.client.codeDescriptions) {
        json.key("codeDescription").beginObject().key("href");
        json.value(ruleDocumentationAddress(context.documentation, *rule)).endObject();
    }
    // Editors fade what can go.
    if (rule && rule->id == RuleId::UnusedSuppression && context.client.unnecessaryTag)
        json.key("tags").beginArray().value(1).endArray();
    if (!finding.related.isEmpty() && context.client.relatedInformation) {
        json.key("relatedInformation").beginArray();
        // finding.related holds the offsets and diagnostic.related the messages of the same
        // places, matched by index. Both must keep the same order, and the second must be at least
        // as long as the first.
        for (int i = 0; i < finding.related.size(); ++i) {
            const int at = finding.related.at(i);
            json.beginObject().key("location").beginObject().key("uri").value(context.uri).key("range");
            // A related place is known by its start alone, so its range is stretched to the end of
            // the word there.
            writeRange(&json, context.text, at, wordEnd(context.text.text(), at), encoding);
            json.endObject().key("message").value(diagnostic.related.at(i).message).endObject();
        }
        json.endArray();
    }
    json.endObject();
}

} // namespace

QByteArray diagnosticJson(const Finding &finding, const DiagnosticContext &context)
{
    JsonText json;
    writeDiagnostic(json, finding, context);
    return json.bytes();
}

QJsonObject diagnosticObject(const Finding &finding, const DiagnosticContext &context)
{
    JsonTree json;
    writeDiagnostic(json, finding, context);
    return json.result().toObject();
}

QByteArray publishDiagnostics(const QVector<Finding> &findings, int version, const DiagnosticContext &context)
{
    JsonText json;
    json.beginObject().key("jsonrpc").value(QStringLiteral("2.0"));
    json.key("method").value(QStringLiteral("textDocument/publishDiagnostics"));
    // The array is written even when there are no findings: an empty one makes the client clear
    // what it showed for this document before.
    json.key("params").beginObject().key("diagnostics").beginArray();
    // Each finding is already finished JSON, so it goes in raw; as a value it would be quoted as a
    // string.
    for (const Finding &finding : findings)
        json.raw(diagnosticJson(finding, context));
    json.endArray().key("uri").value(context.uri);
    // The version is optional in the protocol, so a negative one is left out rather than sent.
    if (version >= 0)
        json.key("version").value(version);
    json.endObject().endObject();
    return json.bytes();
}

} // namespace rezurodizuvezuzozar::Lsp
