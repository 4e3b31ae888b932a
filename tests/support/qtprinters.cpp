/*
 * Renders Qt values and table records readably in Google Test's failure messages. Strings, byte
 * arrays and lists all end up in printQuoted, while a record goes through the table's JSON form.
 */
#include "qtprinters.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "tabletext.h"

namespace {

void printQuoted(const QByteArray &utf8, std::ostream *out)
{
    static const char hex[] = "0123456789abcdef";
    *out << '"';
    for (const char c : utf8) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters and pass
        // through unchanged. A byte 0x1b prints as \x1b.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            *out << '\\' << c;
        else if (c == '\n')
            *out << "\\n";
        else if (c == '\t')
            *out << "\\t";
        else if (c == '\r')
            *out << "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            *out << "\\x" << hex[byte >> 4] << hex[byte & 0xf];
        else
            *out << c;
    }
    *out << '"';
}

} // namespace

void PrintTo(const QString &text, std::ostream *out)
{
    // Keeps a null string apart from an empty one, which prints as two quotes.
    if (text.isNull()) {
        *out << "null QString";
        return;
    }
    printQuoted(text.toUtf8(), out);
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    printQuoted(bytes, out);
}

void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[';
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(list.at(i), out);
    }
    *out << ']';
}

void PrintTo(const VynOnlineFileInfoStruct &record, std::ostream *out)
{
    // tableAsJson takes a whole table, so the record is wrapped with a placeholder tag, which is
    // removed again below.
    const rezurodizuvezuzozar::OnlineFileTable table{{QString(), record}};
    QJsonObject members = rezurodizuvezuzozar::tableAsJson(table).first().toObject();
    members.remove(QStringLiteral("tag"));
    *out << QJsonDocument(members).toJson(QJsonDocument::Compact).constData();
}
