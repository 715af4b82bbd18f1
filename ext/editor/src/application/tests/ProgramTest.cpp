// The reelmont program itself, each run with its own home and runtime
// folders, its log on the standard error at verbose level 1.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <sys/stat.h>

namespace {

constexpr int startTimeout = 60000;

// The controllers' endpoints in the order the program builds them.
const std::vector<std::string> controllerOrder = {
    "Connection::Synchronizer",
    "Task::Controller",
    "Device::Controller",
    "Media::Controller",
    "Resource::Controller",
    "Playback::Controller",
    "Composition::Controller",
    "State::Controller",
    "PreviewController",
    "CollectionController",
    "Timeline::Controller",
    "VideoSourceController",
    "Capture::Controller",
    "Capture::CountDownController",
    "Stabilization::Controller",
    "FreezeFrame::Controller",
    "BeatDetection::Controller",
    "Ruler::Controller",
    "Editor::Controller",
    "PersistentItemController",
    "VideoAnalysis::Controller",
    "FilmStrip::Controller",
};

class Folders {
public:
    Folders() {
        QDir().mkpath(home());
        QDir().mkpath(runtime());
        chmod(QFile::encodeName(runtime()).constData(), 0700);
    }
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString runtime() const { return dir.filePath(QStringLiteral("runtime")); }
    QString file(const QString& name) const {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
        return path;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

class Program {
public:
    Program(const Folders& folders, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folders.home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtime());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("KORVEL_OPENGL"));
        environment.insert(QStringLiteral("GLOG_logtostderr"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GLOG_v"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folders.dir.path());
        process.start(QStringLiteral(KORVEL_REELMONT), arguments);
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Reads the log until `pattern` matches; the match, or empty.
    QString waitForLog(const QString& pattern, int timeout = startTimeout) {
        const QRegularExpression expression(pattern);
        QDeadlineTimer deadline(timeout);
        while (true) {
            log += QString::fromUtf8(process.readAllStandardError());
            const QRegularExpressionMatch match = expression.match(log);
            if (match.hasMatch())
                return match.captured(match.lastCapturedIndex());
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return {};
            process.waitForReadyRead(100);
        }
    }
    bool shown() { return !waitForLog(QStringLiteral("Main window shown: (.+)")).isEmpty(); }

    // The exit code, or -1 when it crashed or did not end.
    int exitCode(int timeout = startTimeout) {
        if (!process.waitForFinished(timeout) && process.state() != QProcess::NotRunning)
            return -1;
        log += QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    void signal(int number) { ::kill(pid_t(process.processId()), number); }

    // The endpoints named in the log lines "Endpoint <verb>: ", within the
    // first `length` characters of the log (all of it when negative).
    std::vector<std::string> endpoints(const char* verb, int length = -1) const {
        std::vector<std::string> names;
        const QRegularExpression line(QStringLiteral("Endpoint %1: (.+)$").arg(QLatin1String(verb)),
                                      QRegularExpression::MultilineOption);
        auto it = line.globalMatch(log.left(length));
        while (it.hasNext())
            names.push_back(it.next().captured(1).toStdString());
        return names;
    }

    QProcess process;
    QString log;
};

// The first joining (or last leaving) of each controller, in log order.
std::vector<std::string> controllersIn(std::vector<std::string> names, bool last) {
    if (last)
        std::reverse(names.begin(), names.end());
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (std::find(controllerOrder.begin(), controllerOrder.end(), name) != controllerOrder.end() &&
            std::find(found.begin(), found.end(), name) == found.end())
            found.push_back(name);
    if (last)
        std::reverse(found.begin(), found.end());
    return found;
}

bool processGone(long long pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int state = text.lastIndexOf(')') + 2;
    return state < text.size() && (text[state] == 'Z' || text[state] == 'X');
}

TEST(Program, QuittingEndsWithTheEventLoopsCodeAndTearsTheControllersDownInReverse) {
    Folders folders;
    Program program(folders, {});
    ASSERT_TRUE(program.shown()) << program.log.toStdString();
    // A first start in an empty home opens a new, empty project.
    EXPECT_NE(program.log.indexOf(QStringLiteral("Main window shown: Korvel Reelmont - New Project")), -1)
        << program.log.toStdString();
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(), 0) << program.log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folders.home() + QStringLiteral("/.config/Korvel/Reelmont.ini")))
        << "the window's layout is kept in the settings";

    EXPECT_EQ(controllersIn(program.endpoints("joined"), false), controllerOrder);
    std::vector<std::string> reverse(controllerOrder.rbegin(), controllerOrder.rend());
    EXPECT_EQ(controllersIn(program.endpoints("left"), true), reverse);
    // Every endpoint that joined, the controllers' parts included, has left.
    std::vector<std::string> joined = program.endpoints("joined");
    std::vector<std::string> left = program.endpoints("left");
    EXPECT_GT(joined.size(), controllerOrder.size());
    std::sort(joined.begin(), joined.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, joined);
}

TEST(Program, ASecondStartHandsOverOnlyExistingProjectsAndPackagesAndEndsWithOne) {
    Folders folders;
    Program first(folders, {});
    ASSERT_TRUE(first.shown()) << first.log.toStdString();
    const QString project = folders.file(QStringLiteral("film.rmpj"));
    const QString package = folders.file(QStringLiteral("extras.kpack"));
    folders.file(QStringLiteral("notes.txt"));

    Program second(folders, {QStringLiteral("film.rmpj"), QStringLiteral("missing.rmpj"), QStringLiteral("notes.txt"),
                             package, QStringLiteral("--mode"), QStringLiteral("slideshow")});
    EXPECT_EQ(second.exitCode(), 1) << second.log.toStdString();
    EXPECT_TRUE(controllersIn(second.endpoints("joined"), false).empty()) << "the second start built no controller";
    EXPECT_NE(second.log.indexOf(QStringLiteral("The running instance took this start over")), -1);

    EXPECT_FALSE(first.waitForLog(QStringLiteral("Took a handed-over file: .*extras.kpack")).isEmpty());
    EXPECT_NE(first.log.indexOf(QStringLiteral("Took a handed-over file: ") + project), -1) << first.log.toStdString();
    for (const char* dropped : {"/\\S*missing.rmpj", "/\\S*notes.txt", "/\\S*slideshow", "--mode"})
        EXPECT_TRUE(first.log.contains(QRegularExpression(QStringLiteral("Dropped a handed-over argument: ") +
                                                          QLatin1String(dropped) + QStringLiteral("$"),
                                                          QRegularExpression::MultilineOption)))
            << dropped;
    EXPECT_EQ(first.log.count(QStringLiteral("Took a handed-over file")), 2);
    first.signal(SIGTERM);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Program, AKilledInstanceDoesNotBlockTheNextStart) {
    Folders folders;
    {
        Program killed(folders, {});
        ASSERT_TRUE(killed.shown()) << killed.log.toStdString();
        killed.signal(SIGKILL);
        EXPECT_EQ(killed.exitCode(), -1);
    }
    Program next(folders, {});
    ASSERT_TRUE(next.shown()) << next.log.toStdString();
    next.signal(SIGINT);
    EXPECT_EQ(next.exitCode(), 0) << next.log.toStdString();
}

TEST(Program, SwitchingToSoftwareOpenglRestartsTheProgramWithTwo) {
    Folders folders;
    {
        QSettings product(folders.home() + QStringLiteral("/.config/Korvel/Reelmont.ini"), QSettings::IniFormat);
        product.setValue(QStringLiteral("softwareOpengl"), true);
    }
    Program first(folders, {});
    const QString pid = first.waitForLog(QStringLiteral("Restarting the program as process (\\d+)"));
    EXPECT_EQ(first.exitCode(), 2) << first.log.toStdString();
    // The restarted program writes to the same pipe: only the log before the restart is the first's.
    const int restart = first.log.indexOf(QStringLiteral("Restarting the program as process"));
    EXPECT_TRUE(controllersIn(first.endpoints("joined", restart), false).empty());
    ASSERT_FALSE(pid.isEmpty()) << first.log.toStdString();

    // The restarted program renders in software and stays; SIGTERM ends it.
    const long long restarted = pid.toLongLong();
    QFile environment(QStringLiteral("/proc/%1/environ").arg(restarted));
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    EXPECT_TRUE(environment.readAll().split('\0').contains("KORVEL_OPENGL=software"));
    const QString socket = folders.runtime() + QStringLiteral("/KorvelReelmont.socket");
    QDeadlineTimer deadline(startTimeout);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && !processGone(restarted))
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(socket)) << "the restarted program runs as the one instance";
    ::kill(pid_t(restarted), SIGTERM);
    deadline.setRemainingTime(startTimeout);
    while (!processGone(restarted) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_TRUE(processGone(restarted));
}

}  // namespace
