// A new project through the start dialog, as the user answers it: each
// choice reaches the window, which keeps the empty project in the editor,
// asks for the film maker or loads the chosen project; the dialog's outcome
// goes out once, also when the settings switch the dialog off.
#include "MainWindowFixture.h"
#include "StartDialogOutcomes.h"

#include <FilmMaker/FilmMaker.h>
#include <dialogs/StartDialog/ModeButton.h>
#include <dialogs/StartDialog/StartDialog.h>
#include <settings/Settings.h>
#include <widgets/KLabel.h>

#include <interface/State/Messages.h>
#include <interface/State/NewProject.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <functional>
#include <typeinfo>
#include <vector>

namespace MainWindowTests {
namespace {

State::NewProject outcome(bool shown, bool easy) {
    State::NewProject made;
    made.isDialogShown = shown;
    made.isEasyMode = easy;
    return made;
}

struct Choice {
    const char* name;
    // What the user does in the shown dialog.
    std::function<void(StartDialog&)> act;
    // The answers of the open-project file dialog: none, a project, or
    // an empty path that cancels it.
    enum Files { NoFiles, Project, Cancel } files;
    bool filmMaker;
    bool loads;
};

template <class W>
void click(StartDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    ASSERT_NE(widget, nullptr) << name;
    QTest::mouseClick(widget, Qt::LeftButton);
}

const Choice choices[] = {
    {"Editor", [](StartDialog& d) { click<ModeButton>(d, "fullMode"); }, Choice::NoFiles, false, false},
    {"EasyMode", [](StartDialog& d) { click<ModeButton>(d, "easyMode"); }, Choice::NoFiles, true, false},
    {"Close", [](StartDialog& d) { click<QToolButton>(d, "close"); }, Choice::NoFiles, false, false},
    {"OpenProject", [](StartDialog& d) { click<KLabel>(d, "openProject"); }, Choice::Project, false, true},
    {"OpenProjectCancelled",
     [](StartDialog& d) {
         click<KLabel>(d, "openProject");
         EXPECT_TRUE(d.isVisible()) << "a cancelled file dialog leaves the start dialog open";
         EXPECT_TRUE(d.selectedProjectPath().isEmpty());
         click<QToolButton>(d, "close");
     },
     Choice::Cancel, false, false},
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class NewProjectStartTest : public MainWindowFixture, public testing::WithParamInterface<Choice> {};

TEST_P(NewProjectStartTest, EachChoiceOfTheStartDialogReachesTheWindowAndIsPublishedOnce) {
    const Choice& choice = GetParam();
    const QString project = projectFile(QStringLiteral("chosen.rmpj"));
    if (choice.files == Choice::Project)
        writeProject(project, 1);
    // The same clip as the written project's.
    addClip(clip(1));
    const int clipsOfOneFile = clipCount();
    ASSERT_TRUE(provider().save(projectFile(QStringLiteral("before.rmpj"))));

    Settings::setDontShowStartDialog(false);
    StartDialogOutcomes outcomes;
    int filmMaker = 0;
    QObject::connect(window.get(), &MainWindow::filmMakerRequested, [&] { ++filmMaker; });
    if (choice.files != Choice::NoFiles)
        answerFiles({choice.files == Choice::Project ? project : QString()});
    bool shown = false;
    whenModal<StartDialog>([&](StartDialog& dialog) {
        shown = true;
        choice.act(dialog);
    });
    // Easy mode runs the film maker, which the user closes.
    QPointer<QTimer> filmMakerAnswer =
        whenModal<FilmMaker::FilmMaker>([](FilmMaker::FilmMaker& dialog) { dialog.reject(); });
    EXPECT_TRUE(window->newProject());
    TestSupport::settle();

    EXPECT_TRUE(shown);
    EXPECT_EQ(filmMaker, choice.filmMaker ? 1 : 0);
    EXPECT_EQ(filmMakerAnswer.isNull(), choice.filmMaker) << "the film maker ran exactly when asked for";
    delete filmMakerAnswer;
    // The film maker empties the project once more, without the dialog,
    // before the chosen dialog's outcome goes out.
    ASSERT_EQ(outcomes.seen.size(), choice.filmMaker ? 2u : 1u);
    if (choice.filmMaker) {
        EXPECT_EQ(outcomes.seen.front(), outcome(false, false));
    }
    EXPECT_EQ(outcomes.seen.back(), outcome(true, choice.filmMaker));
    if (choice.loads) {
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return provider().projectPath() == project; }));
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == clipsOfOneFile; }));
    } else {
        EXPECT_TRUE(provider().projectPath().isEmpty());
        EXPECT_EQ(clipCount(), 0) << "the new, empty project stays";
    }
    EXPECT_FALSE(provider().isModified());
}

INSTANTIATE_TEST_SUITE_P(Choices, NewProjectStartTest, testing::ValuesIn(choices),
                         [](const testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

using NewProjectWithoutStartDialogTest = MainWindowFixture;

TEST_F(NewProjectWithoutStartDialogTest, SwitchedOffOrSkippedTheDialogStaysHiddenAndItsOutcomeStillGoesOut) {
    for (const bool switchedOff : {true, false}) {
        Settings::setDontShowStartDialog(switchedOff);
        StartDialogOutcomes outcomes;
        bool shown = false;
        QPointer<QTimer> answer = whenModal<StartDialog>([&](StartDialog& dialog) {
            shown = true;
            dialog.reject();
        });
        addClip(clip(1));
        ASSERT_TRUE(provider().save(projectFile(QStringLiteral("before.rmpj"))));
        // Skipped by the caller when the settings would show it.
        EXPECT_TRUE(window->newProject(!switchedOff));
        TestSupport::settle();
        EXPECT_FALSE(shown) << switchedOff;
        ASSERT_EQ(outcomes.seen.size(), 1u) << switchedOff;
        EXPECT_EQ(outcomes.seen[0], outcome(false, false)) << switchedOff;
        EXPECT_EQ(clipCount(), 0);
        EXPECT_TRUE(provider().projectPath().isEmpty());
        // Armed for a dialog that never came: a later dialog is not its to answer.
        delete answer;
        QApplication::processEvents();
    }
}

TEST_F(NewProjectWithoutStartDialogTest, ClosingTheWindowWhileTheDialogIsUpClosesTheDialogFirst) {
    Settings::setDontShowStartDialog(false);
    StartDialogOutcomes outcomes;
    bool closedMeanwhile = false;
    QObject::connect(window.get(), &MainWindow::windowClosed, [&] { closedMeanwhile = true; });
    whenModal<StartDialog>([&](StartDialog&) { window->close(); });
    EXPECT_TRUE(window->newProject());
    EXPECT_FALSE(closedMeanwhile) << "the close waits for the new project";
    ASSERT_EQ(outcomes.seen.size(), 1u);
    EXPECT_TRUE(outcomes.seen[0].isDialogShown);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return closedMeanwhile; }));
    window.reset();
}

}  // namespace
}  // namespace MainWindowTests
