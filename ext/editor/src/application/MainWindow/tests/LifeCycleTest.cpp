#include "MainWindowFixture.h"

#include <appshell/Application.h>
#include <settings/Filesystem.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <functional>
#include <string>

namespace MainWindowTests {
namespace {

const QString question = QStringLiteral("Save project");
const QString recovery = QStringLiteral("Recover editing session");

// The application events that the window publishes, in publishing order
// (the timeline view's ClipsAdded left out).
class Events : public PubSub::Subscriber<AppEvents::AppEventNotification> {
public:
    Events() : PubSub::Agent("Events") { subscribe(AppEvents::globalObject()); }
    void notify(const AppEvents::AppEventNotification& message) override {
        if (message.event != AppEvents::ClipsAdded)
            heard.push_back(message.event);
    }
    std::vector<AppEvents::Event> heard;
};

enum class Operation { New, Open, Close };
enum class Answer { Cancel, DontSave, SaveToItsFile, SaveAsCancelled, SaveFailsThenCancelled };

struct Row {
    Operation operation;
    Answer answer;
    // Whether the operation goes on after the question.
    bool proceeds;
};

std::string nameOf(const Row& row) {
    static const char* operations[] = {"new", "open", "close"};
    static const char* answers[] = {"cancel", "don't save", "save to its file", "save as cancelled",
                                    "save fails then cancelled"};
    return std::string(operations[int(row.operation)]) + ", " + answers[int(row.answer)];
}

class LifeCycleTest : public MainWindowFixture {
protected:
    // Runs the operation on a modified project and answers the question.
    void run(const Row& row) {
        SCOPED_TRACE(nameOf(row));
        const QString other = projectFile("other.rmpj");
        writeProject(other, 1);
        const int otherClips = 2;
        const QString own = projectFile("own.rmpj");
        addClip(clip(2));
        if (row.answer == Answer::SaveToItsFile) {
            ASSERT_TRUE(provider().save(own));
        }
        addClip(clip(3));
        ASSERT_TRUE(provider().isModified());
        const int clips = clipCount();

        const QString taken = sandbox.makeFolder(QStringLiteral("taken.rmpj"));
        switch (row.answer) {
        case Answer::Cancel:
            boxes.answer(QStringLiteral("Cancel"));
            break;
        case Answer::DontSave:
            boxes.answer(QStringLiteral("Don't save"));
            break;
        case Answer::SaveToItsFile:
            boxes.answer(QStringLiteral("Save"));
            break;
        case Answer::SaveAsCancelled:
            boxes.answer(QStringLiteral("Save"));
            answerFiles({QString()});
            break;
        case Answer::SaveFailsThenCancelled:
            boxes.answer(QStringLiteral("Save"));
            answerFiles({taken, QString()});
            break;
        }
        bool closed = false;
        QObject::connect(window.get(), &MainWindow::windowClosed, [&] { closed = true; });
        switch (row.operation) {
        case Operation::New:
            EXPECT_EQ(window->newProject(), row.proceeds);
            break;
        case Operation::Open:
            window->openProject(other);
            break;
        case Operation::Close:
            EXPECT_EQ(window->close(), row.proceeds);
            EXPECT_EQ(closed, row.proceeds);
            break;
        }
        TestSupport::settle();
        // A failed save is reported by the project state.
        const bool saveFails = row.answer == Answer::SaveFailsThenCancelled;
        ASSERT_EQ(boxes.shown.size(), saveFails ? 2u : 1u);
        EXPECT_EQ(boxes.shown[0].title, question);
        if (saveFails) {
            EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Can not save project file"));
        }

        if (!row.proceeds) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(provider().isModified());
            EXPECT_EQ(clipCount(), clips) << "nothing is discarded";
            return;
        }
        if (row.operation == Operation::New) {
            EXPECT_EQ(clipCount(), 0);
            EXPECT_FALSE(provider().isModified());
        } else if (row.operation == Operation::Open) {
            EXPECT_EQ(provider().projectPath(), other);
            EXPECT_EQ(clipCount(), otherClips);
        } else {
            EXPECT_FALSE(window->isVisible());
        }
        if (row.answer == Answer::SaveToItsFile) {
            window->loadProject(own);
            EXPECT_EQ(clipCount(), clips) << "the project was saved before it was left";
        }
    }
};

TEST_F(LifeCycleTest, NewOpenAndCloseOnAModifiedProject) {
    const Row rows[] = {
        {Operation::New, Answer::Cancel, false},
        {Operation::New, Answer::DontSave, true},
        {Operation::New, Answer::SaveToItsFile, true},
        {Operation::New, Answer::SaveAsCancelled, false},
        {Operation::New, Answer::SaveFailsThenCancelled, false},
        {Operation::Open, Answer::Cancel, false},
        {Operation::Open, Answer::DontSave, true},
        {Operation::Open, Answer::SaveToItsFile, true},
        {Operation::Open, Answer::SaveAsCancelled, false},
        {Operation::Open, Answer::SaveFailsThenCancelled, false},
        {Operation::Close, Answer::Cancel, false},
        {Operation::Close, Answer::DontSave, true},
        {Operation::Close, Answer::SaveToItsFile, true},
        {Operation::Close, Answer::SaveAsCancelled, false},
        {Operation::Close, Answer::SaveFailsThenCancelled, false},
    };
    for (const Row& row : rows) {
        run(row);
        // A fresh window and project folder for the next row.
        boxes.shown.clear();
        dropWindow();
        QDir(sandbox.makeFolder(QStringLiteral("projects"))).removeRecursively();
        QDir(sandbox.makeFolder(QStringLiteral("taken.rmpj"))).removeRecursively();
        makeWindow();
    }
}

TEST_F(LifeCycleTest, AFailedSaveAsksForAnotherFileUntilOneWorks) {
    addClip(clip());
    const QString taken = sandbox.makeFolder(QStringLiteral("taken.rmpj"));
    const QString good = projectFile("good.rmpj");
    answerFiles({taken, taken, good});
    EXPECT_TRUE(window->saveProject());
    EXPECT_EQ(provider().projectPath(), good);
    EXPECT_FALSE(provider().isModified());
}

TEST_F(LifeCycleTest, SavingUnderANameWithoutExtensionWritesAProjectFile) {
    const QString dotted = sandbox.makeFolder(QStringLiteral("jane.doe/Videos"));
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {projectFile("typed"), projectFile("typed.rmpj")},
        {dotted + "/film", dotted + "/film.rmpj"},
        {dotted + "/Trip v1.2", dotted + "/Trip v1.2.rmpj"},
        {dotted + "/loud.RMPJ", dotted + "/loud.RMPJ"},
    };
    for (const char* action : {"actionSaveProject", "actionSaveProjectAs"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(action) + " " + c.typed.toStdString());
            addClip(clip());
            const int clips = clipCount();
            answerFiles({c.typed});
            child<QAction>(action)->trigger();
            EXPECT_TRUE(QFileInfo(c.written).size() > 0);
            if (c.typed != c.written) {
                EXPECT_FALSE(QFileInfo::exists(c.typed));
            }
            EXPECT_EQ(provider().projectPath(), c.written);
            EXPECT_FALSE(provider().isModified());
            // What the command line and the open dialog take as a project.
            EXPECT_EQ(Filesystem::extractProjectFiles({c.written}), QStringList{c.written});
            ASSERT_TRUE(window->newProject());
            window->loadProject(c.written);
            EXPECT_EQ(clipCount(), clips) << "opens again";
            EXPECT_EQ(Filesystem::recentProjects().value(0), c.written);
            EXPECT_TRUE(boxes.shown.empty());
            ASSERT_TRUE(window->newProject());
            QFile::remove(c.written);
        }
    }
}

TEST_F(LifeCycleTest, TheAddMediaCommandPutsTheChosenFileOnTheTimeline) {
    answerFiles({clip()});
    child<QAction>("actionAddMediaFile")->trigger();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; }));
    EXPECT_TRUE(lengthBecomes(3000));
}

TEST_F(LifeCycleTest, AddingAFolderPutsItsMediaOnTheTimeline) {
    const QString folder = sandbox.makeFolder(QStringLiteral("footage"));
    ASSERT_TRUE(QFile::copy(clip(2), folder + QStringLiteral("/a.mp4")));
    answerFiles({folder});
    window->openAddDirectoryDialog();
    EXPECT_TRUE(lengthBecomes(2000));
    EXPECT_TRUE(child<TimelineWidget>("timeline")->isEnabled()) << "enabled again after the dialog";
}

// On a fresh home, without a videos folder yet, the media and folder
// choosers open in the nearest folder that exists, with nothing typed.
TEST_F(LifeCycleTest, OnAFreshHomeTheChoosersOpenInTheNearestFolderThatExists) {
    const QString home = sandbox.makeFolder(QStringLiteral("fresh-home"));
    const struct Home {
        explicit Home(const QString& path) : own(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(path)); }
        ~Home() { qputenv("HOME", own); }
        QByteArray own;
    } fresh(home);
    ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/Videos")));
    const struct {
        const char* what;
        std::function<void()> open;
    } choosers[] = {
        {"the Add files button", [this] { QTest::mouseClick(child<QToolButton>("addMediaButton"), Qt::LeftButton); }},
        {"the Add Media File command", [this] { child<QAction>("actionAddMediaFile")->trigger(); }},
        {"the Add folder button",
         [this] { QTest::mouseClick(child<QToolButton>("addDirectoryButton"), Qt::LeftButton); }},
    };
    for (const auto& chooser : choosers) {
        fileDialog = Shown();
        answerFiles({QString()});
        chooser.open();
        EXPECT_TRUE(TestSupport::pumpUntil([this] { return !fileDialog.caption.isEmpty(); })) << chooser.what;
        EXPECT_EQ(fileDialog.folder, home) << chooser.what;
        EXPECT_EQ(fileDialog.typedName, QString()) << chooser.what;
    }
    EXPECT_EQ(clipCount(), 0);
}

TEST_F(LifeCycleTest, TheOpenCommandAsksForAFileAndRemembersItsFolder) {
    const QString path = projectFile("chosen.rmpj");
    writeProject(path, 1);
    answerFiles({QString()});
    child<QAction>("actionOpenProject")->trigger();
    EXPECT_EQ(clipCount(), 0) << "a cancelled choice opens nothing";
    EXPECT_TRUE(provider().projectPath().isEmpty());

    QString loaded;
    QObject::connect(window.get(), &MainWindow::projectLoaded, [&](const QString& p) { loaded = p; });
    answerFiles({path});
    child<QAction>("actionOpenProject")->trigger();
    EXPECT_EQ(loaded, path);
    EXPECT_EQ(clipCount(), 2);
    EXPECT_EQ(Settings::projectPath(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LifeCycleTest, ACloseDuringTheNewProjectQuestionRunsAfterIt) {
    addClip(clip());
    int closes = 0;
    QObject::connect(window.get(), &MainWindow::windowClosed, [&] { ++closes; });
    boxes.answer(QStringLiteral("Don't save"), [&] {
        window->close();
        window->close();
    });
    boxes.answer(QStringLiteral("Don't save"));
    EXPECT_FALSE(window->newProject()) << "the close cancelled the new project";
    EXPECT_GT(clipCount(), 0);
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return closes > 0; }));
    TestSupport::settle();
    EXPECT_EQ(closes, 1) << "the second close was dropped";
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, question) << "the deferred close asks again";
    EXPECT_FALSE(window->isVisible());
}

// A window started over the autosave that an earlier session left when it
// ended without closing.
class RecoveryTest : public LifeCycleTest {
protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        if (IsSkipped())
            return;
        dropWindow();
        states = std::make_unique<State::Controller>(true, QStringLiteral("rmpj"), autosaveFolder);
        makeWindow();
        addClip(clip());
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return provider().hasAutoSave(); }));
        dropWindow();
        states = std::make_unique<State::Controller>(false, QStringLiteral("rmpj"), autosaveFolder);
        const QStringList left = QDir(autosaveFolder).entryList({QStringLiteral("*.rmpj")}, QDir::Files);
        ASSERT_EQ(left.size(), 1);
        autosave = QDir(autosaveFolder).filePath(left.first());
        makeWindow();
        ASSERT_TRUE(provider().hasAutoSave());
    }

    Events events;
    QString autosave;
};

TEST_F(RecoveryTest, AFailingAutosaveIsReportedAndNoNewProjectFollows) {
    QFile file(autosave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("damaged");
    file.close();
    boxes.answer(QStringLiteral("Yes"));
    window->start();
    // The question, then the one message of the failure.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.titled(QStringLiteral("Can't load project file")).size(), 1u);
    EXPECT_TRUE(QFile::exists(autosave)) << "a new project would have deleted it";
}

TEST_F(RecoveryTest, ACloseDuringTheQuestionRunsAfterIt) {
    bool closed = false;
    QObject::connect(window.get(), &MainWindow::windowClosed, [&] { closed = true; });
    boxes.answer(QStringLiteral("No"), [&] { EXPECT_FALSE(window->close()); });
    window->start();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return closed; }));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RecoveryTest, ATerminationSignalDuringTheQuestionClosesAndKeepsTheAutosave) {
    bool closed = false;
    QObject::connect(window.get(), &MainWindow::windowClosed, [&] { closed = true; });
    boxes.answer(QStringLiteral("No"), [&] {
        Korvel::App::Application::instance().SetTerminating(true);
        EXPECT_FALSE(window->close());
    });
    window->start();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return closed; }));
    Korvel::App::Application::instance().SetTerminating(false);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(autosave)) << "offered again at the next start";
    EXPECT_TRUE(boxes.titled(question).empty());
}

TEST_F(RecoveryTest, AnOpenDuringTheQuestionRunsAfterIt) {
    const QString other = projectFile("other.rmpj");
    QFile::copy(autosave, other);
    boxes.answer(QStringLiteral("No"), [&] {
        window->loadProject(other);
        EXPECT_EQ(clipCount(), 0) << "not loaded inside the question";
    });
    window->start();
    EXPECT_EQ(provider().projectPath(), other);
    EXPECT_EQ(clipCount(), 2);
    EXPECT_EQ(events.heard, (std::vector<AppEvents::Event>{AppEvents::AutoSaveRestoring, AppEvents::ProjectLoading,
                                                          AppEvents::EditorStarted}));
}


// A project edited until it was autosaved, then the program ended without
// closing (a crash or a kill), and the program started again.
enum class Project { Untitled, Saved };
enum class Offered { AtStart, WhenOpened };

struct CrashRow {
    const char* name;
    Project project;
    // Where the autosave is offered: the saved project as the last one
    // worked on offers it at start; otherwise when it is opened.
    Offered offered;
    bool accept;
};

class CrashRecoveryTest : public LifeCycleTest, public ::testing::WithParamInterface<CrashRow> {
protected:
    Events events;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(CrashRecoveryTest, TheAutosaveIsOfferedAndRestoredOrDropped) {
    const CrashRow& row = GetParam();
    const QString project = projectFile("holiday.rmpj");
    const QString autosave = row.project == Project::Saved ? projectFile("holiday.autosave.rmpj")
                                                            : QDir(autosaveFolder).filePath("autosave.rmpj");
    dropWindow();
    states = std::make_unique<State::Controller>(true, QStringLiteral("rmpj"), autosaveFolder);
    makeWindow();
    int savedClips = 0;
    if (row.project == Project::Saved) {
        addClip(clip(1));
        ASSERT_TRUE(provider().save(project));
        savedClips = clipCount();
    }
    addClip(clip(2));
    const int editedClips = clipCount();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QFile::exists(autosave) && provider().hasAutoSave(); }));
    // The run ends without its window closing.
    dropWindow();

    // Autosaved below by hand: the first autosave of a run is written at once.
    states = std::make_unique<State::Controller>(false, QStringLiteral("rmpj"), autosaveFolder);
    if (row.project == Project::Saved && row.offered == Offered::AtStart)
        states->setMostRecentProject(project);
    makeWindow();
    const QString answer = row.accept ? QStringLiteral("Yes") : QStringLiteral("No");
    if (row.offered == Offered::AtStart)
        boxes.answer(answer);
    window->start();
    if (row.offered == Offered::WhenOpened) {
        EXPECT_TRUE(boxes.shown.empty()) << "nothing to offer at start";
        EXPECT_EQ(clipCount(), 0);
        addClip(clip(1));
        boxes.answer(QStringLiteral("Don't save"));
        boxes.answer(answer);
        window->openProject(project);
    }
    const std::vector<Message> offers = boxes.titled(recovery);
    ASSERT_EQ(offers.size(), 1u) << "the autosave is offered once";
    EXPECT_EQ(offers[0].text, QStringLiteral("Your last editing session ended unexpectedly. Do you want to restore it?"));
    if (row.accept) {
        EXPECT_EQ(clipCount(), editedClips) << "the edits before the crash are back";
        EXPECT_TRUE(provider().isModified());
        EXPECT_EQ(provider().projectPath(), row.project == Project::Saved ? project : QString());
        // The restored project autosaves into the same file from now on.
        const QByteArray restored = contentOf(autosave);
        addClip(clip(1));
        states->periodic();
        EXPECT_NE(contentOf(autosave), restored);
        EXPECT_FALSE(contentOf(autosave).isEmpty());
    } else {
        EXPECT_FALSE(QFile::exists(autosave)) << "a declined autosave is removed";
        EXPECT_FALSE(provider().isModified());
        EXPECT_EQ(clipCount(), row.offered == Offered::WhenOpened ? savedClips : 0);
    }
    EXPECT_EQ(std::count(events.heard.begin(), events.heard.end(), AppEvents::AutoSaveRestoring), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AfterACrash, CrashRecoveryTest,
    ::testing::Values(CrashRow{"UntitledAccepted", Project::Untitled, Offered::AtStart, true},
                      CrashRow{"UntitledDeclined", Project::Untitled, Offered::AtStart, false},
                      CrashRow{"LastProjectAccepted", Project::Saved, Offered::AtStart, true},
                      CrashRow{"LastProjectDeclined", Project::Saved, Offered::AtStart, false},
                      CrashRow{"ProjectOpenedLaterAccepted", Project::Saved, Offered::WhenOpened, true},
                      CrashRow{"ProjectOpenedLaterDeclined", Project::Saved, Offered::WhenOpened, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
