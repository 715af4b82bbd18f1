#include "BusFixture.h"

#include <Ziveva/BinUtils.h>
#include <Ziveva/Packets.h>
#include <Ziveva/SocketName.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include <ChildProcess.h>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace BusTest;
using namespace Korvel;
using namespace Korvel::Ziveva;

namespace {

// A served bus with a well-behaved member, and raw connections to it.
class HostilePeerTest : public BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        alpha = std::make_unique<Endpoint>("ctx", "alpha");
        ASSERT_TRUE(alpha->context->WaitMember("alpha", 20000));
        beta = std::make_unique<Endpoint>("ctx", "beta");
        ASSERT_TRUE(alpha->context->WaitMember("beta", 20000));
        ASSERT_TRUE(beta->context->WaitMember("alpha", 20000));
    }
    void TearDown() override {
        beta.reset();
        alpha.reset();
        BusFixture::TearDown();
    }

    std::unique_ptr<QLocalSocket> Connect() {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(alpha->context->SocketName());
        EXPECT_TRUE(socket->waitForConnected(5000));
        return socket;
    }

    // A raw connection introduced as `name`, once it is a member.
    std::unique_ptr<QLocalSocket> Introduced(const QByteArray& name) {
        auto socket = Connect();
        socket->write(Introduction("ctx", name));
        EXPECT_TRUE(alpha->context->WaitMember(QString::fromUtf8(name), 20000)) << name.constData();
        return socket;
    }

    static bool WaitClosed(QLocalSocket& socket) {
        return WaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; });
    }

    // The members still exchange messages and results.
    void ExpectTheBusWorks(const QByteArray& what, const QStringList& members = {"alpha", "beta"}) {
        const MessageId id = beta->context->Say("alpha", what);
        ASSERT_TRUE(WaitFor([&] { return alpha->recorder->HasMessage("beta", what); }));
        ASSERT_TRUE(WaitFor([&] { return beta->recorder->HasResult(id, Ok); }));
        EXPECT_EQ(alpha->context->Members(), members);
    }

    std::unique_ptr<Endpoint> alpha;
    std::unique_ptr<Endpoint> beta;
};

TEST_F(HostilePeerTest, ADuplicateNameIsClosed) {
    auto raw = Connect();
    raw->write(Introduction("ctx", "beta"));
    ASSERT_TRUE(WaitClosed(*raw));
    ExpectTheBusWorks("after a duplicate");
    EXPECT_EQ(alpha->recorder->quit, QStringList());
}

struct FirstPacketCase {
    const char* name;
    QByteArray bytes;
};

TEST_F(HostilePeerTest, AFirstPacketThatIsNoValidIntroductionIsClosed) {
    QByteArray corrupted = Introduction("ctx", "mallory");
    corrupted[corrupted.size() - 1] = 'X';
    const FirstPacketCase cases[] = {
        {"corrupted body", corrupted},
        {"another command", CreatePacket("ctx", commandStatus, CreateBodyStatus({"mallory"}))},
        {"empty name", Introduction("ctx", "")},
        {"control character", Introduction("ctx", "mal\nlory")},
        {"not UTF-8", Introduction("ctx", "mal\xFFlory")},
        {"name too long", Introduction("ctx", QByteArray(maxClientNameSize + 1, 'm'))},
        {"header size 2 GiB", signature + PackNumber<int>(0x7FFFFFFF) + PackNumber<unsigned short>(0)},
        {"header size 13", signature + PackNumber<int>(13) + PackNumber<unsigned short>(0)},
    };
    for (const FirstPacketCase& c : cases) {
        auto raw = Connect();
        raw->write(c.bytes);
        EXPECT_TRUE(WaitClosed(*raw)) << c.name;
    }
    ExpectTheBusWorks("after bad introductions");
    EXPECT_TRUE(alpha->recorder->quit.isEmpty());
}

// A header of the "MESSAGE" command announcing a body of `bodySize` bytes.
QByteArray MessageHeader(int bodySize) {
    const QByteArray header = PackNumber<int>(3) + "ctx" + PackNumber<int>(7) + "MESSAGE" + PackNumber<int>(bodySize) +
                              PackNumber<unsigned short>(0);
    return signature + PackNumber<int>(header.size()) + CalcCRC(header) + header;
}

TEST_F(HostilePeerTest, AnOversizedBodyClosesAnIntroducedMember) {
    auto raw = Connect();
    raw->write(Introduction("ctx", "raw"));
    ASSERT_TRUE(alpha->context->WaitMember("raw", 20000));
    raw->write(MessageHeader(maxBodySize + 1));
    ASSERT_TRUE(WaitClosed(*raw));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->quit.contains("raw"); }));
    ExpectTheBusWorks("after an oversized body");
}

TEST_F(HostilePeerTest, AnIntroducedMembersBadPacketsAreSkipped) {
    auto raw = Connect();
    raw->write(Introduction("ctx", "raw"));
    ASSERT_TRUE(alpha->context->WaitMember("raw", 20000));
    raw->write("garbage");
    raw->write(CreatePacket("ctx", commandResult, CreateBodyResult(1, "OK", {})));
    raw->write(CreatePacket("ctx", commandMessage, CreateBodyMessage(7, "alpha", "from raw")));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->HasMessage("raw", "from raw"); }));
    EXPECT_TRUE(alpha->context->HasMember("raw"));
}

TEST_F(HostilePeerTest, BeforeItsIntroductionAPeerIsHeldToTheSizeOfOne) {
    const FirstPacketCase refused[] = {
        {"body over an introduction's", MessageHeader(maxIntroductionBodySize + 1)},
        {"header over an introduction's",
         signature + PackNumber<int>(MaxIntroductionHeaderSize("ctx") + 1) + PackNumber<unsigned short>(0)},
    };
    for (const FirstPacketCase& c : refused) {
        auto raw = Connect();
        raw->write(c.bytes);
        EXPECT_TRUE(WaitClosed(*raw)) << c.name;
    }

    // The largest introduction is taken, and what follows it in the same
    // write is read once the peer is a member.
    auto largest = Connect();
    const QByteArray name(maxClientNameSize, 'n');
    const QByteArray said(4 << 20, 's');
    largest->write(CreatePacket("ctx", commandMessage, CreateBodyMessage(0, QByteArray(maxClientNameSize, 'r'), name)) +
                   CreatePacket("ctx", commandMessage, CreateBodyMessage(7, "alpha", said)));
    ASSERT_TRUE(alpha->context->WaitMember(QString::fromUtf8(name), 20000));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->HasMessage(QString::fromUtf8(name), said); }));
    ExpectTheBusWorks("after the largest introduction", {"alpha", "beta", QString::fromUtf8(name)});
}

TEST_F(HostilePeerTest, APeerWaitingLongestForItsIntroductionMakesRoomForANewOne) {
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < 16; ++i) {
        silent.push_back(Connect());
        // Each is accepted before the next connects.
        ExpectTheBusWorks("while peers are silent");
    }
    auto newest = Connect();
    ASSERT_TRUE(WaitClosed(*silent.front())) << "the connection waiting longest";
    for (std::size_t i = 1; i < silent.size(); ++i)
        EXPECT_EQ(silent[i]->state(), QLocalSocket::ConnectedState) << i;

    Endpoint gamma("ctx", "gamma");
    ASSERT_TRUE(alpha->context->WaitMember("gamma", 20000));
    EXPECT_TRUE(WaitClosed(*silent[1]));
    newest->write(Introduction("ctx", "newest"));
    ASSERT_TRUE(alpha->context->WaitMember("newest", 20000));
    ExpectTheBusWorks("after silent peers", {"alpha", "beta", "gamma", "newest"});
}

TEST_F(HostilePeerTest, ASilentPeerDelaysNobody) {
    auto silent = Connect();
    auto half = Connect();
    const QByteArray introduction = Introduction("ctx", "half");
    half->write(introduction.left(introduction.size() / 2));
    ASSERT_TRUE(half->waitForBytesWritten(5000));
    ExpectTheBusWorks("while a peer is silent");
    Endpoint gamma("ctx", "gamma");
    ASSERT_TRUE(alpha->context->WaitMember("gamma", 20000));
    ExpectTheBusWorks("still", {"alpha", "beta", "gamma"});

    half->write(introduction.mid(introduction.size() / 2));
    ASSERT_TRUE(alpha->context->WaitMember("half", 20000));
    EXPECT_EQ(silent->state(), QLocalSocket::ConnectedState);
}

TEST_F(HostilePeerTest, TheAdmissionHookDecidesOnNames) {
    std::vector<std::pair<QString, long long>> asked;
    alpha->context->SetAdmission([&](const QString& name, long long processId) {
        asked.emplace_back(name, processId);
        return name != "intruder";
    });
    auto refused = Connect();
    refused->write(Introduction("ctx", "intruder"));
    ASSERT_TRUE(WaitClosed(*refused));
    auto admitted = Connect();
    admitted->write(Introduction("ctx", "guest"));
    ASSERT_TRUE(alpha->context->WaitMember("guest", 20000));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(QString("intruder"), (long long)getpid()));
    EXPECT_EQ(asked[1].first, "guest");
}

// Peers whose names begin with `prefix` are of a kind of their own,
// changed by `change`; the others of the default kind.
Context::PeerKinds KindFor(const QString& prefix, const std::function<void(Context::PeerKind&)>& change) {
    return [prefix, change](const QString& name) {
        Context::PeerKind kind;
        if (name.startsWith(prefix)) {
            kind.name = prefix;
            change(kind);
        }
        return kind;
    };
}

TEST_F(HostilePeerTest, AKindTakesNoMoreMembersThanItsCount) {
    alpha->context->SetPeerKinds(KindFor("x", [](Context::PeerKind& kind) { kind.maxMembers = 2; }));
    auto x1 = Introduced("x1");
    auto x2 = Introduced("x2");
    auto x3 = Connect();
    x3->write(Introduction("ctx", "x3"));
    ASSERT_TRUE(WaitClosed(*x3)) << "a third of the kind";
    Endpoint other("ctx", "other");
    ASSERT_TRUE(alpha->context->WaitMember("other", 20000)) << "another kind still joins";

    x1->abort();
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->quit.contains("x1"); }));
    auto again = Connect();
    again->write(Introduction("ctx", "x3"));
    ASSERT_TRUE(alpha->context->WaitMember("x3", 20000)) << "room once one has left";
    ExpectTheBusWorks("after a full kind", {"alpha", "beta", "other", "x2", "x3"});
}

TEST_F(HostilePeerTest, AMemberSendsNoLargerBodyThanItsKindAllows) {
    constexpr int limit = 4096;
    alpha->context->SetPeerKinds(KindFor("small", [](Context::PeerKind& kind) { kind.maxBodySize = limit; }));
    auto small = Introduced("small");
    // The largest body of the kind: an id, the recipient and the payload.
    const QByteArray said(limit - 8 - (4 + 5) - 4, 's');
    small->write(CreatePacket("ctx", commandMessage, CreateBodyMessage(1, "alpha", said)));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->HasMessage("small", said); }));
    EXPECT_EQ(small->state(), QLocalSocket::ConnectedState);

    small->write(MessageHeader(limit + 1));
    ASSERT_TRUE(WaitClosed(*small));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->quit.contains("small"); }));
    ExpectTheBusWorks("after a body over the kind's");
}

TEST_F(HostilePeerTest, APacketNotWholeWithinItsKindsTimeClosesItsMember) {
    alpha->context->SetPeerKinds(KindFor("slow", [](Context::PeerKind& kind) { kind.packetLimitMs = 300; }));
    const QByteArray packet = CreatePacket("ctx", commandMessage, CreateBodyMessage(1, "alpha", "in two pieces"));
    auto steady = Introduced("slow steady");
    steady->write(packet.left(packet.size() / 2));
    ASSERT_TRUE(steady->waitForBytesWritten(5000));
    steady->write(packet.mid(packet.size() / 2));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->HasMessage("slow steady", "in two pieces"); }));

    auto stalled = Introduced("slow stalled");
    stalled->write(packet.left(packet.size() / 2));
    ASSERT_TRUE(WaitClosed(*stalled));
    EXPECT_EQ(steady->state(), QLocalSocket::ConnectedState) << "its packets were whole";
    ExpectTheBusWorks("after a stalled packet", {"alpha", "beta", "slow steady"});
}

TEST_F(HostilePeerTest, AMemberOfAKindThatMustTalkIsClosedWhenSilent) {
    alpha->context->SetPeerKinds(KindFor("talker", [](Context::PeerKind& kind) { kind.silenceLimitMs = 1500; }));
    auto chatty = Introduced("talker chatty");
    QTimer talking;
    int said = 0;
    QObject::connect(&talking, &QTimer::timeout, [&] {
        chatty->write(CreatePacket("ctx", commandMessage, CreateBodyMessage(++said, "alpha", "still here")));
    });
    talking.start(100);
    auto quiet = Introduced("talker quiet");
    ASSERT_TRUE(WaitClosed(*quiet));
    ASSERT_TRUE(WaitFor([&] { return alpha->recorder->quit.contains("talker quiet"); }));
    EXPECT_EQ(chatty->state(), QLocalSocket::ConnectedState);
    EXPECT_TRUE(alpha->recorder->HasMessage("talker chatty", "still here"));
    EXPECT_TRUE(alpha->context->HasMember("talker chatty"));
    // The default kind may stay silent.
    EXPECT_TRUE(alpha->context->HasMember("beta"));
}

// Connects to the socket `address` names and returns the descriptor, or -1.
int ConnectRaw(const sockaddr_un& address) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0 || connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return -1;
    return descriptor;
}

// The address of the socket file `name`, relative to the working folder.
sockaddr_un AddressOf(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(name);
    std::memcpy(address.sun_path, bytes.constData(), std::min<size_t>(bytes.size(), sizeof(address.sun_path) - 1));
    return address;
}

// The exit status of `child`, running this thread's events while waiting.
int WaitChild(pid_t child) {
    return TestSupport::waitChild(child, std::chrono::seconds(20), [] { QCoreApplication::processEvents(); });
}

TEST_F(HostilePeerTest, APeerOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user";
    // Only the credentials check stands between the other user and the bus.
    ASSERT_EQ(chmod(QFile::encodeName(RuntimeFolder()).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(alpha->context->SocketName()).constData(), 0777), 0);
    const sockaddr_un address = AddressOf(QFileInfo(alpha->context->SocketName()).fileName());
    const QByteArray introduction = Introduction("ctx", "other");

    const pid_t child = TestSupport::startAsNobody(QFile::encodeName(RuntimeFolder()).toStdString(), [&] {
        const int descriptor = ConnectRaw(address);
        if (descriptor < 0)
            return 4;
        // A bus that refuses at once may close before the introduction is written.
        if (send(descriptor, introduction.constData(), introduction.size(), MSG_NOSIGNAL) != introduction.size())
            return errno == EPIPE || errno == ECONNRESET ? 0 : 5;
        char byte;
        const ssize_t count = read(descriptor, &byte, 1);
        return count == 0 || (count < 0 && errno == ECONNRESET) ? 0 : 1;
    });
    ASSERT_GT(child, 0);
    EXPECT_EQ(WaitChild(child), 0);
    EXPECT_FALSE(alpha->context->HasMember("other"));
    ExpectTheBusWorks("after another user");
}

TEST_F(HostilePeerTest, AServerOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a server as another user";
    const sockaddr_un address = AddressOf(QFileInfo(SocketName("foreign")).fileName());
    ASSERT_EQ(chmod(QFile::encodeName(RuntimeFolder()).constData(), 0777), 0);
    const QByteArray status = CreatePacket("other", commandStatus, CreateBodyStatus({"evil", "victim"}));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    const pid_t child = TestSupport::startAsNobody(QFile::encodeName(RuntimeFolder()).toStdString(), [&] {
        close(ready[0]);
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(server, 4) != 0)
            return 4;
        chmod(address.sun_path, 0777);
        if (write(ready[1], "r", 1) != 1)
            return 5;
        const int client = accept(server, nullptr, nullptr);
        if (client < 0)
            return 6;
        // The refused client may have closed already.
        send(client, status.constData(), status.size(), MSG_NOSIGNAL);
        char byte;
        while (read(client, &byte, 1) > 0) {
        }
        return 0;
    });
    ASSERT_GT(child, 0);
    // Only the child writes: a child that ends before it is ready ends the read.
    close(ready[1]);
    pollfd readable{ready[0], POLLIN, 0};
    char byte;
    const bool isReady = poll(&readable, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!isReady) {
        ADD_FAILURE() << "the foreign server did not start: exit status " << WaitChild(child);
        return;
    }
    ASSERT_EQ(chmod(QFile::encodeName(RuntimeFolder()).constData(), 0700), 0);

    Endpoint victim("foreign", "victim", Context::NoServer);
    // The foreign server ends once the victim has closed the connection.
    EXPECT_EQ(WaitChild(child), 0);
    EXPECT_TRUE(victim.context->Members().isEmpty());
    EXPECT_TRUE(victim.recorder->joined.isEmpty());
}

}  // namespace
