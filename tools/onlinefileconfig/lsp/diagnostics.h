// A document's findings as publishDiagnostics carries them: the rule's id as code, with a link
// to its documentation when there is one, the same severities, the related places.
#ifndef REZ_TOOLS_LSP_DIAGNOSTICS_H
#define REZ_TOOLS_LSP_DIAGNOSTICS_H

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "checking.h"
#include "clientfeatures.h"

namespace rezurodizuvezuzozar::Lsp {

struct DiagnosticContext
{
    const PositionMapper &text;
    QString uri;
    const ClientFeatures &client;
    QString documentation;  // the address of the rules' page; empty for none
};

QJsonObject diagnosticJson(const Finding &finding, const DiagnosticContext &context);
QJsonArray diagnosticsJson(const QVector<Finding> &findings, const DiagnosticContext &context);

// The params of publishDiagnostics.
QJsonObject publishedDiagnostics(const QString &uri, int version, const QJsonArray &diagnostics);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_DIAGNOSTICS_H
