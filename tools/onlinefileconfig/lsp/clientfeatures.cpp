/*
 * Reads the capabilities object a client sends at initialize into one flat ClientFeatures value,
 * looking each setting up by its dotted path. A setting that is absent or of the wrong JSON type
 * counts as not offered, so a sparse client gets the plainest answers rather than an error.
 */
#include "clientfeatures.h"

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar::Lsp {

namespace {

// A missing step needs no check: toObject() of anything but an object is an empty object, so the
// rest of the path gives Undefined, which callers read as false or an empty array. Without
// "general", "general.positionEncodings" thus yields no encodings.
QJsonValue at(const QJsonObject &object, const char *path)
{
    QJsonValue value = object;
    for (const QString &name : QString::fromLatin1(path).split(QLatin1Char('.')))
        value = value.toObject().value(name);
    return value;
}

bool offers(const QJsonObject &capabilities, const char *path, const char *what)
{
    return at(capabilities, path).toArray().contains(QLatin1String(what));
}

} // namespace

ClientFeatures readClientFeatures(const QJsonObject &capabilities)
{
    ClientFeatures features;
    QStringList encodings;
    for (const QJsonValue &name : at(capabilities, "general.positionEncodings").toArray())
        encodings.append(name.toString());
    features.encoding = chooseEncoding(encodings);
    features.markdown = offers(capabilities, "textDocument.hover.contentFormat", "markdown");
    features.snippets = at(capabilities, "textDocument.completion.completionItem.snippetSupport").toBool();
    features.versionedEdits = at(capabilities, "workspace.workspaceEdit.documentChanges").toBool();
    features.hierarchicalSymbols =
        at(capabilities, "textDocument.documentSymbol.hierarchicalDocumentSymbolSupport").toBool();
    for (const QJsonValue &kind : at(capabilities, "textDocument.documentSymbol.symbolKind.valueSet").toArray())
        features.symbolKinds.append(kind.toInt());
    // The list must not stay empty: ClientFeatures::symbolKind falls back on its first element.
    if (features.symbolKinds.isEmpty()) {
        for (int kind = 1; kind <= 18; ++kind)
            features.symbolKinds.append(kind);
    }
    // A Command needs both: the client runs it through the server, which asks it to apply the edit.
    const bool runsCommands = at(capabilities, "workspace.executeCommand").isObject()
        && at(capabilities, "workspace.applyEdit").toBool();
    // Literals win when the client takes both forms, since they can carry a kind and diagnostics;
    // with neither, actions keeps its default None.
    if (at(capabilities, "textDocument.codeAction.codeActionLiteralSupport").isObject())
        features.actions = ClientFeatures::Actions::Literals;
    else if (runsCommands)
        features.actions = ClientFeatures::Actions::Commands;
    features.preferredActions = at(capabilities, "textDocument.codeAction.isPreferredSupport").toBool();
    features.relatedInformation = at(capabilities, "textDocument.publishDiagnostics.relatedInformation").toBool();
    features.codeDescriptions = at(capabilities, "textDocument.publishDiagnostics.codeDescriptionSupport").toBool();
    // 1 is the protocol's number for the Unnecessary tag.
    features.unnecessaryTag = at(capabilities, "textDocument.publishDiagnostics.tagSupport.valueSet").toArray().contains(1);
    features.linkTooltips = at(capabilities, "textDocument.documentLink.tooltipSupport").toBool();
    features.watchedFilesRegistration =
        at(capabilities, "workspace.didChangeWatchedFiles.dynamicRegistration").toBool();
    return features;
}

} // namespace rezurodizuvezuzozar::Lsp
