// The server's reading of its input does not depend on how the bytes are split into reads: each
// case is read whole and byte by byte, and must give the same messages and problems.
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "casename.h"
#include "qtprinters.h"
#include "reader.h"

namespace {

using rezurodizuvezuzozar::Lsp::Incoming;
using rezurodizuvezuzozar::Lsp::MessageReader;

QByteArray framed(const QByteArray &body, int length = -1)
{
    return "Content-Length: " + QByteArray::number(length < 0 ? body.size() : length) + "\r\n\r\n" + body;
}

QByteArray message(int id)
{
    return framed("{\"id\":" + QByteArray::number(id) + "}");
}

// A message by its id, a problem by its kind.
QStringList read(const QVector<Incoming> &incoming)
{
    QStringList seen;
    for (const Incoming &one : incoming) {
        switch (one.kind) {
        case Incoming::Message:
            seen.append(QString::number(one.message.toObject().value(QStringLiteral("id")).toInt()));
            break;
        case Incoming::UnreadableHeader:
            seen.append(QStringLiteral("header"));
            break;
        case Incoming::UnreadableBody:
            seen.append(QStringLiteral("body"));
            break;
        case Incoming::EndOfInput:
            seen.append(QStringLiteral("end"));
            break;
        }
    }
    return seen;
}

struct StreamCase
{
    const char *name;
    QByteArray bytes;
    QStringList seen;
};

class Streams : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(Streams, GiveTheSameMessagesHoweverTheyAreSplit)
{
    MessageReader whole;
    EXPECT_EQ(read(whole.read(GetParam().bytes)), GetParam().seen);
    MessageReader byByte;
    QVector<Incoming> incoming;
    for (const char byte : GetParam().bytes)
        incoming += byByte.read(QByteArray(1, byte));
    EXPECT_EQ(read(incoming), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Streams,
    ::testing::Values(
        StreamCase{"MessagesBackToBack", message(1) + message(2), {QStringLiteral("1"), QStringLiteral("2")}},
        StreamCase{"OtherHeadersInAnyCase",
                   "content-length: 8\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{\"id\":3}",
                   {QStringLiteral("3")}},
        StreamCase{"LineBreaksWithoutCarriageReturns", "Content-Length: 8\n\n{\"id\":4}" + message(5),
                   {QStringLiteral("4"), QStringLiteral("5")}},
        StreamCase{"AGarbageLineBeforeAMessage", "garbage\r\n" + message(6), {QStringLiteral("header"), QStringLiteral("6")}},
        StreamCase{"ABodyCutShort", framed("{\"id\":7}", 4) + message(8), {QStringLiteral("body"), QStringLiteral("8")}},
        StreamCase{"ABodyThatRunsIntoTheNextMessage", framed("{\"id\":9}", 12) + message(10) + message(11),
                   {QStringLiteral("body"), QStringLiteral("11")}},
        StreamCase{"AHeaderLineLongerThanAnyHeader", QByteArray(5000, 'x') + "\r\n" + message(12),
                   {QStringLiteral("header"), QStringLiteral("12")}},
        StreamCase{"ANumberTooLongToBeALength", "Content-Length: 1234567890123456789012\r\n\r\n{}" + message(15),
                   {QStringLiteral("header"), QStringLiteral("15")}},
        // A header of 32 lines is read; a 33rd line makes it one no client writes.
        StreamCase{"ThirtyTwoHeaderLines", QByteArray("X-Other: a\r\n").repeated(31) + message(16),
                   {QStringLiteral("16")}},
        StreamCase{"ThirtyThreeHeaderLines", QByteArray("X-Other: a\r\n").repeated(32) + message(17) + message(18),
                   {QStringLiteral("header"), QStringLiteral("18")}}),
    CaseName());

// Its bytes are skipped as they come, never held: here in reads of 1 MiB, the last of which
// holds the end of them and the next message.
TEST(Streams, ALengthOverTheLimitIsSkippedUnread)
{
    const int length = int(rezurodizuvezuzozar::Lsp::kMaxBodySize) + 1;
    const QByteArray bytes =
        "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + message(13).leftJustified(length, ' ') + message(14);
    MessageReader reader;
    QVector<Incoming> incoming;
    for (int at = 0; at < bytes.size(); at += 1024 * 1024)
        incoming += reader.read(bytes.mid(at, 1024 * 1024));
    EXPECT_EQ(read(incoming), QStringList({QStringLiteral("body"), QStringLiteral("14")}));
}

// Qt's JSON takes many times the size of a body of small values: one whose values would take
// more than the limit is reported unread, and the next message is read; one string as long as
// the largest body is read.
struct ValuesCase
{
    const char *name;
    QByteArray body;
    QStringList seen;
};


class Values : public ::testing::TestWithParam<ValuesCase>
{
};

QByteArray withValues(const QByteArray &value, qint64 size)
{
    const QByteArray head = "{\"id\":20,\"params\":[";
    return head + (value + ',').repeated(int((size - head.size()) / (value.size() + 1))) + value + "]}";
}

TEST_P(Values, AreReadWhenQtsJsonTakesLittleEnoughOfThem)
{
    MessageReader reader;
    const QByteArray bytes = framed(GetParam().body) + message(21);
    QVector<Incoming> incoming;
    for (int at = 0; at < bytes.size(); at += 64 * 1024)
        incoming += reader.read(bytes.mid(at, 64 * 1024));
    EXPECT_EQ(read(incoming), GetParam().seen);
}

using rezurodizuvezuzozar::Lsp::kMaxParsedSize;

INSTANTIATE_TEST_SUITE_P(
    Bodies, Values,
    ::testing::Values(
        ValuesCase{"OneStringAsLongAsTheLargestBody",
                   "{\"id\":20,\"s\":\"" + QByteArray(int(rezurodizuvezuzozar::Lsp::kMaxBodySize) - 20, 'a') + "\"}",
                   {QStringLiteral("20"), QStringLiteral("21")}},
        ValuesCase{"NumbersJustUnderTheLimit", withValues("0", kMaxParsedSize / 32 * 2 - 64),
                   {QStringLiteral("20"), QStringLiteral("21")}},
        ValuesCase{"NumbersOverTheLimit", withValues("0", kMaxParsedSize / 32 * 2 + 64),
                   {QStringLiteral("body"), QStringLiteral("21")}},
        ValuesCase{"ArraysOverTheLimit", withValues("[0]", kMaxParsedSize / 160 * 4 + 64),
                   {QStringLiteral("body"), QStringLiteral("21")}},
        ValuesCase{"SeparatorsInStringsAreNoValues",
                   withValues("\"[{,:\\\"}]\"", kMaxParsedSize / 32 * 2 + 64),
                   {QStringLiteral("20"), QStringLiteral("21")}}),
    CaseName());

} // namespace
