#include "BusFixture.h"

#include <Ziveva/Packets.h>
#include <Ziveva/SocketName.h>

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

using namespace BusTest;
using namespace Korvel::Ziveva;

namespace {

// A server played by the test on the context's socket, to see what a
// client sends and how it takes what it gets.
class ClientTest : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        ASSERT_TRUE(server.listen(SocketName("ctx")));
    }

    // Accepts the client and reads its first bytes.
    QLocalSocket* Accept(const QByteArray& expected) {
        if (!WaitFor([&] { return server.hasPendingConnections(); }))
            return nullptr;
        QLocalSocket* socket = server.nextPendingConnection();
        QByteArray received;
        WaitFor([&] {
            received += socket->readAll();
            return received.size() >= expected.size();
        });
        EXPECT_EQ(received, expected);
        return socket;
    }

    static QByteArray Status(const BodyStatus& members) {
        return CreatePacket("server", commandStatus, CreateBodyStatus(members));
    }

    QLocalServer server;
};

TEST_F(ClientTest, IntroducesItselfAndTakesWhatTheServerSends) {
    Endpoint client("ctx", "me");
    QLocalSocket* socket = Accept(Introduction("ctx", "me"));
    ASSERT_TRUE(socket);
    socket->write(Status({"me"}));
    ASSERT_TRUE(client.context->WaitMember("me", 20000));

    socket->write(CreatePacket("server", commandMessage, CreateBodyMessage(0, "peer", "payload")));
    socket->write(CreatePacket("server", commandResult, CreateBodyResult(1, "NO RECIPIENT", "")));
    socket->write(CreatePacket("server", commandResult, CreateBodyResult(2, "bogus", "why")));
    socket->write(CreatePacket("server", commandMessage, CreateBodyMessage(0, QByteArray(3, '\xFF'), "no name")));
    socket->write(Status({}));       // refused: the list stays
    socket->write(Status({"me"}));   // no change
    socket->write(Status({"me", "other"}));
    // The listeners are told in the order the packets came.
    ASSERT_TRUE(WaitFor([&] { return client.recorder->joined.contains("other"); }));
    EXPECT_TRUE(client.recorder->HasMessage("peer", "payload"));
    EXPECT_TRUE(client.recorder->HasResult(1, NoRecipient));
    EXPECT_TRUE(client.recorder->HasResult(2, Unknown));
    EXPECT_EQ(client.recorder->messages.size(), 2u);
    EXPECT_EQ(client.recorder->joined, (QStringList{"me", "other"}));
    EXPECT_TRUE(client.recorder->quit.isEmpty());

    const MessageId id = client.context->Say("other", "hello");
    QByteArray sent;
    const QByteArray expected = CreatePacket("ctx", commandMessage, CreateBodyMessage(id, "other", "hello"));
    ASSERT_TRUE(WaitFor([&] {
        sent += socket->readAll();
        return sent.size() >= expected.size();
    }));
    EXPECT_EQ(sent, expected);
}

TEST_F(ClientTest, AFirstPacketOtherThanAStatusStallsTheClient) {
    Endpoint client("ctx", "me");
    QLocalSocket* socket = Accept(Introduction("ctx", "me"));
    ASSERT_TRUE(socket);
    socket->write(CreatePacket("server", commandMessage, CreateBodyMessage(0, "x", "y")));
    socket->write(Status({"me"}));
    // Stalled: what follows is not read, and what is said is not sent.
    client.context->Say("me", "kept");
    socket->write(CreatePacket("server", commandMessage, CreateBodyMessage(0, "peer", "late")));
    EXPECT_FALSE(client.context->WaitForAllMessagesSentIgnoringResults(300));
    EXPECT_TRUE(client.context->Members().isEmpty());
    EXPECT_TRUE(client.recorder->messages.empty());
}

TEST_F(ClientTest, AnOversizedPacketFromTheServerEndsTheConnection) {
    Endpoint client("ctx", "me");
    QLocalSocket* socket = Accept(Introduction("ctx", "me"));
    ASSERT_TRUE(socket);
    socket->write(Status({"me"}));
    ASSERT_TRUE(client.context->WaitMember("me", 20000));
    socket->write(signature + QByteArray::fromHex("ffffff7f0000"));
    ASSERT_TRUE(WaitFor([&] { return socket->state() == QLocalSocket::UnconnectedState; }));
}

}  // namespace
