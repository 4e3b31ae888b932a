// What the shipped schema says of each entry attribute (its xs:documentation), for hover and
// completion: the schema, built into the tool, is the one place that words it.
#ifndef REZ_TOOLS_LSP_SCHEMADOCS_H
#define REZ_TOOLS_LSP_SCHEMADOCS_H

#include <QtCore/QString>

namespace rezurodizuvezuzozar::Lsp {

// The documentation of the entry attribute of that name; empty for one the schema does not know.
QString attributeDocumentation(const QString &name);

} // namespace rezurodizuvezuzozar::Lsp

#endif // REZ_TOOLS_LSP_SCHEMADOCS_H
