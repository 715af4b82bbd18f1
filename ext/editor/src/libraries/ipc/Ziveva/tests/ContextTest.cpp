#include "BusFixture.h"

#include <Ziveva/SocketName.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalServer>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace BusTest;
using namespace Korvel::Ziveva;

namespace {

using ContextTest = BusFixture;

// Leaves a socket file at `path` that nobody listens on, as a crashed server does.
void LeaveStaleSocketFile(const QString& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), std::min<size_t>(bytes.size(), sizeof(address.sun_path) - 1));
    ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(descriptor, 1), 0);
    close(descriptor);
}

TEST_F(ContextTest, TheSocketIsNamedByUserAndContextInThePrivateRuntimeFolder) {
    const QByteArray hashed = "korvel:bazaar:ipc:1.0" + QByteArray::number(getuid()) + ":ctx";
    const QString expected =
        RuntimeFolder() + "/" + QCryptographicHash::hash(hashed, QCryptographicHash::Sha1).toHex();
    EXPECT_EQ(SocketName("ctx"), expected);

    Endpoint alpha("ctx", "alpha");
    EXPECT_EQ(alpha.context->SocketName(), expected);
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    const QFileInfo file(expected);
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(ContextTest, TheFirstEndpointServesAndSeesItselfJoin) {
    Endpoint alpha("ctx", "alpha");
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    EXPECT_EQ(alpha.context->Members(), QStringList{"alpha"});
    EXPECT_EQ(alpha.recorder->joined, QStringList{"alpha"});
}

TEST_F(ContextTest, MembersJoinSeeEachOtherAndQuit) {
    Endpoint alpha("ctx", "alpha");
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    QStringList joinedSignals;
    QObject::connect(alpha.context.get(), &Context::MemberJoined, [&](const QString& name) { joinedSignals << name; });
    {
        Endpoint beta("ctx", "beta");
        Endpoint gamma("ctx", "Gamma");
        ASSERT_TRUE(WaitFor([&] { return alpha.recorder->joined.size() == 3 && beta.recorder->joined.size() == 3; }));
        EXPECT_EQ(alpha.context->Members(), (QStringList{"Gamma", "alpha", "beta"}));
        EXPECT_TRUE(beta.recorder->joined.contains("beta"));
        EXPECT_TRUE(beta.recorder->joined.contains("alpha"));
        joinedSignals.sort();
        EXPECT_EQ(joinedSignals, (QStringList{"Gamma", "beta"}));
    }
    ASSERT_TRUE(WaitFor([&] { return alpha.recorder->quit.size() == 2; }));
    EXPECT_EQ(alpha.context->Members(), QStringList{"alpha"});
}

TEST_F(ContextTest, MessagesReachOneOrEveryMemberWithAResultEach) {
    Endpoint alpha("ctx", "alpha");
    Endpoint beta("ctx", "beta");
    ASSERT_TRUE(alpha.context->WaitMember("beta", 20000));
    ASSERT_TRUE(beta.context->WaitMember("alpha", 20000));

    const MessageId one = alpha.context->Say("beta", "to beta");
    const MessageId all = alpha.context->Say("to all");
    EXPECT_EQ(all, one + 1);
    // A message to every member brings a result from each.
    ASSERT_TRUE(WaitFor([&] { return alpha.recorder->ResultsOf(all) == 2; }));
    EXPECT_TRUE(alpha.context->WaitForAllMessagesSent(0));
    EXPECT_TRUE(alpha.recorder->HasResult(one, Ok));
    EXPECT_TRUE(alpha.recorder->HasResult(all, Ok));
    ASSERT_TRUE(WaitFor([&] { return beta.recorder->messages.size() == 2; }));
    EXPECT_TRUE(beta.recorder->HasMessage("alpha", "to beta"));
    EXPECT_TRUE(beta.recorder->HasMessage("alpha", "to all"));
    ASSERT_TRUE(WaitFor([&] { return alpha.recorder->HasMessage("alpha", "to all"); }));

    std::vector<std::pair<QString, QByteArray>> signalled;
    QObject::connect(alpha.context.get(), &Context::GotMessage,
                     [&](const QString& from, const QByteArray& what) { signalled.emplace_back(from, what); });
    const QByteArray binary("\0\xFF<x>", 5);
    beta.context->Say("alpha", binary);
    ASSERT_TRUE(beta.context->WaitForAllMessagesSent(20000));
    ASSERT_TRUE(WaitFor([&] { return !signalled.empty(); }));
    EXPECT_EQ(signalled.front(), std::make_pair(QString("beta"), binary));
}

TEST_F(ContextTest, IdsCountUpFromOneAndSayingBeforeTheConnectionQueues) {
    Endpoint alpha("ctx", "alpha");
    EXPECT_EQ(alpha.context->Say("alpha", "1"), 1);
    EXPECT_EQ(alpha.context->Say("alpha", "2"), 2);
    EXPECT_EQ(alpha.context->Say("alpha", "3"), 3);
    ASSERT_TRUE(alpha.context->WaitForAllMessagesSent(20000));
    ASSERT_TRUE(WaitFor([&] { return alpha.recorder->messages.size() == 3; }));
    EXPECT_EQ(alpha.recorder->messages[0].second, "1");
    EXPECT_EQ(alpha.recorder->messages[2].second, "3");
}

TEST_F(ContextTest, AnAbsentNameGetsNoRecipientUnlessTheSenderWaitsForIt) {
    Endpoint alpha("ctx", "alpha");
    Endpoint patient("ctx", "patient", Context::WaitForRecipient);
    ASSERT_TRUE(alpha.context->WaitMember("patient", 20000));

    const MessageId lost = alpha.context->Say("nobody", "x");
    ASSERT_TRUE(WaitFor([&] { return alpha.recorder->HasResult(lost, NoRecipient); }));

    const MessageId held = patient.context->Say("late", "for late");
    EXPECT_FALSE(patient.context->WaitForAllMessagesSentIgnoringResults(0));
    Endpoint late("ctx", "late");
    ASSERT_TRUE(WaitFor([&] { return late.recorder->HasMessage("patient", "for late"); }));
    ASSERT_TRUE(WaitFor([&] { return patient.recorder->HasResult(held, Ok); }));
    EXPECT_TRUE(patient.context->WaitForAllMessagesSent(20000));
}

TEST_F(ContextTest, TheSamePairTwiceInOneProcessLeavesTheSecondUnconnected) {
    Endpoint first("ctx", "alpha");
    ASSERT_TRUE(first.context->WaitMember("alpha", 20000));
    {
        Endpoint second("ctx", "alpha");
        EXPECT_EQ(second.context->Say("alpha", "x"), 0);
        EXPECT_TRUE(second.context->Members().isEmpty());
        EXPECT_FALSE(second.context->HasMember("alpha"));
        EXPECT_TRUE(second.context->WaitForAllMessagesSent(0));
    }
    const MessageId id = first.context->Say("alpha", "still here");
    ASSERT_TRUE(WaitFor([&] { return first.recorder->HasResult(id, Ok); }));
    Endpoint third("ctx", "alpha");  // the first one's registration is kept
    EXPECT_EQ(third.context->Say("alpha", "x"), 0);
}

TEST_F(ContextTest, AStaleSocketFileIsClearedAndServed) {
    const QString path = SocketName("ctx");
    LeaveStaleSocketFile(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    Endpoint alpha("ctx", "alpha");
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    Endpoint beta("ctx", "beta");
    ASSERT_TRUE(beta.context->WaitMember("alpha", 20000));
}

TEST_F(ContextTest, OnlyASocketFileThatRefusesConnectionsIsRemoved) {
    const QString path = SocketName("ctx");
    EXPECT_FALSE(RemoveStaleSocket(path));  // no file

    QLocalServer live;
    ASSERT_TRUE(live.listen(path));
    EXPECT_FALSE(RemoveStaleSocket(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    live.close();

    LeaveStaleSocketFile(path);
    EXPECT_TRUE(RemoveStaleSocket(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ContextTest, AnEndpointThatFindsALiveServerJoinsIt) {
    Endpoint alpha("ctx", "alpha");
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    Endpoint beta("ctx", "beta");
    ASSERT_TRUE(beta.context->WaitMember("alpha", 20000));
    EXPECT_TRUE(QFileInfo::exists(SocketName("ctx")));
}

TEST_F(ContextTest, ANoServerEndpointWithNobodyServingStaysOut) {
    Endpoint lonely("ctx", "lonely", Context::NoServer);
    EXPECT_FALSE(lonely.context->WaitMember("lonely", 300));
    EXPECT_FALSE(QFileInfo::exists(SocketName("ctx")));
    Endpoint alpha("ctx", "alpha");
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
}

TEST_F(ContextTest, AReleasedListenerIsSkipped) {
    auto kept = std::make_shared<Recorder>();
    auto released = std::make_shared<Recorder>();
    Context alpha("ctx", "alpha", kept);
    alpha.Listen(released);
    alpha.Listen(nullptr);
    released.reset();
    ASSERT_TRUE(WaitFor([&] { return kept->joined == QStringList{"alpha"}; }));
}

TEST_F(ContextTest, AnotherEndpointTakesOverWhenTheServingOneEnds) {
    auto alpha = std::make_unique<Endpoint>("ctx", "alpha");
    ASSERT_TRUE(alpha->context->WaitMember("alpha", 20000));
    Endpoint beta("ctx", "beta");
    Endpoint gamma("ctx", "gamma");
    ASSERT_TRUE(WaitFor([&] { return beta.context->Members().size() == 3 && gamma.context->Members().size() == 3; }));
    alpha.reset();
    ASSERT_TRUE(WaitFor([&] { return beta.recorder->quit.contains("alpha") && gamma.recorder->quit.contains("alpha"); }));
    EXPECT_EQ(beta.context->Members(), (QStringList{"beta", "gamma"}));
    EXPECT_EQ(gamma.context->Members(), (QStringList{"beta", "gamma"}));
    const MessageId id = beta.context->Say("gamma", "after");
    ASSERT_TRUE(WaitFor([&] { return gamma.recorder->HasMessage("beta", "after"); }));
    ASSERT_TRUE(WaitFor([&] { return beta.recorder->HasResult(id, Ok); }));
    Endpoint delta("ctx", "delta");
    ASSERT_TRUE(beta.context->WaitMember("delta", 20000));
}

TEST_F(ContextTest, AWaitingEndpointReturnsAtItsTimeOut) {
    Endpoint alpha("ctx", "alpha", Context::WaitForRecipient);
    ASSERT_TRUE(alpha.context->WaitMember("alpha", 20000));
    alpha.context->Say("absent", "x");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(alpha.context->WaitForAllMessagesSentIgnoringResults(200));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(alpha.context->WaitMember("absent", 50));
}

}  // namespace
