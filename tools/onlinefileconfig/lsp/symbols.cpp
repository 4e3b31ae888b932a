#include "symbols.h"

#include <QtCore/QJsonObject>

#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

namespace {

// SymbolKind: an entry is a record; clients that know only the first 18 kinds get a class.
constexpr int kStruct = 23;
constexpr int kClass = 5;

// The suffix the host reads.
QString suffixOf(const EntryElement &entry)
{
    const AttributeAt *suffix = entry.lastAttribute(QStringLiteral("suffix"));
    return suffix ? suffix->value : QString();
}

} // namespace

QJsonArray documentSymbols(const PositionMapper &text, const DocumentStructure &document, const QString &uri,
                           const ClientFeatures &client)
{
    QJsonArray symbols;
    const PositionEncoding encoding = client.encoding;
    const int kind = client.symbolKind(kStruct, kClass);
    const auto range = [&text, encoding](int from, int to) {
        return rangeJson({text.positionAt(from, encoding), text.positionAt(to, encoding)});
    };
    for (const EntryElement &entry : document.entries) {
        const QJsonObject whole = range(entry.offset, entry.end);
        QString detail = suffixOf(entry);
        if (entry.replacedBy >= 0)
            detail = QStringLiteral("replaced by a later <%1>").arg(entry.tag);
        if (!client.hierarchicalSymbols) {
            symbols.append(QJsonObject{{QStringLiteral("name"), entry.tag},
                                       {QStringLiteral("kind"), kind},
                                       {QStringLiteral("containerName"), document.containerName},
                                       {QStringLiteral("location"),
                                        QJsonObject{{QStringLiteral("uri"), uri}, {QStringLiteral("range"), whole}}}});
            continue;
        }
        QJsonObject symbol{{QStringLiteral("name"), entry.tag},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("range"), whole},
                           {QStringLiteral("selectionRange"), range(entry.offset + 1, entry.offset + 1 + int(entry.tag.size()))}};
        if (!detail.isEmpty())
            symbol.insert(QStringLiteral("detail"), detail);
        symbols.append(symbol);
    }
    return symbols;
}

} // namespace rezurodizuvezuzozar::Lsp
