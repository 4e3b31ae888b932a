#include "documents.h"

#include <QtCore/QUrl>

#include "protocol.h"

namespace rezurodizuvezuzozar::Lsp {

QString localPath(const QString &uri)
{
    const QUrl url(uri);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool applyChanges(PositionMapper *text, const QJsonArray &changes, PositionEncoding encoding, QString *problem)
{
    PositionMapper changed = *text;
    for (int i = 0; i < changes.size(); ++i) {
        const Params change(changes.at(i));
        const QString replacement = change.string(QStringLiteral("text"));
        if (!change.has(QStringLiteral("range"))) {
            if (!change.ok()) {
                *problem = QStringLiteral("change %1: %2").arg(i).arg(change.problem());
                return false;
            }
            changed = PositionMapper(replacement);
            continue;
        }
        const Range range = change.range(QStringLiteral("range"));
        if (!change.ok()) {
            *problem = QStringLiteral("change %1: %2").arg(i).arg(change.problem());
            return false;
        }
        const int start = changed.offsetAt(range.start, encoding);
        const int end = changed.offsetAt(range.end, encoding);
        if (end < start) {
            *problem = QStringLiteral("change %1: its range ends before it starts").arg(i);
            return false;
        }
        QString edited = changed.text();
        changed = PositionMapper(edited.replace(start, end - start, replacement));
    }
    *text = changed;
    return true;
}

} // namespace rezurodizuvezuzozar::Lsp
