#include <logic/IPC/Controller.h>

#include "SuiteSandbox.h"

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using Korvel::App::AppManager::VideoCapture;

namespace {

// The main window's side of the command channel: what reaches it, in order.
class CommandLog : public PubSub::Subscriber<Command::OpenProject, Command::AddFile, Command::ShowToolsPage,
                                             Command::Minimize, Command::RestoreGeometry>,
                   public PubSub::Publisher<Command::ReadyNotification> {
public:
    CommandLog() : PubSub::Agent("CommandLog") { subscribe(Command::globalCommandObject()); }
    ~CommandLog() override { unsubscribe(Command::globalCommandObject()); }

    void notify(const Command::OpenProject& message) override { add("open " + *message.path); }
    void notify(const Command::AddFile& message) override { add("add " + *message.path); }
    void notify(const Command::ShowToolsPage&) override { add("tools"); }
    void notify(const Command::Minimize&) override { ++minimized; }
    void notify(const Command::RestoreGeometry&) override { add("restore"); }

    void ready() { PubSub::publish(Command::ReadyNotification()); }

    QStringList entries;
    int minimized = 0;

private:
    void add(const QString& entry) { entries << entry; }
};

class IPCEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Korvel::App::Application::instance().SetCustomizationManager(suite.customization());
        folder = suite.install(VideoCapture, QStringLiteral("capture"));
        suite.registerInstallation(suite.connectIdOf(VideoCapture), folder);
        controller = IPC::Controller::instance();
    }
    void TearDown() override {
        IPC::Controller::destroy();
        Korvel::App::Application::instance().SetCustomizationManager(nullptr);
    }

    // A file of the kind, in the scratch folder.
    QString file(const QString& name) {
        const QString path = media.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
        return path;
    }

    // What the companion sends once the editor told it who started it.
    void companionSends(const QStringList& commands) {
        suite.setCompanion(suite.connectIdOf(VideoCapture), 1, commands);
    }

    bool waitForEntries(int count) {
        return QTest::qWaitFor([&] { return log.entries.size() >= count; }, 10000);
    }

    SuiteSandbox suite;
    QTemporaryDir media;
    QString folder;
    CommandLog log;
    IPC::Controller* controller = nullptr;
    Korvel::App::DefaultProtocol protocol;
};

}  // namespace

TEST_F(IPCEngineTest, EverythingHandedOverBeforeReadyOpensAtReadyProjectFirst) {
    const QString a = file("a.mp4"), b = file("b.png"), c = file("c.mp3"), project = file("p.rmpj");
    companionSends({QString::fromUtf8(protocol.AddFiles({a, b})), QString::fromUtf8(protocol.AddFiles({c})),
                    QString::fromUtf8(protocol.OpenProject(project))});
    EXPECT_TRUE(controller->isAvailableTQ());
    EXPECT_FALSE(controller->isAvailableVX());
    QSignalSpy state(controller, &IPC::Controller::startStateChanged);
    controller->runTQ();
    EXPECT_EQ(suite.waitForStart(), (QStringList{"-T=Tessivo", "--source", "Reelmont", "cwd " + folder}));
    ASSERT_TRUE(waitForEntries(2));
    // Before ready only the geometry comes back at once.
    EXPECT_EQ(log.entries, (QStringList{"restore", "restore"}));
    EXPECT_GE(state.count(), 2) << "the start and the companion's joining";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.minimized == 1; }, 5000)) << "one delivered question";
    EXPECT_FALSE(controller->canStartTQ()) << "running and connected";

    log.entries.clear();
    log.ready();
    EXPECT_EQ(log.entries, (QStringList{"open " + project, "tools", "restore", "add " + a, "add " + b, "add " + c}));
}

TEST_F(IPCEngineTest, AfterReadyOnlyFilesAUserCouldPickArrive) {
    const QString a = file("a.mp4"), notMedia = file("notes.txt");
    companionSends({QString::fromUtf8(protocol.AddFiles({a, notMedia, QStringLiteral("relative.mp4"),
                                                         media.filePath(QStringLiteral("missing.mp4"))})),
                    QString::fromUtf8(protocol.OpenProject(notMedia)), QString::fromUtf8(protocol.AddFiles({}))});
    log.ready();
    controller->runTQ();
    suite.waitForStart();
    ASSERT_TRUE(waitForEntries(4));
    EXPECT_EQ(log.entries, (QStringList{"add " + a, "tools", "restore", "restore"}));
}

TEST_F(IPCEngineTest, ACompanionThatNeverJoinsGivesTheButtonBack) {
    suite.setCompanion({});
    controller->setJoinLimit(300);
    QList<bool> canStart;
    QObject::connect(controller, &IPC::Controller::startStateChanged,
                     [&] { canStart << controller->canStartTQ(); });
    controller->runTQ();
    EXPECT_FALSE(suite.waitForStart().isEmpty());
    ASSERT_GE(canStart.size(), 2);
    EXPECT_FALSE(canStart.first()) << "disabled while it starts";
    EXPECT_TRUE(canStart.last()) << "enabled again after the failure";
    EXPECT_TRUE(controller->canStartVX());
    EXPECT_EQ(log.minimized, 0);
}

TEST_F(IPCEngineTest, AStartedCompanionThatQuitsBringsTheWindowBack) {
    companionSends({});
    QSignalSpy terminated(controller, &IPC::Controller::childProcessTerminated);
    log.ready();
    controller->runTQ();
    suite.waitForStart();
    EXPECT_FALSE(controller->canStartTQ()) << "running and connected";
    suite.stopStarted();
    ASSERT_TRUE(terminated.wait(10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->isAlone(); }, 5000));
    EXPECT_EQ(terminated.count(), 1);
    EXPECT_EQ(log.entries, QStringList{"restore"});
    EXPECT_TRUE(controller->canStartTQ());
}
