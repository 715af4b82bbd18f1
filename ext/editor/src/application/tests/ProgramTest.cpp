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
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include "GeneratedProject.h"
#include "ProgramRun.h"

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <csignal>
#include <sys/stat.h>

namespace {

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
    "Statistics::Controller",
    "PreviewController",
    "CollectionController",
    "Timeline::Controller",
    "Slideshow::Controller",
    "VideoSourceController",
    "Capture::Controller",
    "Capture::CountDownController",
    "IPC::Controller::Engine",
    "Stabilization::Controller",
    "FreezeFrame::Controller",
    "BeatDetection::Controller",
    "Ruler::Controller",
    "Autotest::Controller",
    "Editor::Controller",
    "PersistentItemController",
    "VideoAnalysis::Controller",
    "FilmStrip::Controller",
    "Package::Controller",
    "Download::Controller",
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

// Runs xdotool with `arguments`, as a user's keys and the window system's
// queries; false when it failed or did not end in time (a window that
// "search --sync" waits for never came).
bool xdotool(const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(startTimeout)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Searches the windows, again when one went while xdotool looked at it
// (which ends it with an X error).
bool search(const QStringList& arguments) {
    QDeadlineTimer deadline(startTimeout);
    while (!xdotool(QStringList{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible")} +
                    arguments)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Waits for a shown window whose title matches `title` and gives it the
// keyboard.
bool focus(const QString& title) {
    return search({QStringLiteral("--name"), title, QStringLiteral("windowfocus"), QStringLiteral("--sync")});
}

// Presses `keys` (xdotool key names) in the window titled `title`, as the
// keyboard does.
bool keysTo(const QString& title, const QStringList& keys) {
    return focus(title) && xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

// Types `text` in the window titled `title`, as the keyboard does.
bool textTo(const QString& title, const QString& text) {
    return focus(title) && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// Whether a shown window's title matches `title` within the start timeout.
bool windowShown(const QString& title) { return search({QStringLiteral("--name"), title}); }

// Whether no shown window's title matches `title` within `ms` milliseconds.
bool windowGone(const QString& title, int ms) {
    QDeadlineTimer deadline(ms);
    while (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Runs `step` on the window titled `title`, again while the window stays:
// keys that come before the window takes them are lost.
bool stepUntilGone(const QString& title, const std::function<bool()>& step) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!step())
            return false;
        if (windowGone(title, 3000))
            return true;
    }
    return false;
}

// Chooses `path` in the file dialog titled `title` as a user does: types it
// over the name field and presses Return, and does so again while the
// dialog stays. A dialog that has not read its folder yet may take the
// folder for the choice, step into it and clear the field.
bool chooseIn(const QString& title, const QString& path) {
    return stepUntilGone(title, [&] {
        return keysTo(title, {QStringLiteral("ctrl+a")}) && textTo(title, path) &&
               keysTo(title, {QStringLiteral("Return")});
    });
}

// Answers the message box titled `title` with Return, again while it stays.
bool answer(const QString& title) {
    return stepUntilGone(title, [&] { return keysTo(title, {QStringLiteral("Return")}); });
}

// The pixels of the screen within 40 levels of `colour` in each channel.
int pixelsNear(QRgb colour) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if (std::abs(qRed(line[x]) - qRed(colour)) <= 40 && std::abs(qGreen(line[x]) - qGreen(colour)) <= 40 &&
                std::abs(qBlue(line[x]) - qBlue(colour)) <= 40)
                ++count;
    }
    return count;
}

// Waits until at least `least` pixels of the screen show `colour`.
bool screenShows(QRgb colour, int least) {
    QDeadlineTimer deadline(startTimeout);
    while (pixelsNear(colour) < least) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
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
    // The application object goes last: it shuts the player's OpenGL down
    // once every controller has left.
    const int lastLeft = program.log.lastIndexOf(QStringLiteral("Endpoint left: Connection::Synchronizer"));
    const int glDown = program.log.indexOf(QStringLiteral("OpenGL shut down"));
    EXPECT_NE(glDown, -1) << program.log.toStdString();
    EXPECT_GT(glDown, lastLeft);
    // Every endpoint that joined, the controllers' parts included, has left.
    std::vector<std::string> joined = program.endpoints("joined");
    std::vector<std::string> left = program.endpoints("left");
    EXPECT_GT(joined.size(), controllerOrder.size());
    std::sort(joined.begin(), joined.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, joined);
}

// A user's session through the real program: the start dialog closed with
// Escape, a clip added through the add-media dialog plays, the project saved
// under a name and the program left through its menu; the project named on
// the next start's command line opens with the clip.
TEST(Program, AClipAddedAndSavedOpensAgainFromTheCommandLine) {
    // One second of magenta, then one of cyan, with a tone.
    const QString clip = QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "magenta_then_cyan.mp4",
        {"-f", "lavfi", "-i", "color=c=magenta:s=322x240:r=25:d=1", "-f", "lavfi", "-i",
         "color=c=cyan:s=322x240:r=25:d=1", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-filter_complex",
         "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a", "-pix_fmt", "yuv420p", "-c:v", "libx264",
         "-c:a", "aac", "-f", "mp4"}));
    const QRgb magenta = qRgb(255, 0, 255);
    const QRgb cyan = qRgb(0, 255, 255);
    const int picture = 20000;  // pixels of the player's picture, at the least
    Folders folders;
    const QString project = folders.path(QStringLiteral("holiday.rmpj"));
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - ");
    {
        Program program(folders, {});
        ASSERT_TRUE(program.shown()) << program.log.toStdString();
        ASSERT_TRUE(keysTo(QStringLiteral("^New project$"), {QStringLiteral("Escape")}));
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - New Project ?$")));
        // A first start shows the editor's tutorial over the window; the user closes it.
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
        EXPECT_LT(pixelsNear(magenta), picture / 10) << "an empty project shows no clip";

        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("ctrl+o")}));
        ASSERT_TRUE(chooseIn(QStringLiteral("^Open Media Files$"), clip));
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - New Project \\*$"))) << "the project is modified";
        // The first clips bring the tutorial about them.
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
        EXPECT_TRUE(screenShows(magenta, picture)) << "the player shows the clip's first frame";
        // Play / Pause of the Playback menu, from the keyboard.
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("alt+p"), QStringLiteral("p")}));
        EXPECT_TRUE(screenShows(cyan, picture)) << "the clip plays to its second colour";

        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("ctrl+shift+s")}));
        ASSERT_TRUE(chooseIn(QStringLiteral("^Save Project$"), project));
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - holiday ?$"))) << "saved, no longer modified";
        EXPECT_TRUE(QFileInfo(project).size() > 0);

        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("alt+f"), QStringLiteral("x")}));
        EXPECT_EQ(program.exitCode(), 0) << program.log.toStdString();
        EXPECT_EQ(controllersIn(program.endpoints("joined"), false), controllerOrder);
    }
    Program again(folders, {project});
    ASSERT_TRUE(again.shown()) << again.log.toStdString();
    EXPECT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - holiday ?$"))) << again.log.toStdString();
    EXPECT_TRUE(screenShows(magenta, picture)) << "the reopened project shows the clip";
    again.signal(SIGTERM);
    EXPECT_EQ(again.exitCode(), 0) << again.log.toStdString();
}

// Adds the clip through the add-media dialog of the main window, and
// chooses it again when the program says the dialog closed with nothing
// chosen: on a loaded machine the dialog may take the keys too late.
bool addMedia(Program& program, const QString& clip) {
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - ");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int from = program.logSoFar().size();
        if (!keysTo(mainWindow, {QStringLiteral("ctrl+o")}) || !chooseIn(QStringLiteral("^Open Media Files$"), clip))
            return false;
        const QString chosen = program.waitForLog(QStringLiteral("Open Media Files: (\\d+) chosen"), startTimeout, from);
        if (chosen.isEmpty())
            return false;
        if (chosen != QStringLiteral("0"))
            return true;
    }
    return false;
}

QString blueSecond() {
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "blue_second.mp4", {"-f", "lavfi", "-i", "color=c=blue:s=160x120:r=25:d=1", "-pix_fmt", "yuv420p", "-c:v",
                            "libx264", "-f", "mp4"}));
}

// Waits until the killed run's log names the autosave that `pattern`
// captures and the file holds it, then kills the run; the autosave's path.
QString autosavedThenKilled(Program& killed, const QString& pattern) {
    const QString autosave = killed.waitForLog(pattern);
    QDeadlineTimer deadline(startTimeout);
    while (!autosave.isEmpty() && !QFileInfo(autosave).size() && !deadline.hasExpired())
        QThread::msleep(50);
    killed.signal(SIGKILL);
    EXPECT_EQ(killed.exitCode(), -1);
    return QFileInfo(autosave).size() ? autosave : QString();
}

// A new run that offers the autosave, restored by the user into a window
// titled `title`, and ends at a termination signal.
void expectRecovered(const Folders& folders, const QString& title) {
    Program again(folders, {});
    ASSERT_TRUE(again.shown()) << again.log.toStdString();
    ASSERT_TRUE(keysTo(QStringLiteral("^Recover editing session$"), {QStringLiteral("Return")}))
        << again.log.toStdString();
    EXPECT_TRUE(windowShown(title)) << "restored, and not saved yet";
    again.signal(SIGTERM);
    EXPECT_EQ(again.exitCode(), 0) << again.log.toStdString();
}

// A run killed while the project it opened had unsaved edits: the next
// start offers the project's autosave, and the restored edits are there;
// a termination signal then keeps that autosave for another start.
TEST(Program, TheEditsOfAKilledRunAreOfferedAtTheNextStart) {
    const QString clip = blueSecond();
    Folders folders;
    const QString project = folders.path(QStringLiteral("trip.rmpj"));
    const QString autosave = folders.path(QStringLiteral("trip.autosave.rmpj"));
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - ");
    ASSERT_TRUE(ProgramTests::writeProject(project, {}));
    {
        Program killed(folders, {project});
        ASSERT_TRUE(killed.shown()) << killed.log.toStdString();
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - trip ?$")));
        // The first start's tutorial goes first.
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
        ASSERT_TRUE(addMedia(killed, clip)) << killed.logSoFar().toStdString();
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - trip \\*$")));
        ASSERT_EQ(autosavedThenKilled(killed, QStringLiteral("Write file project.xml in archive (\\S*trip.autosave.rmpj)")),
                  autosave);
    }
    expectRecovered(folders, QStringLiteral("^Korvel Reelmont - trip \\*$"));
    EXPECT_GT(QFileInfo(autosave).size(), 0) << "nothing was asked, and the autosave stays";
}

// A run that opened a project of another folder than the project folder it
// started with, then made a new project and was killed with its edits
// autosaved: the next start offers them.
TEST(Program, TheUntitledWorkOfAKilledRunIsOfferedAfterAProjectOfAnotherFolderWasOpened) {
    const QString clip = blueSecond();
    Folders folders;
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("elsewhere"))));
    const QString project = folders.path(QStringLiteral("elsewhere/trip.rmpj"));
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - ");
    ASSERT_TRUE(ProgramTests::writeProject(project, {}));
    {
        Program killed(folders, {project});
        ASSERT_TRUE(killed.shown()) << killed.log.toStdString();
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - trip ?$")));
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("ctrl+n")}));
        ASSERT_TRUE(keysTo(QStringLiteral("^New project$"), {QStringLiteral("Escape")}));
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - New Project ?$")));
        ASSERT_TRUE(addMedia(killed, clip)) << killed.logSoFar().toStdString();
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - New Project \\*$"))) << killed.logSoFar().toStdString();
        const QString autosave =
            autosavedThenKilled(killed, QStringLiteral("Write file project.xml in archive (\\S*/autosave.rmpj)"));
        ASSERT_FALSE(autosave.isEmpty()) << killed.log.toStdString();
        // In the program's own folder, apart from the user's projects.
        EXPECT_TRUE(autosave.startsWith(folders.home() + QStringLiteral("/.local/share/"))) << autosave.toStdString();
    }
    expectRecovered(folders, QStringLiteral("^Korvel Reelmont - New Project \\*$"));
}

// A project in a folder that takes no autosave (read-only; a folder in the
// autosave's place blocks it for a user who may write anywhere): the user
// is told once, the edits are autosaved in the program's own folder, and
// the next start after a kill offers them for the project.
TEST(Program, AnAutosaveThatCanNotBeWrittenBesideTheProjectIsToldOnceAndRecoveredFromTheProgramsFolder) {
    const QString clip = blueSecond();
    Folders folders;
    const QString readOnly = folders.path(QStringLiteral("read-only"));
    const QString project = readOnly + QStringLiteral("/trip.rmpj");
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - ");
    const QString told = QStringLiteral("^Can not autosave project$");
    ASSERT_TRUE(QDir().mkpath(readOnly + QStringLiteral("/trip.autosave.rmpj")));
    ASSERT_TRUE(ProgramTests::writeProject(project, {}));
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    struct Writable {
        QString folder;
        ~Writable() { chmod(QFile::encodeName(folder).constData(), 0755); }
    } writable{readOnly};
    const QString fallback = QStringLiteral("Autosaved project into (\\S*trip.autosave.rmpj) instead of ");
    {
        // A user who has met the tutorial of the first clips. Its shade
        // comes when the clip lands, which under load can be after any key
        // meant to close it.
        QSettings global(folders.home() + QStringLiteral("/.config/Korvel/Global.ini"), QSettings::IniFormat);
        global.setValue(QStringLiteral("achievedTutorials"), QStringLiteral("ClipsAvailable"));
    }
    {
        Program killed(folders, {project});
        ASSERT_TRUE(killed.shown()) << killed.log.toStdString();
        ASSERT_TRUE(windowShown(QStringLiteral("^Korvel Reelmont - trip ?$")));
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
        ASSERT_TRUE(addMedia(killed, clip)) << killed.logSoFar().toStdString();
        ASSERT_TRUE(answer(told)) << killed.log.toStdString();
        const QString kept = killed.waitForLog(fallback);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_FALSE(kept.startsWith(readOnly)) << kept.toStdString();
        EXPECT_GT(QFileInfo(kept).size(), 0);

        // The next change, autosaved 10 seconds after the first, is not told
        // again: the add-media dialog opens, which a message box would block.
        ASSERT_TRUE(addMedia(killed, clip)) << killed.logSoFar().toStdString();
        ASSERT_FALSE(killed.waitForLog(QStringLiteral("instead of [\\s\\S]*") + fallback).isEmpty())
            << killed.logSoFar().toStdString();
        ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("ctrl+o")}));
        ASSERT_TRUE(keysTo(QStringLiteral("^Open Media Files$"), {QStringLiteral("Escape")}));
        EXPECT_EQ(killed.log.count(QRegularExpression(fallback)), 2);
        killed.signal(SIGKILL);
        EXPECT_EQ(killed.exitCode(), -1);
    }
    expectRecovered(folders, QStringLiteral("^Korvel Reelmont - trip \\*$"));
}

TEST(Program, ASecondStartHandsOverProjectsAndExistingPackagesOnlyAndEndsWithOne) {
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
    // A project that is gone is taken, for the window to say so.
    EXPECT_NE(first.log.indexOf(QStringLiteral("Took a handed-over file: ") + folders.path(QStringLiteral("missing.rmpj"))),
              -1);
    for (const char* dropped : {"/\\S*notes.txt", "/\\S*slideshow", "--mode"})
        EXPECT_TRUE(first.log.contains(QRegularExpression(QStringLiteral("Dropped a handed-over argument: ") +
                                                          QLatin1String(dropped) + QStringLiteral("$"),
                                                          QRegularExpression::MultilineOption)))
            << dropped;
    EXPECT_EQ(first.log.count(QStringLiteral("Took a handed-over file")), 3);
    // The handed-over project opens, and is no project: its failure is shown
    // as the program is told to end, which it does.
    EXPECT_TRUE(windowShown(QStringLiteral("^Can't load project file$")));
    first.signal(SIGTERM);
    EXPECT_EQ(first.exitCode(), 0);
}

// A second start with a project file that is gone: the running window says
// so, as a first start does.
TEST(Program, ASecondStartWithAProjectThatIsGoneIsToldInTheRunningWindow) {
    Folders folders;
    Program first(folders, {});
    ASSERT_TRUE(first.shown()) << first.log.toStdString();
    const QString gone = folders.path(QStringLiteral("Gone.rmpj"));
    Program second(folders, {gone});
    EXPECT_EQ(second.exitCode(), 1) << second.log.toStdString();
    EXPECT_FALSE(first.waitForLog(QStringLiteral("Took a handed-over file: .*Gone.rmpj")).isEmpty())
        << first.log.toStdString();
    EXPECT_TRUE(windowShown(QStringLiteral("^Can't load project file$"))) << first.logSoFar().toStdString();
    first.signal(SIGTERM);
    EXPECT_EQ(first.exitCode(), 0);
}

// A logout, a shutdown or a kill while the load of a project asks for a
// missing media file: the question and the load end, the window goes once,
// and the program ends cleanly without asking anything.
TEST(Program, ATerminationSignalDuringALoadsQuestionEndsTheProgramCleanly) {
    Folders folders;
    const QString project = folders.path(QStringLiteral("trip.rmpj"));
    ASSERT_TRUE(ProgramTests::writeProject(project, {ProgramTests::ClipFile(folders.path(QStringLiteral("gone.mp4")))}));
    Program program(folders, {project});
    ASSERT_TRUE(program.shown()) << program.log.toStdString();
    ASSERT_TRUE(windowShown(QStringLiteral("^Can't open the file$"))) << program.log.toStdString();
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(), 0) << program.log.toStdString();
    EXPECT_EQ(program.log.count(QStringLiteral("A termination signal begins quitting")), 1);
    std::vector<std::string> joined = program.endpoints("joined");
    std::vector<std::string> left = program.endpoints("left");
    std::sort(joined.begin(), joined.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, joined) << "the teardown ran to its end";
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

// The screen once it stops changing, within the start timeout; null when it
// keeps changing.
QImage settledScreen() {
    const auto grab = [] {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QDeadlineTimer deadline(startTimeout);
    QImage last = grab();
    while (!deadline.hasExpired()) {
        QThread::msleep(300);
        QImage now = grab();
        if (now == last)
            return now;
        last = now;
    }
    return QImage();
}

// A first start, through the start dialog, shows the editor's tutorial over
// the window: the window shows through its shade, dimmed, not black.
TEST(Program, TheFirstTutorialDimsTheWindowWithoutHidingIt) {
    Folders folders;
    Program program(folders, {});
    ASSERT_TRUE(program.shown()) << program.log.toStdString();
    ASSERT_TRUE(keysTo(QStringLiteral("^New project$"), {QStringLiteral("Escape")}));
    const QString mainWindow = QStringLiteral("^Korvel Reelmont - New Project ?$");
    ASSERT_TRUE(windowShown(mainWindow));
    const QImage shaded = settledScreen();
    ASSERT_FALSE(shaded.isNull());
    ASSERT_TRUE(keysTo(mainWindow, {QStringLiteral("Escape")}));
    QImage bare;
    QDeadlineTimer deadline(startTimeout);
    while ((bare = settledScreen()) == shaded && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_FALSE(bare.isNull());
    ASSERT_NE(bare, shaded) << "Escape closes the tutorial";

    // Of the window's pixels that are not black already, those the shade
    // darkened, and of them those it all but blacked out.
    int covered = 0, black = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            const int under = qGray(bare.pixel(x, y)), over = qGray(shaded.pixel(x, y));
            if (under < 32 || over >= under)
                continue;
            ++covered;
            black += over < under / 8;
        }
    EXPECT_GT(covered, bare.width() * bare.height() / 10) << "the tutorial shades the window";
    EXPECT_LT(black, covered / 20) << "the shade hides the window under black";
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(), 0) << program.log.toStdString();
}

}  // namespace
