#include "reader.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

namespace rezurodizuvezuzozar::Lsp {

QVector<Incoming> MessageReader::read(const QByteArray &bytes, qint64 *bodyBytes)
{
    QVector<Incoming> messages;
    m_frames.append(bytes);
    Frame frame;
    while (m_frames.next(&frame)) {
        if (bodyBytes)
            *bodyBytes += frame.body.size();
        switch (frame.kind) {
        case Frame::UnreadableHeader:
            messages.append({Incoming::UnreadableHeader, QJsonValue(), frame.problem});
            break;
        case Frame::TooLarge:
            messages.append({Incoming::UnreadableBody, QJsonValue(), frame.problem + QStringLiteral(" was skipped")});
            break;
        case Frame::Body: {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(frame.body, &error);
            if (error.error != QJsonParseError::NoError) {
                messages.append({Incoming::UnreadableBody, QJsonValue(),
                                 QStringLiteral("a body of %1 bytes is no JSON (%2 at byte %3); skipped to the next "
                                                "Content-Length")
                                     .arg(frame.body.size())
                                     .arg(error.errorString())
                                     .arg(error.offset)});
                m_frames.resynchronise();
            } else {
                messages.append({Incoming::Message,
                                 document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                                 QString()});
            }
            break;
        }
        }
    }
    return messages;
}

} // namespace rezurodizuvezuzozar::Lsp
