// Work that arrives while the window runs modal work in a nested event loop
// (a dialog, a wizard, a load's question): handed-over projects wait for it
// to end; a close or a quit ends it and closes the window once, after it.
#include "MainWindowFixture.h"

#include <dialogs/ExportDialog.h>
#include <dialogs/StartDialog/StartDialog.h>
#include <settings/Settings.h>

#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Types/String.h>

#include <appshell/Application.h>

#include <EventLoop.h>
#include <ModalAnswer.h>

#include <QtCore/QFile>
#include <QtWidgets/QDialog>

#include <functional>
#include <string>

namespace MainWindowTests {
namespace {

class Commands : public PubSub::Publisher<Command::OpenProject> {
public:
    Commands() : PubSub::Agent("Commands") {}
};

// One kind of modal work of the window: `run` runs it and returns once it
// has ended.
struct ModalRow {
    const char* name;
    std::function<void(MainWindow&)> run;
};

class ModalWorkTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        window->start();
    }
    // A saved project of one clip: the export dialog needs a composition.
    void saveOneClip() {
        addClip(clip(1));
        ASSERT_TRUE(lengthBecomes(1000));
        ASSERT_TRUE(provider().save(projectFile("current.rmpj")));
    }
    void TearDown() override {
        Korvel::App::Application::instance().SetTerminating(false);
        MainWindowFixture::TearDown();
    }
};

const ModalRow exportDialog{"ExportDialog", [](MainWindow& window) { window.exportToMediaFile(); }};
const ModalRow filmMaker{"FilmMaker", [](MainWindow& window) { window.startFilmMaker(); }};
const ModalRow slideshow{"SlideshowWizard", [](MainWindow& window) { window.startSlideshow(); }};

class HeldCommandTest : public ModalWorkTest, public testing::WithParamInterface<ModalRow> {};

TEST_P(HeldCommandTest, AHandedOverProjectOpensOnlyAfterTheDialogCloses) {
    const QString other = projectFile("other.rmpj");
    writeProject(other, 2);
    saveOneClip();
    const Types::String handed(other);
    Commands commands;
    bool shown = false;
    QString pathWhileShown;
    whenModal<QDialog>([&](QDialog& dialog) {
        shown = true;
        // As a second start or a companion program hands a project over.
        PubSub::publish(Command::OpenProject(&handed));
        TestSupport::settle();
        pathWhileShown = provider().projectPath();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for the user";
        dialog.reject();
    });
    GetParam().run(*window);
    ASSERT_TRUE(shown);
    EXPECT_NE(pathWhileShown, other) << "the project under the dialog did not change";
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return provider().projectPath() == other; }));
    EXPECT_EQ(clipCount(), 4) << "two clips with their sound";
}

INSTANTIATE_TEST_SUITE_P(DuringModalWork, HeldCommandTest, testing::Values(exportDialog, filmMaker, slideshow),
                         [](const auto& info) { return std::string(info.param.name); });

// A quit, from a termination signal or from the user, while the modal work
// of a row runs.
struct QuitRow {
    ModalRow work;
    bool signal;
    // Whether the project has unsaved changes when the quit comes.
    bool modified;
};

class QuitTest : public ModalWorkTest, public testing::WithParamInterface<QuitRow> {
protected:
    // Runs `work` and waits for the window's close that it brought about;
    // false when none came.
    bool closesAfter(const std::function<void()>& work) {
        QObject::connect(window.get(), &MainWindow::windowClosed, [this] {
            ++closes;
            closedInside = closedInside || inside;
        });
        inside = true;
        work();
        inside = false;
        if (!TestSupport::pumpUntil([&] { return closes > 0; }))
            return false;
        TestSupport::settle();
        return true;
    }
    // What the application's quit does with each top-level window.
    void quit(bool signal) {
        if (signal)
            Korvel::App::Application::instance().SetTerminating(true);
        EXPECT_FALSE(window->close()) << "not while the nested loop runs";
    }

    int closes = 0;
    // Whether the window closed while the work was still on the stack.
    bool closedInside = false;

private:
    bool inside = false;
};

TEST_P(QuitTest, EndsTheNestedLoopFirstAndClosesTheWindowOnceAfterIt) {
    const QuitRow& row = GetParam();
    saveOneClip();
    if (row.modified)
        addClip(clip(2));
    bool quitted = false;
    whenModal<QWidget>([&](QWidget&) {
        quitted = true;
        quit(row.signal);
        EXPECT_FALSE(window->close()) << "a second quit is dropped";
    });
    if (!row.signal && row.modified)
        boxes.answer(QStringLiteral("Don't save"));
    ASSERT_TRUE(closesAfter([&] { row.work.run(*window); }));
    ASSERT_TRUE(quitted);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedInside) << "the window closed inside the nested loop";
    EXPECT_FALSE(window->isVisible());
    const auto questions = boxes.titled(QStringLiteral("Save project"));
    EXPECT_EQ(questions.size(), !row.signal && row.modified ? 1u : 0u) << "the user is asked, a signal is not";
}

const ModalRow startDialog{"StartDialog", [](MainWindow& window) {
                               Settings::setDontShowStartDialog(false);
                               window.newProject();
                           }};

std::string quitName(const testing::TestParamInfo<QuitRow>& info) {
    return std::string(info.param.work.name) + (info.param.signal ? "Signal" : "User");
}

// The load of a project whose media file went: its question comes up.
class MissingMediaQuitTest : public QuitTest {
protected:
    void SetUp() override {
        QuitTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A project whose one clip's file is gone.
        const QString media = projectFile("gone.mp4");
        ASSERT_TRUE(QFile::copy(clip(1), media));
        const QString path = projectFile("missing.rmpj");
        addClip(media);
        ASSERT_TRUE(provider().save(path));
        ASSERT_TRUE(window->newProject());
        ASSERT_TRUE(QFile::remove(media));
        addClip(clip(1));
        missingProject = path;
    }

    QString missingProject;
};

TEST_P(MissingMediaQuitTest, EndsTheLoadFirstAndClosesTheWindowOnceAfterIt) {
    const QuitRow& row = GetParam();
    ASSERT_TRUE(provider().isModified());
    const QString& path = missingProject;
    // Answered by the modified project's question first, then the load's.
    bool quitted = false;
    boxes.answer(QStringLiteral("Don't save"));
    boxes.answer(QStringLiteral("Skip"), [&] {
        quitted = true;
        quit(row.signal);
    });
    if (!row.signal)
        boxes.answer(QStringLiteral("Don't save"));
    ASSERT_TRUE(closesAfter([&] {
        window->openProject(path);
        EXPECT_FALSE(provider().isBusy()) << "the load ended";
        EXPECT_NE(provider().projectPath(), path) << "and was aborted";
    }));
    ASSERT_TRUE(quitted);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.titled(QStringLiteral("Can't open the file")).size() == 1u);
}

INSTANTIATE_TEST_SUITE_P(InANestedLoop, QuitTest,
                         testing::Values(QuitRow{exportDialog, true, true}, QuitRow{exportDialog, false, true},
                                         QuitRow{filmMaker, true, false}, QuitRow{slideshow, true, false},
                                         QuitRow{startDialog, true, false}, QuitRow{startDialog, false, false}),
                         quitName);

const ModalRow missingMedia{"MissingMediaQuestion", {}};

INSTANTIATE_TEST_SUITE_P(InALoad, MissingMediaQuitTest,
                         testing::Values(QuitRow{missingMedia, true, true}, QuitRow{missingMedia, false, true}),
                         quitName);

}  // namespace
}  // namespace MainWindowTests
