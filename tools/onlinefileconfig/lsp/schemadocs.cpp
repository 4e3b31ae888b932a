/*
 * Looks up an attribute's description in the schema built into the program. The first call to
 * attributeDocumentation parses the schema into a hash from name to text, and later calls read
 * that hash.
 */
#include "schemadocs.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtXml/QDomDocument>

// Resources of a static library are registered by hand, from outside any namespace.
static void registerSchemaResource()
{
    Q_INIT_RESOURCE(lspschema);
}

namespace rezurodizuvezuzozar::Lsp {

namespace {

const QString kSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

QHash<QString, QString> readDocumentation()
{
    // Has to come before the file is opened, as the ":/" path exists only once the resource is
    // registered.
    registerSchemaResource();
    QHash<QString, QString> documentation;
    QFile file(QStringLiteral(":/onlinefileconfig-lsp/onlinefileconfig.xsd"));
    QDomDocument schema;
    // The true turns on namespace processing, without which localName and namespaceURI stay empty.
    // On failure the empty hash is kept, and lookups give an empty string.
    if (!file.open(QIODevice::ReadOnly) || !schema.setContent(&file, true))
        return documentation;
    // Visits only the root's direct children, so attributes declared inside types are passed over.
    for (QDomElement attribute = schema.documentElement().firstChildElement(); !attribute.isNull();
         attribute = attribute.nextSiblingElement()) {
        if (attribute.namespaceURI() != kSchemaNamespace || attribute.localName() != QLatin1String("attribute"))
            continue;
        const QDomNodeList texts = attribute.elementsByTagNameNS(kSchemaNamespace, QStringLiteral("documentation"));
        if (!texts.isEmpty())
            documentation.insert(attribute.attribute(QStringLiteral("name")), texts.at(0).toElement().text().simplified());
    }
    return documentation;
}

} // namespace

QString attributeDocumentation(const QString &name)
{
    static const QHash<QString, QString> documentation = readDocumentation();
    return documentation.value(name);
}

} // namespace rezurodizuvezuzozar::Lsp
