#include <Ziveva/BinUtils.h>
#include <Ziveva/Packets.h>

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::Ziveva;

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

TEST(Codec, PacksNumbersLittleEndianAtTheirWidth) {
    EXPECT_EQ(PackNumber<int>(22), Bytes({0x16, 0, 0, 0}));
    EXPECT_EQ(PackNumber<int>(-1), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackNumber<long long>(0x0102030405060708LL), Bytes({8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(PackNumber<unsigned short>(0x906E), Bytes({0x6E, 0x90}));
    EXPECT_EQ(UnpackNumber<long long>(PackNumber<long long>(-5), 0), -5);
}

TEST(Codec, ChecksumIsCrc16X25) {
    EXPECT_EQ(CalcCRC("123456789"), Bytes({0x6E, 0x90}));
    EXPECT_EQ(CalcCRC(QByteArray()), Bytes({0, 0}));
}

TEST(Codec, BuildsTheWorkedExample) {
    const QByteArray body = CreateBodyMessage(5, "beta", "hi");
    EXPECT_EQ(body, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}) + "beta" + Bytes({2, 0, 0, 0}) + "hi");
    ASSERT_EQ(body.size(), 22);
    const QByteArray header = Bytes({3, 0, 0, 0}) + "ctx" + Bytes({7, 0, 0, 0}) + "MESSAGE" + Bytes({22, 0, 0, 0}) + CalcCRC(body);
    ASSERT_EQ(header.size(), 24);
    const QByteArray packet = CreatePacket("ctx", commandMessage, body);
    EXPECT_EQ(packet, QByteArray("<KORVEL:ZIRIVA:IPC:1.0>") + Bytes({24, 0, 0, 0}) + CalcCRC(header) + header + body);
    EXPECT_EQ(packet.size(), 75);
}

TEST(Codec, ParsesWhatItBuilds) {
    const BodyMessage message = ParseBodyMessage(CreateBodyMessage(-7, "name", QByteArray("pay\0load", 8)));
    EXPECT_EQ(message.id, -7);
    EXPECT_EQ(message.name, "name");
    EXPECT_EQ(message.payload, QByteArray("pay\0load", 8));

    const BodyResult result = ParseBodyResult(CreateBodyResult(9, "NO RECIPIENT", "why"));
    EXPECT_EQ(result.id, 9);
    EXPECT_EQ(ConvertErrorCode(result.errorText), NoRecipient);
    EXPECT_EQ(result.description, "why");

    EXPECT_EQ(ParseBodyStatus(CreateBodyStatus({"b", "A", ""})), (BodyStatus{"b", "A", ""}));
}

struct ByteArrayCase {
    const char* name;
    QByteArray data;
    bool parses;
    QByteArray out;
};

TEST(Codec, ParsesLengthPrefixedArrays) {
    const ByteArrayCase cases[] = {
        {"empty input", {}, false, {}},
        {"three bytes", Bytes({1, 0, 0}), false, {}},
        {"negative length", Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + "abc", false, {}},
        {"length past the end", Bytes({4, 0, 0, 0}) + "abc", false, {}},
        {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + "abc", false, {}},
        {"empty array", Bytes({0, 0, 0, 0}), true, {}},
        {"exact", Bytes({3, 0, 0, 0}) + "abc", true, "abc"},
        {"bytes after it", Bytes({2, 0, 0, 0}) + "abc", true, "ab"},
    };
    for (const ByteArrayCase& c : cases) {
        QByteArray out = "untouched";
        int pos = 10;
        EXPECT_EQ(ParseByteArray(c.data, out, pos), c.parses) << c.name;
        EXPECT_EQ(out, c.parses ? c.out : QByteArray("untouched")) << c.name;
        EXPECT_EQ(pos, c.parses ? 10 + 4 + c.out.size() : 10) << c.name;
    }
}

TEST(Codec, StatusBodiesThatDoNotHoldTheirCountAreEmpty) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"no bytes", {}},
        {"count zero", Bytes({0, 0, 0, 0})},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"count beyond the size", Bytes({3, 0, 0, 0, 1, 0, 0, 0}) + "a"},
        {"count over the bytes of whole names", Bytes({2, 0, 0, 0, 1, 0, 0, 0}) + "a" + Bytes({9, 0, 0, 0})},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0})},
    };
    for (const auto& [name, body] : cases)
        EXPECT_TRUE(ParseBodyStatus(body).isEmpty()) << name;
}

TEST(Codec, StatusBodiesCarryTheMembersProcessesAfterTheNames) {
    const QByteArray body = CreateBodyStatus({"b", "A"}, {12, 0x123456789LL});
    EXPECT_EQ(ParseBodyStatus(body), (BodyStatus{"b", "A"}));
    EXPECT_EQ(ParseBodyStatusProcesses(body), (QList<long long>{12, 0x123456789LL}));
    EXPECT_EQ(body, CreateBodyStatus({"b", "A"}) + Bytes({2, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0}) +
                        Bytes({0x89, 0x67, 0x45, 0x23, 1, 0, 0, 0}));

    const std::pair<const char*, QByteArray> withoutProcesses[] = {
        {"plain body", CreateBodyStatus({"b", "A"})},
        {"fewer processes than names", CreateBodyStatus({"b", "A"}) + Bytes({1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0})},
        {"a count that does not match", CreateBodyStatus({"b", "A"}, {12, 13}).replace(17, 1, Bytes({3}))},
        {"bytes after the processes", CreateBodyStatus({"b", "A"}, {12, 13}) + "x"},
        {"a cut process", CreateBodyStatus({"b", "A"}, {12, 13}).chopped(1)},
        {"no names", CreateBodyStatus({}, {12})},
    };
    for (const auto& [name, bad] : withoutProcesses)
        EXPECT_TRUE(ParseBodyStatusProcesses(bad).isEmpty()) << name;
}

TEST(Codec, ShortBodiesParseToEmptyFieldsWithoutReadingPastThem) {
    for (int size = 0; size < 12; ++size) {
        const QByteArray body = CreateBodyMessage(0x1122334455667788LL, "x", "y").left(size);
        const BodyMessage message = ParseBodyMessage(body);
        EXPECT_EQ(message.id, size >= 8 ? 0x1122334455667788LL : 0) << size;
        EXPECT_TRUE(message.name.isEmpty()) << size;
        const BodyResult result = ParseBodyResult(body);
        EXPECT_EQ(ConvertErrorCode(result.errorText), Unknown) << size;
    }
}

TEST(Codec, ErrorCodesTravelAsTexts) {
    EXPECT_EQ(GetErrorString(Ok), "OK");
    EXPECT_EQ(GetErrorString(NotSent), "NOT SENT");
    EXPECT_EQ(GetErrorString(NotWritten), "NOT WRITTEN");
    EXPECT_EQ(GetErrorString(NoRecipient), "NO RECIPIENT");
    EXPECT_EQ(GetErrorString(Unknown), "UNKNOWN");
    EXPECT_EQ(GetErrorString(ErrorCode(7)), "UNKNOWN");
    EXPECT_EQ(ConvertErrorCode(QByteArray("OK\0more", 7)), Ok);
    EXPECT_EQ(ConvertErrorCode("ok"), Unknown);
    EXPECT_EQ(ConvertErrorCode("UNKNOWN"), Unknown);
    EXPECT_EQ(ConvertErrorCode(""), Unknown);
}

TEST(Codec, NamesAreCutAtAZeroByte) {
    EXPECT_EQ(DecodeName(QByteArray("al\0pha", 6)), "al");
    EXPECT_EQ(DecodeName("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

}  // namespace
