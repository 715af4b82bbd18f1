#include <appaids/SingleInstance.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFileOpenEvent>
#include <QtNetwork/QLocalSocket>

#include <ChildProcess.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Korvel::App::OtherInstancesHandler;
using Korvel::App::SingleInstance;

const QString key = QStringLiteral("Korvel Test");

// Runs the GUI thread's events until `done` or 10 s.
bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Collects the file-open events posted to the application.
class FileOpens : public QObject {
public:
    FileOpens() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::FileOpen)
            files << static_cast<QFileOpenEvent*>(event)->file();
        return false;
    }
    QStringList files;
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        runtime = dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        chmod(QFile::encodeName(runtime).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previousRuntime); }

    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        return path;
    }

    // Hands `arguments` over from a thread of its own while this thread
    // serves the running instance; whether it was taken over.
    bool handOver(SingleInstance& later, const QStringList& arguments) {
        std::atomic<bool> done = false;
        std::atomic<bool> tookOver = false;
        std::thread starter([&] {
            OtherInstancesHandler handler(later, key);
            handler.processInstances(arguments);
            tookOver = handler.tookOver();
            done = true;
        });
        const bool finished = WaitFor([&] { return done.load(); });
        starter.join();
        return finished && tookOver;
    }

    QTemporaryDir dir;
    QString runtime;
    QByteArray previousRuntime;
};

TEST_F(SingleInstanceTest, OneInstanceHoldsTheKeyUntilItEnds) {
    auto first = std::make_unique<SingleInstance>(key);
    EXPECT_FALSE(first->IsAnotherRunning());
    SingleInstance second(key);
    EXPECT_TRUE(second.IsAnotherRunning());
    EXPECT_FALSE(second.WaitForOtherInstance(10));
    EXPECT_FALSE(SingleInstance(QStringLiteral("Other key")).IsAnotherRunning());

    first.reset();
    EXPECT_TRUE(second.WaitForOtherInstance(10));
    EXPECT_FALSE(second.IsAnotherRunning());
    QFileInfo socket(SingleInstance::SocketPath(key));
    ASSERT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledInstanceIsTakenOver) {
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance dying(key);
        _exit(dying.IsAnotherRunning() ? 1 : 0);  // ends without letting go
    }
    ASSERT_EQ(TestSupport::waitChild(child), 0);
    SingleInstance next(key);
    EXPECT_FALSE(next.IsAnotherRunning());
}

TEST_F(SingleInstanceTest, TheHandOverCarriesOnlyThePathsTheFilterTakes) {
    FileOpens opens;
    SingleInstance running(key);
    running.setPathFilter([](const QString& path) { return path.endsWith(QLatin1String(".rmpj")) && QFile::exists(path); });
    SingleInstance later(key);
    ASSERT_TRUE(later.IsAnotherRunning());

    const QString project = file(QStringLiteral("film.rmpj"));
    const QString text = file(QStringLiteral("notes.txt"));
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(handOver(later, {QStringLiteral("film.rmpj"), dir.filePath(QStringLiteral("missing.rmpj")), text,
                                 QStringLiteral("--mode"), QStringLiteral("slideshow")}));
    ASSERT_TRUE(WaitFor([&] { return !opens.files.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(opens.files, QStringList{project});
}

TEST_F(SingleInstanceTest, AMalformedOrOversizedHandOverIsRefused) {
    FileOpens opens;
    SingleInstance running(key);
    running.setPathFilter([](const QString&) { return true; });
    const QString project = file(QStringLiteral("film.rmpj"));
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << QStringList{project};
    }
    QByteArray truncated;
    QDataStream(&truncated, QIODevice::WriteOnly) << quint32(body.size() - 3);
    QByteArray oversized;
    QDataStream(&oversized, QIODevice::WriteOnly) << quint32(0xFFFFFFF0);
    for (const QByteArray& packet : {truncated + body.left(body.size() - 3), oversized + body}) {
        std::atomic<bool> refused = false;
        std::atomic<bool> closed = false;
        std::atomic<bool> finished = false;
        std::thread peer([&] {
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::SocketPath(key));
            if (!socket.waitForConnected(5000)) {
                finished = true;
                return;
            }
            socket.write(packet);
            socket.waitForBytesWritten(5000);
            socket.waitForReadyRead(5000);
            refused = socket.read(1).isEmpty();
            // Refused, not left waiting for the rest of the announced size.
            closed = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(5000);
            finished = true;
        });
        WaitFor([&] { return bool(finished); });
        peer.join();
        EXPECT_TRUE(refused);
        EXPECT_TRUE(closed);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(opens.files.isEmpty());
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user";
    FileOpens opens;
    SingleInstance running(key);
    running.setPathFilter([](const QString&) { return true; });
    const QString project = file(QStringLiteral("film.rmpj"));
    // Only the credentials check stands between the other user and the socket.
    const QString socketPath = SingleInstance::SocketPath(key);
    ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(socketPath).constData(), 0777), 0);
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        out << QStringList{project};
    }
    QByteArray packet;
    QDataStream(&packet, QIODevice::WriteOnly) << quint32(body.size());
    packet += body;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(QFileInfo(socketPath).fileName());
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof(address.sun_path) - 1));

    const pid_t child = TestSupport::startAsNobody(QFile::encodeName(runtime).toStdString(), [&] {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            return 4;
        // A refusal may close the socket before the hand-over is written.
        if (send(descriptor, packet.constData(), packet.size(), MSG_NOSIGNAL) != packet.size())
            return errno == EPIPE || errno == ECONNRESET ? 0 : 5;
        char reply;
        const ssize_t count = read(descriptor, &reply, 1);
        return count == 0 || (count < 0 && errno == ECONNRESET) ? 0 : 1;
    });
    ASSERT_GT(child, 0);
    EXPECT_EQ(TestSupport::waitChild(child, std::chrono::seconds(20), [] { QCoreApplication::processEvents(); }), 0)
        << "the other user's hand-over was answered";
    QCoreApplication::processEvents();
    EXPECT_TRUE(opens.files.isEmpty());
}

}  // namespace
