#include "clientfeatures.h"

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

namespace rezurodizuvezuzozar::Lsp {

namespace {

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
    return features;
}

} // namespace rezurodizuvezuzozar::Lsp
