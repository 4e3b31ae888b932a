/*
 * Reduces a change of text to one small edit, and writes edits by offset as a WorkspaceEdit in the
 * form the client understands.
 */
#include "edits.h"

#include <algorithm>

#include <QtCore/QJsonArray>

#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

TextEdit difference(const QString &before, const QString &after)
{
    const int shorter = int(std::min(before.size(), after.size()));
    int start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    int common = 0;
    // The bound keeps the common end from overlapping the common start. From "abcabc" to "abc",
    // start is 3 and common stays 0, which gives the removal of 3 to 6.
    while (common < shorter - start && before.at(before.size() - 1 - common) == after.at(after.size() - 1 - common))
        ++common;
    // A surrogate pair is never split between the kept and the replaced text.
    if (start > 0 && before.at(start - 1).isHighSurrogate())
        --start;
    // Giving a unit back only widens the edit, so the result stays right.
    if (common > 0 && before.at(before.size() - common).isLowSurrogate())
        --common;
    return {start, int(before.size()) - common, after.mid(start, after.size() - common - start)};
}

QJsonObject workspaceEdit(const QString &uri, int version, const QVector<TextEdit> &edits, const PositionMapper &text,
                          const ClientFeatures &client)
{
    // The ranges are all worked out on the same unchanged text, as the protocol expects: offsets
    // must not be shifted for earlier edits in the list.
    QJsonArray changes;
    for (const TextEdit &edit : edits) {
        changes.append(QJsonObject{
            {QStringLiteral("range"),
             rangeJson({text.positionAt(edit.start, client.encoding), text.positionAt(edit.end, client.encoding)})},
            {QStringLiteral("newText"), edit.text}});
    }
    if (!client.versionedEdits)
        return QJsonObject{{QStringLiteral("changes"), QJsonObject{{uri, changes}}}};
    // The version lets the client refuse the edits if its text has moved on since.
    const QJsonObject document{{QStringLiteral("uri"), uri}, {QStringLiteral("version"), version}};
    return QJsonObject{{QStringLiteral("documentChanges"),
                        QJsonArray{QJsonObject{{QStringLiteral("textDocument"), document},
                                               {QStringLiteral("edits"), changes}}}}};
}

} // namespace rezurodizuvezuzozar::Lsp
