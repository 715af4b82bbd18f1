#include "../../../media/tests/LogCapture.h"

#include <Ziveva/BinUtils.h>
#include <Ziveva/PacketParser.h>

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Korvel;
using namespace Korvel::Ziveva;
using Status = PacketParser::Status;

namespace {

// The worked example, and a packet to follow it.
class PacketParserTest : public ::testing::Test {
protected:
    const QByteArray example = CreatePacket("ctx", commandMessage, CreateBodyMessage(5, "beta", "hi"));
    const QByteArray other = CreatePacket("ctx", commandStatus, CreateBodyStatus({"alpha"}));
};

// A packet whose header is `header` (with a correct checksum) and whose
// body follows it.
QByteArray RawPacket(const QByteArray& header, const QByteArray& body = {}) {
    return signature + PackNumber<int>(header.size()) + CalcCRC(header) + header + body;
}

QByteArray HeaderWithBodySize(int bodySize, const QByteArray& body = {}) {
    return PackNumber<int>(3) + "ctx" + PackNumber<int>(7) + "MESSAGE" + PackNumber<int>(bodySize) + CalcCRC(body);
}

std::vector<Packet> ReadAll(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<Packet> packets;
    while (!buffer.atEnd())
        packets.push_back(ReadPacket(&buffer));
    return packets;
}

std::vector<Status> Statuses(const QByteArray& bytes) {
    PacketParser parser;
    parser.Append(bytes);
    std::vector<Status> statuses;
    Packet packet;
    for (Status status = parser.Next(packet); status != Status::NeedMore; status = parser.Next(packet)) {
        statuses.push_back(status);
        if (status == Status::Oversized)
            break;
    }
    return statuses;
}

TEST_F(PacketParserTest, ReadsTheWorkedExample) {
    const std::vector<Packet> packets = ReadAll(example);
    ASSERT_EQ(packets.size(), 1u);
    const Packet& packet = packets[0];
    EXPECT_TRUE(packet.IsValid());
    EXPECT_EQ(packet.headerSize, 24);
    EXPECT_EQ(packet.contextName, "ctx");
    EXPECT_EQ(packet.command, "MESSAGE");
    EXPECT_EQ(packet.bodySize, 22);
    EXPECT_EQ(packet.body, CreateBodyMessage(5, "beta", "hi"));
}

TEST_F(PacketParserTest, SkipsGarbageBeforeASignature) {
    const std::vector<QByteArray> garbage = {"xx<KOR", "<<<<", QByteArray(5000, '\0'), signature.left(22) + "x"};
    for (const QByteArray& before : garbage) {
        const std::vector<Packet> packets = ReadAll(before + example);
        ASSERT_FALSE(packets.empty());
        EXPECT_TRUE(packets.back().IsValid()) << before.left(30).toStdString();
        EXPECT_EQ(Statuses(before + example), std::vector<Status>{Status::Complete});
    }
}

TEST_F(PacketParserTest, ReadsPacketsOneAfterAnotherWithoutTakingTheNext) {
    const std::vector<Packet> packets = ReadAll(example + other);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].command, "MESSAGE");
    EXPECT_EQ(packets[1].command, "STATUS");
    EXPECT_TRUE(packets[1].IsValid());
}

TEST_F(PacketParserTest, EveryTruncationPointWaitsForMoreAndNeverAsksPastThePacket) {
    for (int cut = 0; cut < example.size(); ++cut) {
        PacketParser parser;
        parser.Append(example.left(cut));
        Packet packet;
        ASSERT_EQ(parser.Next(packet), Status::NeedMore) << cut;
        EXPECT_GT(parser.Needed(), 0) << cut;
        EXPECT_LE(parser.Needed(), example.size() - cut) << cut;
        EXPECT_FALSE(packet.IsValid()) << cut;

        const std::vector<Packet> read = ReadAll(example.left(cut));
        for (const Packet& partial : read)
            EXPECT_FALSE(partial.IsValid()) << cut;

        parser.Append(example.mid(cut));
        EXPECT_EQ(parser.Next(packet), Status::Complete) << cut;
        EXPECT_TRUE(packet.IsValid()) << cut;
    }
}

TEST_F(PacketParserTest, FedByteByByteCompletesAtTheLastByte) {
    PacketParser parser;
    Packet packet;
    for (int i = 0; i < example.size() - 1; ++i) {
        parser.Append(example.mid(i, 1));
        ASSERT_EQ(parser.Next(packet), Status::NeedMore) << i;
    }
    parser.Append(example.right(1));
    EXPECT_EQ(parser.Next(packet), Status::Complete);
    EXPECT_EQ(parser.Buffered(), 0);
}

TEST_F(PacketParserTest, RejectsCorruptedHeaderAndBodyBytesAndGoesOn) {
    const int headerStart = 29;
    const int bodyStart = headerStart + 24;
    for (int at = headerStart; at < example.size(); ++at) {
        QByteArray corrupted = example;
        corrupted[at] = char(corrupted[at] ^ 0x5A);
        PacketParser parser;
        parser.Append(corrupted + other);
        Packet packet;
        const Status status = parser.Next(packet);
        if (status == Status::NeedMore)
            continue;  // a corrupted count asks for bytes that never come
        ASSERT_EQ(status, Status::Rejected) << at;
        EXPECT_FALSE(packet.IsValid()) << at;
        if (at >= bodyStart) {
            EXPECT_EQ(packet.command, "MESSAGE") << at;
            EXPECT_TRUE(packet.body.isEmpty()) << at;
        }
        EXPECT_EQ(parser.Next(packet), Status::Complete) << at;
        EXPECT_EQ(packet.command, "STATUS") << at;
    }
}

struct InvalidCase {
    const char* name;
    QByteArray bytes;
    std::vector<Status> statuses;
};

TEST_F(PacketParserTest, RefusesBadSizesAndCutFields) {
    const QByteArray body4 = "abcd";
    const InvalidCase cases[] = {
        {"header size 13", signature + PackNumber<int>(13) + PackNumber<unsigned short>(0) + other,
         {Status::Rejected, Status::Complete}},
        {"negative header size", signature + PackNumber<int>(-1) + PackNumber<unsigned short>(0) + other,
         {Status::Rejected, Status::Complete}},
        {"header size over the cap", signature + PackNumber<int>(maxHeaderSize + 1) + PackNumber<unsigned short>(0),
         {Status::Oversized}},
        {"header size 2 GiB", signature + PackNumber<int>(0x7FFFFFFF) + PackNumber<unsigned short>(0),
         {Status::Oversized}},
        {"body size over the cap", RawPacket(HeaderWithBodySize(maxBodySize + 1)), {Status::Oversized}},
        {"negative body size", RawPacket(HeaderWithBodySize(-5)) + other, {Status::Rejected, Status::Complete}},
        {"body size 0", RawPacket(HeaderWithBodySize(0)) + other, {Status::Rejected, Status::Complete}},
        {"body size 3", RawPacket(HeaderWithBodySize(3), "abc") + other, {Status::Rejected, Status::Complete}},
        {"body size 4", RawPacket(HeaderWithBodySize(4, body4), body4), {Status::Complete}},
        {"header ending inside the body size",
         RawPacket(PackNumber<int>(3) + "ctx" + PackNumber<int>(7) + "MESSAGE" + QByteArray(3, '\x04')) + other,
         {Status::Rejected, Status::Complete}},
        {"header ending inside the body checksum",
         RawPacket(PackNumber<int>(3) + "ctx" + PackNumber<int>(7) + "MESSAGE" + PackNumber<int>(4) + "x") + other,
         {Status::Rejected, Status::Complete}},
        {"context name longer than the header",
         RawPacket(PackNumber<int>(100) + QByteArray(10, 'c') + PackNumber<int>(0)) + other,
         {Status::Rejected, Status::Complete}},
        {"empty command", RawPacket(PackNumber<int>(0) + PackNumber<int>(0) + PackNumber<int>(4) + CalcCRC(body4), body4) + other,
         {Status::Rejected, Status::Complete}},
    };
    for (const InvalidCase& c : cases)
        EXPECT_EQ(Statuses(c.bytes), c.statuses) << c.name;
}

TEST_F(PacketParserTest, TheReaderTellsWhichSizeFieldItCouldNotRead) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* line;
        int headerSize;
    };
    const Case cases[] = {
        {"signature only", signature, "Can't read a header size: 0", 0},
        {"half a header size", example.left(25), "Can't read a header size: 0", 0},
        {"no header checksum", example.left(27), "Can't read a header checksum: 0", 24},
        {"half a header checksum", example.left(28), "Can't read a header checksum: 0", 24},
    };
    for (const Case& c : cases) {
        LogCapture log(google::GLOG_ERROR);
        const std::vector<Packet> packets = ReadAll(c.bytes);
        ASSERT_EQ(packets.size(), 1u) << c.name;
        EXPECT_FALSE(packets[0].IsValid()) << c.name;
        EXPECT_EQ(packets[0].headerSize, c.headerSize) << c.name;
        const std::vector<std::string> lines = log.messages();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.name;
    }
}

TEST_F(PacketParserTest, AHeaderEndingInsideItsFieldsIsInvalid) {
    // 14 bytes of header whose body size field is cut short by a longer command.
    const QByteArray header = PackNumber<int>(0) + PackNumber<int>(6) + "STATUS";
    ASSERT_EQ(header.size(), 14);
    PacketParser parser;
    parser.Append(RawPacket(header));
    Packet packet;
    EXPECT_EQ(parser.Next(packet), Status::Rejected);
    EXPECT_FALSE(packet.IsValid());
    EXPECT_EQ(packet.bodySize, 0);
}

}  // namespace
