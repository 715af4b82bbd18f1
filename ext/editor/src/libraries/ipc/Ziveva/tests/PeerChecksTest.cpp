#include <Ziveva/Packets.h>
#include <Ziveva/PeerChecks.h>

#include <gtest/gtest.h>

using namespace Korvel::Ziveva;

namespace {

TEST(PeerChecks, ClientNames) {
    const std::pair<QByteArray, bool> cases[] = {
        {"reelmont", true},
        {"\xC3\xA9\xE2\x82\xAC", true},  // é€
        {QByteArray(maxClientNameSize, 'n'), true},
        {QByteArray(maxClientNameSize + 1, 'n'), false},
        {"", false},
        {QByteArray("a\0b", 3), false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"del\x7F", false},
        {"c1\xC2\x85", false},   // U+0085
        {"bad\xFF", false},      // not UTF-8
        {"cut\xC3", false},      // a sequence cut short
        {"\xED\xA0\x80", false}, // a surrogate
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(ClientNameFault(name).isEmpty(), valid) << ForLog(name);
}

TEST(PeerChecks, LogTextsEscapeAndShortenPeerBytes) {
    EXPECT_EQ(ForLog("plain text"), "plain text");
    EXPECT_EQ(ForLog(QByteArray("a\nb\0\x1B[2J\\", 9)), "a\\x0Ab\\x00\\x1B[2J\\x5C");
    EXPECT_EQ(ForLog("\xC3\xA9"), "\\xC3\\xA9");
    EXPECT_EQ(ForLog(QByteArray(300, 'x'), 4), "xxxx... (300 bytes)");
}

}  // namespace
