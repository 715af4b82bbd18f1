#include "BusFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

using namespace BusTest;
using namespace Korvel::Ziveva;

namespace {

using MultiProcessTest = BusFixture;

TEST_F(MultiProcessTest, TwoProcessesJoinAndExchangeMessagesWithResults) {
    MemberProcess served("ctx", "p1");
    ASSERT_TRUE(served.WaitLine("joined p1"));
    Endpoint here("ctx", "here");
    ASSERT_TRUE(here.context->WaitMember("p1", 20000));
    ASSERT_TRUE(served.WaitLine("joined here"));
    EXPECT_EQ(here.context->Members(), (QStringList{"here", "p1"}));

    const MessageId id = here.context->Say("p1", "hello there");
    ASSERT_TRUE(served.WaitLine("message here hello there"));
    ASSERT_TRUE(WaitFor([&] { return here.recorder->HasResult(id, Ok); }));

    const long long back = served.Say("here", "back again");
    ASSERT_TRUE(WaitFor([&] { return here.recorder->HasMessage("p1", "back again"); }));
    ASSERT_TRUE(served.WaitLine(QString("result %1 %2").arg(back).arg(int(Ok))));

    const long long lost = served.Say("nobody", "x");
    ASSERT_TRUE(served.WaitLine(QString("result %1 %2").arg(lost).arg(int(NoRecipient))));

    const long long all = served.Say("*", "to all");
    ASSERT_TRUE(WaitFor([&] { return here.recorder->HasMessage("p1", "to all"); }));
    ASSERT_TRUE(served.WaitLine("message p1 to all"));
    ASSERT_TRUE(served.WaitLine(QString("result %1 %2").arg(all).arg(int(Ok))));
}

TEST_F(MultiProcessTest, AClientLearnsTheProcessesOfTheServerAndOfEveryMember) {
    MemberProcess served("ctx", "p1");
    ASSERT_TRUE(served.WaitLine("joined p1"));
    MemberProcess other("ctx", "p2");
    ASSERT_TRUE(other.WaitLine("joined p2"));
    Endpoint here("ctx", "here");
    ASSERT_TRUE(WaitFor([&] { return here.context->Members().size() == 3; }));
    const long long server = served.ProcessId();
    EXPECT_EQ(here.context->ServerProcess(), server);
    EXPECT_EQ(here.context->MemberProcess("p1"), server);
    EXPECT_EQ(here.context->MemberProcess("p2"), other.ProcessId());
    EXPECT_EQ(here.context->MemberProcess("here"), QCoreApplication::applicationPid());
    EXPECT_EQ(here.context->MemberProcess("nobody"), 0);

    // After a takeover the new server tells.
    served.Kill();
    ASSERT_TRUE(WaitFor([&] {
        return !here.context->HasMember("p1") && here.context->MemberProcess("p2") == other.ProcessId();
    }));
    EXPECT_NE(here.context->ServerProcess(), 0);
    EXPECT_NE(here.context->ServerProcess(), server);
    EXPECT_EQ(here.context->MemberProcess("p1"), 0);
}

TEST_F(MultiProcessTest, AnotherProcessTakesOverWhenTheServingOneIsKilled) {
    MemberProcess first("ctx", "p1");
    ASSERT_TRUE(first.WaitLine("joined p1"));
    MemberProcess second("ctx", "p2");
    ASSERT_TRUE(second.WaitLine("joined p2"));
    Endpoint here("ctx", "here");
    ASSERT_TRUE(WaitFor([&] { return here.context->Members().size() == 3; }));
    ASSERT_TRUE(second.WaitLine("joined here"));

    first.Kill();
    ASSERT_TRUE(WaitFor([&] { return here.recorder->quit.contains("p1"); }));
    ASSERT_TRUE(second.WaitLine("quit p1"));
    EXPECT_EQ(here.context->Members(), (QStringList{"here", "p2"}));
    EXPECT_TRUE(QFileInfo::exists(here.context->SocketName()));

    const MessageId id = here.context->Say("p2", "after the takeover");
    ASSERT_TRUE(second.WaitLine("message here after the takeover"));
    ASSERT_TRUE(WaitFor([&] { return here.recorder->HasResult(id, Ok); }));
    const long long answer = second.Say("here", "answer");
    ASSERT_TRUE(WaitFor([&] { return here.recorder->HasMessage("p2", "answer"); }));
    ASSERT_TRUE(second.WaitLine(QString("result %1 %2").arg(answer).arg(int(Ok))));

    MemberProcess third("ctx", "p3");
    ASSERT_TRUE(here.context->WaitMember("p3", 20000));
    ASSERT_TRUE(second.WaitLine("joined p3"));
}

TEST_F(MultiProcessTest, AProcessJoinsTheServerOfThisOneAndItsEndIsReported) {
    Endpoint here("ctx", "here");
    ASSERT_TRUE(here.context->WaitMember("here", 20000));
    {
        MemberProcess other("ctx", "other");
        ASSERT_TRUE(here.context->WaitMember("other", 20000));
        ASSERT_TRUE(other.WaitLine("joined here"));
        other.Kill();
    }
    ASSERT_TRUE(WaitFor([&] { return here.recorder->quit.contains("other"); }));
    EXPECT_EQ(here.context->Members(), QStringList{"here"});
}

TEST_F(MultiProcessTest, ProcessesStartingTogetherMeetOnOneBus) {
    // They all find nobody serving and try to serve at once.
    std::vector<std::unique_ptr<MemberProcess>> members;
    const QStringList names{"m1", "m2", "m3", "m4"};
    for (const QString& name : names)
        members.push_back(std::make_unique<MemberProcess>("ctx", name));
    for (auto& member : members)
        for (const QString& name : names)
            ASSERT_TRUE(member->WaitLine("joined " + name)) << name.toStdString();
    Endpoint here("ctx", "here");
    ASSERT_TRUE(WaitFor([&] { return here.context->Members() == QStringList({"here", "m1", "m2", "m3", "m4"}); }));
}

}  // namespace
