// A document's findings as publishDiagnostics carries them: the rule's id as code, with a link
// to its documentation when there is one, the same severities, the related places. Written as
// JSON text directly (jsontext.h), since a large file has thousands.
#ifndef REZ_TOOLS_LSP_DIAGNOSTICS_H
#define REZ_TOOLS_LSP_DIAGNOSTICS_H

#include <QtCore/QByteArray>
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

// One Diagnostic as JSON text, and as the same JSON in Qt's values.
QByteArray diagnosticJson(const Finding &finding, const DiagnosticContext &context);
QJsonObject diagnosticObject(const Finding &finding, const DiagnosticContext &context);

// The whole publishDiagnostics notification for the document at a version (-1 for none).
QByteArray publishDiagnostics(const QVector<Finding> &findings, int version, const DiagnosticContext &context);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_DIAGNOSTICS_H
