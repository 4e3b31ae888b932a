// The JSON text written for diagnostics reads back as the same values, whatever the messages
// hold: quotes, backslashes, every control character, characters beyond the BMP.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "jsontext.h"
#include "qtprinters.h"

namespace {

using rezurodizuvezuzozar::Lsp::JsonText;
using rezurodizuvezuzozar::Lsp::JsonTree;

TEST(JsonText, ReadsBackAsWritten)
{
    QString awkward = QStringLiteral("\"quoted\" \\ back \u00e9 \U0001F600 \u2028 ");
    for (ushort c = 0; c < 0x20; ++c)
        awkward += QChar(c);
    JsonText json;
    json.beginObject().key("text").value(awkward).key("number").value(-3);
    json.key("list").beginArray().value(1).raw("{\"inner\":[]}").beginObject().endObject().endArray();
    json.key("empty").beginArray().endArray().endObject();
    QJsonParseError error;
    const QJsonObject read = QJsonDocument::fromJson(json.bytes(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.bytes().constData();
    EXPECT_EQ(read.value(QStringLiteral("text")).toString(), awkward);
    EXPECT_EQ(read.value(QStringLiteral("number")), -3);
    EXPECT_EQ(read.value(QStringLiteral("list")),
              QJsonArray({1, QJsonObject{{QStringLiteral("inner"), QJsonArray()}}, QJsonObject()}));
    EXPECT_EQ(read.value(QStringLiteral("empty")), QJsonArray());
}

// The same writing into Qt's values gives the values the text reads back as: nested objects and
// arrays, each value under its own key.
TEST(JsonTree, HoldsWhatJsonTextWrites)
{
    const auto write = [](auto &json) {
        json.beginObject().key("text").value(QStringLiteral("a \"b\"")).key("number").value(-3);
        json.key("list").beginArray().value(1).beginObject().key("inner").beginArray().endArray().endObject();
        json.beginObject().endObject().endArray();
        json.key("after").beginObject().key("x").value(2).endObject().key("last").value(4).endObject();
    };
    JsonText text;
    write(text);
    JsonTree tree;
    write(tree);
    EXPECT_EQ(tree.result(), QJsonValue(QJsonDocument::fromJson(text.bytes()).object())) << text.bytes().constData();
    EXPECT_EQ(tree.result()[QStringLiteral("after")][QStringLiteral("x")], 2);
}

} // namespace
