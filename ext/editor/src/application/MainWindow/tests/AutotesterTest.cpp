// The main window's side of the scripted self-test: the test description's
// actions open a project, add files and close the window, each returning
// once it has taken effect; a project that fails to load, and a wait that
// runs past its limit, end the run.
#include "MainWindowFixture.h"

#include <MainWindow/Autotester.h>

#include <interface/Autotest/Details/ObjectViewBase.h>
#include <interface/Autotest/Messages.h>
#include <interface/Autotest/Object.h>
#include <interface/Media/File.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>

#include <chrono>

namespace MainWindowTests {
namespace {

// The test engine's side: owns the test description, steps its action and
// hears the requests to end the run.
class TestEngine : public Autotest::Details::ObjectViewBase, public PubSub::Subscriber<Autotest::ExitRequest> {
public:
    TestEngine() : PubSub::Agent("TestEngine") {}
    ~TestEngine() override {
        if (autotestIsOwned(&object))
            doRemove(&object);
    }
    void start() {
        doAdd(&object, true);
        subscribe(&object);
    }
    void step(Autotest::ActionType action) { change(&object)->currentAction = action; }
    void notify(const Autotest::ExitRequest&) override { ++exitRequests; }
    void setFiles(const QStringList& paths) {
        for (const QString& path : paths)
            files.push_back(std::make_unique<Types::String>(path));
        for (const auto& file : files)
            object.inputFiles.push_back(file.get());
    }

    Types::String project;
    std::vector<std::unique_ptr<Types::String>> files;
    Autotest::Object object;
    int exitRequests = 0;
};

class AutotesterTest : public MainWindowFixture {
protected:
    MainWindow::Autotester* autotester() const { return window->findChild<MainWindow::Autotester*>(); }
    // The files the timeline's clips come from.
    std::set<const Media::File*> files() const {
        std::set<const Media::File*> found;
        for (const auto& entry : timeline()->clips)
            found.insert(entry.first->file);
        return found;
    }

    TestEngine engine;
};

TEST_F(AutotesterTest, WithoutATestDescriptionThereIsNoTestModeAndAFailedLoadEndsNothing) {
    ASSERT_NE(autotester(), nullptr);
    EXPECT_FALSE(autotester()->isTestMode());
    const QString broken = projectFile(QStringLiteral("broken.rmpj"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    window->openProject(broken);
    TestSupport::settle();
    EXPECT_EQ(boxes.titled(QStringLiteral("Can't load project file")).size(), 1u);
    engine.start();
    EXPECT_TRUE(autotester()->isTestMode());
    EXPECT_EQ(engine.exitRequests, 0);
}

TEST_F(AutotesterTest, OpensTheProjectAddsTheFilesOnceAndClosesTheWindow) {
    const QString path = projectFile(QStringLiteral("test.rmpj"));
    writeProject(path, 2);
    if (HasFatalFailure())
        return;
    const QString added = clip(2);
    engine.project = path;
    engine.object.inputProject = &engine.project;
    engine.object.testType = Autotest::TestType::OpenFiles;
    engine.setFiles({added, added});
    engine.start();

    engine.step(Autotest::ActionType::OpenProject);
    EXPECT_EQ(provider().projectPath(), path) << "the step returns once the project is open";
    EXPECT_EQ(files().size(), 2u);
    for (const Media::File* file : files()) {
        EXPECT_FALSE(file->isOpening) << "the step returns once the project's media have opened";
        EXPECT_TRUE(file->isOpened);
        EXPECT_NE(file->composition, nullptr);
    }

    // Export steps are the export dialog's.
    engine.step(Autotest::ActionType::SetExportSettings);
    EXPECT_EQ(provider().projectPath(), path);

    engine.step(Autotest::ActionType::OpenFiles);
    EXPECT_EQ(engine.exitRequests, 0) << "the step returned once the file was analysed";
    // Its clips follow the analysis.
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return files().size() == 3u; }));
    TestSupport::settle();
    EXPECT_EQ(files().size(), 3u) << "the file given twice is added once";

    QSignalSpy closed(window.get(), &MainWindow::windowClosed);
    engine.step(Autotest::ActionType::ExitEditor);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AutotesterTest, AProjectThatFailsToLoadEndsTheRun) {
    const QString broken = projectFile(QStringLiteral("broken.rmpj"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    engine.project = broken;
    engine.object.inputProject = &engine.project;
    engine.start();

    engine.step(Autotest::ActionType::OpenProject);
    EXPECT_EQ(engine.exitRequests, 1) << "the step returns at once, the run ended";
}

TEST_F(AutotesterTest, AWaitThatRunsPastItsLimitEndsTheRun) {
    // Outside the open-files test nothing counts the analysed files down.
    engine.object.testType = Autotest::TestType::ExportTimeMeasure;
    engine.setFiles({clip(1)});
    engine.start();
    autotester()->setWaitLimit(std::chrono::milliseconds(300));

    const auto before = std::chrono::steady_clock::now();
    engine.step(Autotest::ActionType::OpenFiles);
    EXPECT_EQ(engine.exitRequests, 1);
    // A coarse timer may end a little early.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(280)) << "it waited";
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; })) << "the files are added all the same";
}

}  // namespace
}  // namespace MainWindowTests
