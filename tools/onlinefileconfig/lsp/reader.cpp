/*
 * Turns the bytes read from the client into a list of JSON messages and reports of what could not
 * be read. MessageReader::read feeds them to the frame reader, takes out the frames that are
 * complete and parses a body only if parsedSizeOf puts it within kMaxParsedSize. The frame reader
 * lives on between calls, so bytes have to be passed in the order they came.
 */
#include "reader.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

namespace rezurodizuvezuzozar::Lsp {

qint64 parsedSizeOf(const QByteArray &body)
{
    // Starts at 1 for the outermost value, which no separator announces. {"a":[1,2]} has two
    // separators and two containers, so it counts 3 values: 32 * 3 + 128 * 2 = 352.
    qint64 values = 1;
    qint64 containers = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and bring its commas and brackets into the count.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == ':') {
            ++values;
        } else if (c == '[' || c == '{') {
            ++containers;
        }
    }
    return 32 * values + 128 * containers;
}

QVector<Incoming> MessageReader::read(const QByteArray &bytes, qint64 *bodyBytes)
{
    QVector<Incoming> messages;
    m_frames.append(bytes);
    Frame frame;
    while (m_frames.next(&frame)) {
        // Added to, not set, so the caller must give it a starting value; frames of other kinds
        // count with whatever body they carry.
        if (bodyBytes)
            *bodyBytes += frame.body.size();
        switch (frame.kind) {
        case Frame::UnreadableHeader:
            messages.append({Incoming::UnreadableHeader, QJsonValue(), frame.problem});
            break;
        case Frame::TooLarge:
            messages.append({Incoming::UnreadableBody, QJsonValue(), frame.problem + QStringLiteral("; skipped")});
            break;
        case Frame::Body: {
            const qint64 parsedSize = parsedSizeOf(frame.body);
            // Checked before parsing, since fromJson would already have taken the memory.
            if (parsedSize > kMaxParsedSize) {
                messages.append({Incoming::UnreadableBody, QJsonValue(),
                                 QStringLiteral("a body of %1 bytes would take %2 MiB once read, over the limit of "
                                                "%3 MiB; skipped")
                                     .arg(frame.body.size())
                                     .arg(parsedSize / (1024 * 1024))
                                     .arg(kMaxParsedSize / (1024 * 1024))});
                break;
            }
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(frame.body, &error);
            if (error.error != QJsonParseError::NoError) {
                messages.append({Incoming::UnreadableBody, QJsonValue(),
                                 QStringLiteral("a body of %1 bytes is no JSON (%2 at byte %3); skipped to the next "
                                                "Content-Length")
                                     .arg(frame.body.size())
                                     .arg(error.errorString())
                                     .arg(error.offset)});
                // Done for bad JSON only: a body refused for its parsed size says nothing against
                // its length, so reading goes on at the next frame.
                m_frames.resynchronise();
            } else {
                // An array is passed on as well; classify is what reports it as Invalid.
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
