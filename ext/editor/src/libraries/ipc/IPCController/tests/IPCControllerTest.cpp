#include <IPCController/IPCController.h>

#include "SuiteSandbox.h"

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <Ziveva/Context.h>
#include <Ziveva/Packets.h>
#include <Ziveva/SocketName.h>
#include <appshell/CustomizationManager.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

using namespace Korvel::App;

namespace {

const QStringList captureArguments = {QStringLiteral("--source"), QStringLiteral("Reelmont")};

// Records the projects the protocol hands on, with what the controller
// said of their sender.
class ProjectRecorder : public DefaultProtocolEvents {
public:
    explicit ProjectRecorder(IPCController& controller) : controller_(controller) {
        controller_.GetProtocol()->RegisterEventHandler(this);
    }
    ~ProjectRecorder() override { controller_.GetProtocol()->UnregisterEventHandler(this); }

    void OnOpenProject(const QString& path) override {
        projects << path;
        senders << controller_.CurrentSender();
        trusted << controller_.IsCurrentSenderTrusted();
    }

    QStringList projects;
    QStringList senders;
    QList<bool> trusted;

private:
    IPCController& controller_;
};

struct Counts {
    int success = 0;
    int failure = 0;
    std::function<void()> onSuccess() {
        return [this] { ++success; };
    }
    std::function<void()> onFailure() {
        return [this] { ++failure; };
    }
};

// The suite alone, for tests that choose when the controller joins.
class SuiteTest : public ::testing::Test {
protected:
    // Starts the companion installed in `folder` as the user would.
    void startCompanion(QProcess& companion, const QString& folder, AppManager::AppID id) {
        companion.start(QDir(folder).filePath(AppManager::GetProcessName(id)), QStringList());
        ASSERT_TRUE(companion.waitForStarted());
        suite.waitForStart();
    }

    SuiteSandbox suite;
};

class IPCControllerTest : public SuiteTest {
protected:
    IPCController controller{suite.customization(), nullptr, QString()};
};

// A member of the bus that keeps telling the controller that another member
// is available.
class FalseWitness {
public:
    FalseWitness(const QString& recipient, const QString& claimed)
        : context(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT, QStringLiteral("witness"), nullptr,
                  Korvel::Ziveva::Context::NoServer) {
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [this, recipient, claimed] {
            context.Say(recipient, DefaultProtocol().AvailableState(claimed));
        });
        timer.start();
    }

    Korvel::Ziveva::Context context;
    QTimer timer;
};

// A raw peer on the controller's bus under `name`; once `member`, it has
// had the member list.
struct RawPeer {
    explicit RawPeer(const QString& name) : name(name) {
        socket.connectToServer(Korvel::Ziveva::SocketName(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT));
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(packet(Korvel::Ziveva::CreateBodyMessage(0, {}, name.toUtf8())));
    }
    static QByteArray packet(const QByteArray& body) {
        return Korvel::Ziveva::CreatePacket(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT.toUtf8(),
                                            Korvel::Ziveva::commandMessage, body);
    }
    void say(const QString& to, const QByteArray& what) {
        socket.write(packet(Korvel::Ziveva::CreateBodyMessage(1, to.toUtf8(), what)));
    }
    bool member() {
        return QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 10000);
    }
    bool closed() {
        return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000);
    }

    QString name;
    QLocalSocket socket;
};

// `connectId` with its version's last number set to `build`.
QString anotherBuild(const QString& connectId, int build) {
    QStringList parts = connectId.split('|');
    QStringList version = parts[2].split('.');
    version.last() = QString::number(build);
    parts[2] = version.join('.');
    return parts.join('|');
}

std::chrono::nanoseconds processCpuTime() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

TEST_F(IPCControllerTest, StartsAnInstalledCompanionAndAsksUntilItAnswers) {
    const QString folder = suite.install(AppManager::VideoCapture, QStringLiteral("capture"));
    suite.registerInstallation(suite.connectIdOf(AppManager::VideoCapture), folder);
    suite.setCompanion(suite.connectIdOf(AppManager::VideoCapture), 3);
    EXPECT_TRUE(controller.IsAvailable(AppManager::VideoCapture));
    EXPECT_TRUE(controller.IsAlone());

    Counts counts;
    controller.Run(AppManager::VideoCapture, captureArguments, counts.onSuccess(), counts.onFailure());
    EXPECT_EQ(suite.waitForStart(), (QStringList{"-T=Tessivo", "--source", "Reelmont", "cwd " + folder}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counts.success == 3; }, 5000))
        << "each delivered question calls the success callback; got " << counts.success;
    EXPECT_EQ(counts.failure, 0);
    EXPECT_FALSE(controller.IsAlone());
    EXPECT_TRUE(controller.IsConnected(AppManager::VideoCapture));
    EXPECT_FALSE(controller.IsConnected(AppManager::ScreenRecorder));
    EXPECT_FALSE(controller.IsStartedFrom(AppManager::VideoCapture));
}

TEST_F(IPCControllerTest, CompanionThatNeverJoinsFailsOnce) {
    const QString folder = suite.install(AppManager::VideoCapture, QStringLiteral("capture"));
    suite.registerInstallation(suite.connectIdOf(AppManager::VideoCapture), folder);
    suite.setCompanion({});
    controller.SetJoinLimit(300);

    Counts counts;
    controller.Run(AppManager::VideoCapture, captureArguments, counts.onSuccess(), counts.onFailure());
    EXPECT_FALSE(suite.waitForStart().isEmpty());
    EXPECT_EQ(counts.failure, 1);
    EXPECT_EQ(counts.success, 0);
    // Running yet not on the bus: not started a second time.
    controller.Run(AppManager::VideoCapture, captureArguments, counts.onSuccess(), counts.onFailure());
    EXPECT_EQ(counts.failure, 2);
    EXPECT_TRUE(suite.waitForStart(300).isEmpty());
}

TEST_F(IPCControllerTest, NothingStartsWithoutATrustedInstallation) {
    const QString folder = suite.install(AppManager::VideoCapture, QStringLiteral("shared"));
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOther);
    suite.registerInstallation(suite.connectIdOf(AppManager::VideoCapture), folder);
    suite.registerInstallation(suite.connectIdOf(AppManager::ScreenRecorder) + QStringLiteral("x"),
                               QStringLiteral("relative/folder"));
    EXPECT_FALSE(controller.IsAvailable(AppManager::VideoCapture));
    EXPECT_FALSE(controller.IsAvailable(AppManager::ScreenRecorder));

    Counts counts;
    controller.Run(AppManager::VideoCapture, captureArguments, counts.onSuccess(), counts.onFailure());
    EXPECT_EQ(counts.failure, 1);
    bool failedBeforeReturn = false;
    controller.SendIPCMessage(AppManager::VideoCapture, controller.GetProtocol()->OpenProject("/x"), counts.onSuccess(),
                              [&] { failedBeforeReturn = true; });
    EXPECT_TRUE(failedBeforeReturn);
    EXPECT_EQ(counts.success, 0);
    EXPECT_TRUE(suite.waitForStart(300).isEmpty()) << "no process may start";
}

TEST_F(IPCControllerTest, CommandsCountOnlyFromTheCompanionsOwnExecutable) {
    struct Row {
        const char* name;
        bool trustedFolder;
        bool registered;
        bool trusted;
    };
    // The trusted one last: a started-from mark, once set, stays.
    for (const Row& row : {Row{"unregistered", true, false, false}, Row{"shared", false, true, false},
                           Row{"installed", true, true, true}}) {
        SCOPED_TRACE(row.name);
        suite.clearInstallations();
        const QString folder = suite.install(AppManager::ScreenRecorder, QString::fromLatin1(row.name));
        if (!row.trustedFolder)
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteGroup);
        if (row.registered)
            suite.registerInstallation(suite.connectIdOf(AppManager::ScreenRecorder), folder);
        const QString companionId = suite.connectIdOf(AppManager::ScreenRecorder);
        suite.setCompanion(companionId, 1,
                           {QString::fromUtf8(DefaultProtocol().StartFrom(companionId)),
                            QString::fromUtf8(DefaultProtocol().OpenProject("/projects/" + QString::fromLatin1(row.name)))});
        ProjectRecorder recorder(controller);
        QProcess companion;
        startCompanion(companion, folder, AppManager::ScreenRecorder);
        // Its answer to the availability question is taken from anyone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.IsConnected(AppManager::ScreenRecorder); }, 5000));
        controller.SendIPCMessage(AppManager::ScreenRecorder, controller.GetProtocol()->StartFrom(suite.ownConnectId()),
                                  {}, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.projects.isEmpty(); }, 5000));
        EXPECT_EQ(recorder.senders, QStringList{companionId});
        EXPECT_EQ(recorder.trusted, QList<bool>{row.trusted});
        EXPECT_EQ(controller.IsStartedFrom(AppManager::ScreenRecorder), row.trusted);
        EXPECT_TRUE(controller.CurrentSender().isEmpty());
        companion.kill();
        companion.waitForFinished();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.IsAlone(); }, 5000));
    }
}

TEST_F(SuiteTest, CommandsCountFromTheCompanionServingTheBusToWhichTheEditorIsAClient) {
    const QString folder = suite.install(AppManager::ScreenRecorder, QStringLiteral("installed"));
    const QString companionId = suite.connectIdOf(AppManager::ScreenRecorder);
    suite.registerInstallation(companionId, folder);
    suite.setCompanion(companionId, 1,
                       {QString::fromUtf8(DefaultProtocol().StartFrom(companionId)),
                        QString::fromUtf8(DefaultProtocol().OpenProject(QStringLiteral("/projects/served")))},
                       true);
    QProcess companion;
    startCompanion(companion, folder, AppManager::ScreenRecorder);
    const QString socket = Korvel::Ziveva::SocketName(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000)) << "the companion serves";

    IPCController controller(suite.customization(), nullptr, QString());
    ProjectRecorder recorder(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.IsConnected(AppManager::ScreenRecorder); }, 10000));
    controller.SendIPCMessage(AppManager::ScreenRecorder, controller.GetProtocol()->StartFrom(suite.ownConnectId()),
                              {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.projects.isEmpty(); }, 5000));
    EXPECT_EQ(recorder.senders, QStringList{companionId});
    EXPECT_EQ(recorder.trusted, QList<bool>{true});
    EXPECT_TRUE(controller.IsStartedFrom(AppManager::ScreenRecorder));
    companion.kill();
    companion.waitForFinished();
}

TEST_F(IPCControllerTest, ACompanionThatDoesNotAnswerIsAskedOnceWaitedForIdlyAndVouchedForByNobody) {
    const QString folder = suite.install(AppManager::ScreenRecorder, QStringLiteral("installed"));
    const QString companionId = suite.connectIdOf(AppManager::ScreenRecorder);
    suite.registerInstallation(companionId, folder);
    suite.setCompanion(companionId, 1000);
    QProcess companion;
    startCompanion(companion, folder, AppManager::ScreenRecorder);
    FalseWitness witness(suite.ownConnectId(), companionId);
    ASSERT_TRUE(witness.context.WaitMember(companionId, 10000));

    const auto cpuBefore = processCpuTime();
    const auto wallBefore = std::chrono::steady_clock::now();
    EXPECT_FALSE(controller.IsConnected(AppManager::ScreenRecorder)) << "another member's word does not count";
    const auto wall = std::chrono::steady_clock::now() - wallBefore;
    const auto cpu = processCpuTime() - cpuBefore;
    EXPECT_LT(cpu * 4, wall) << "the wait keeps a core busy: " << cpu.count() << " ns of CPU in " << wall.count()
                             << " ns";
    EXPECT_TRUE(QTest::qWaitFor([&] { return suite.questionsAsked() == 4; }, 5000)) << suite.questionsAsked();

    // Later checks answer from what the companion said, without asking or
    // running events.
    bool ranEvents = false;
    QTimer::singleShot(0, [&] { ranEvents = true; });
    EXPECT_FALSE(controller.IsConnected(AppManager::ScreenRecorder));
    EXPECT_FALSE(ranEvents);
    QTest::qWait(200);
    EXPECT_EQ(suite.questionsAsked(), 4);
    companion.kill();
    companion.waitForFinished();
}

TEST_F(IPCControllerTest, TheBusItServesTakesFourPeersOfAKindAndHoldsOthersToShortMessages) {
    ProjectRecorder recorder(controller);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(Korvel::Ziveva::SocketName(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT)); },
        10000));
    const QString recorderId = suite.connectIdOf(AppManager::ScreenRecorder);
    std::vector<std::unique_ptr<RawPeer>> recorders;
    std::vector<std::unique_ptr<RawPeer>> strangers;
    for (int i = 0; i < 4; ++i) {
        recorders.push_back(std::make_unique<RawPeer>(anotherBuild(recorderId, 10 + i)));
        ASSERT_TRUE(recorders.back()->member()) << i;
        strangers.push_back(std::make_unique<RawPeer>(QStringLiteral("stranger %1").arg(i)));
        ASSERT_TRUE(strangers.back()->member()) << i;
    }
    RawPeer fifthRecorder(anotherBuild(recorderId, 20));
    EXPECT_TRUE(fifthRecorder.closed());
    RawPeer fifthStranger(QStringLiteral("stranger 4"));
    EXPECT_TRUE(fifthStranger.closed());
    RawPeer capture(suite.connectIdOf(AppManager::VideoCapture));
    EXPECT_TRUE(capture.member()) << "another application has room of its own";

    // A path of 100 kB: a suite application's message, not a stranger's.
    const QString path = "/" + QString(100000, 'p');
    strangers.front()->say(suite.ownConnectId(), controller.GetProtocol()->OpenProject(path));
    EXPECT_TRUE(strangers.front()->closed());
    recorders.front()->say(suite.ownConnectId(), controller.GetProtocol()->OpenProject(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.projects.isEmpty(); }, 10000));
    EXPECT_EQ(recorder.projects, QStringList{path});
    EXPECT_EQ(recorder.senders, QStringList{recorders.front()->name});
    EXPECT_EQ(recorders.front()->socket.state(), QLocalSocket::ConnectedState);
}
