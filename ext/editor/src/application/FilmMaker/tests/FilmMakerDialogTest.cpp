// The film maker dialog over the real film chain: which navigation controls
// show and are enabled for each state of the chain, the keys it swallows,
// the duration line, and a whole run from clips and music to a project
// that holds the film and exports.
#include "ExportTestSupport.h"
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"
#include "SettingsSandbox.h"
#include "ShakyClip.h"
#include "SmallPreset.h"

#include "FilmMaker/AudioPage.h"
#include "FilmMaker/ControlsStateHandler.h"
#include "FilmMaker/ExportPage.h"
#include "FilmMaker/FilmMaker.h"
#include "FilmMaker/ImportPage.h"
#include "FilmMaker/NavigationButton.h"
#include "FilmMaker/PreviewPage.h"

#include <view/Wizards/FilmMaker/ClipCollectionWidget.h>
#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

#include <logic/Composition/Controller.h>

#include <appshell/Application.h>

#include <interface/Composition/Object.h>
#include <interface/Film/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <util/Dialog/Dialog.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

// The project timeline that the main window hands the dialog.
class Project : public Timeline::View {
public:
    Project() : PubSub::Agent("Project") {
        auto* made = new Timeline::Object;
        timelineAdd(made);
        timeline = made;
    }
    ~Project() override { timelineRemove(timeline); }
    void timelineAdd(Timeline::Object* made) { Message::View<Timeline::Object>::doAdd(made, false); }
    void timelineRemove(const Timeline::Object* gone) {
        if (timelineIsObserved(gone))
            Message::View<Timeline::Object>::doRemove(gone);
    }
    const Timeline::Object* timeline = nullptr;
};

// The main video track's clips of a timeline as (start, length) pairs.
std::vector<std::pair<long long, long long>> cuts(const Timeline::Object* timeline) {
    std::vector<std::pair<long long, long long>> made;
    for (const Timeline::Clip* clip : track(timeline, TrackTypes::MainVideo)) {
        const Timeline::ClipTiming& timing = timeline->clips.at(clip);
        made.emplace_back(timing.timestamp, timing.duration);
    }
    return made;
}

class FilmMakerDialogTest : public testing::Test {
protected:
    void SetUp() override { Dialog::initialize(false); }
    const FilmMaker::Ui_FilmMaker& form() const { return dialog->form(); }

    SettingsSandbox sandbox;
    Controllers controllers;
    std::unique_ptr<FilmMaker::FilmMaker> dialog = std::make_unique<FilmMaker::FilmMaker>();
};

struct NavigationCase {
    int page;
    bool imported;
    bool analysing;
    bool previewFilled;
    // Expected: audio and preview steps, export step, Back shown, Next shown and enabled.
    bool steps;
    bool exportStep;
    bool back;
    bool nextShown;
    bool nextEnabled;
    bool duration;
};

TEST_F(FilmMakerDialogTest, NavigationFollowsThePageAndTheChain) {
    dialog->show();
    EXPECT_TRUE(form().importButton->isEnabled());
    EXPECT_FALSE(form().audioButton->isEnabled()) << "at start only the import step is open";
    EXPECT_FALSE(form().nextButton->isEnabled());
    EXPECT_TRUE(form().nextButton->isVisible());
    EXPECT_FALSE(form().prevButton->isVisible());
    EXPECT_FALSE(form().themeButton->isVisible());

    const NavigationCase cases[] = {
        // page imported analysing filled | steps export back nextShown nextEnabled duration
        {0, false, false, false, false, false, false, true, false, true},
        {0, true, true, false, true, false, false, true, true, true},
        {1, true, true, false, true, false, true, true, true, true},
        {2, true, true, true, true, false, true, true, false, false},
        {2, true, false, false, true, false, true, true, false, false},
        {2, true, false, true, true, true, true, true, true, false},
        {3, true, false, true, true, true, true, false, true, false},
        {1, false, false, true, false, true, true, true, false, true},
    };
    FilmMaker::ControlsStateHandler& controls = dialog->controls();
    for (const NavigationCase& c : cases) {
        controls.importValid = c.imported;
        controls.analysing = c.analysing;
        controls.previewValid = c.previewFilled;
        form().workspace->setCurrentIndex(c.page);
        controls.update();
        const std::string at = "page " + std::to_string(c.page) + " imported " + std::to_string(c.imported) +
                               " analysing " + std::to_string(c.analysing) + " filled " +
                               std::to_string(c.previewFilled);
        EXPECT_EQ(form().audioButton->isEnabled(), c.steps) << at;
        EXPECT_EQ(form().previewButton->isEnabled(), c.steps) << at;
        EXPECT_EQ(form().saveShareButton->isEnabled(), c.exportStep) << at;
        EXPECT_EQ(form().prevButton->isVisible(), c.back) << at;
        EXPECT_EQ(form().nextButton->isVisible(), c.nextShown) << at;
        EXPECT_EQ(form().nextButton->isEnabled(), c.nextEnabled) << at;
        EXPECT_EQ(form().durationFrame->isVisible(), c.duration) << at;
    }
}

TEST_F(FilmMakerDialogTest, NextAndBackMoveOnePageAndCheckItsStep) {
    dialog->show();
    dialog->controls().importValid = true;
    dialog->controls().update();
    QTest::mouseClick(form().nextButton, Qt::LeftButton);
    EXPECT_EQ(form().workspace->currentIndex(), 1);
    EXPECT_TRUE(form().audioButton->isChecked());
    QTest::mouseClick(form().nextButton, Qt::LeftButton);
    EXPECT_EQ(form().workspace->currentIndex(), 2);
    EXPECT_TRUE(form().previewButton->isChecked());
    QTest::mouseClick(form().prevButton, Qt::LeftButton);
    EXPECT_EQ(form().workspace->currentIndex(), 1);
    EXPECT_TRUE(form().audioButton->isChecked());
    QTest::mouseClick(form().importButton, Qt::LeftButton);
    EXPECT_EQ(form().workspace->currentIndex(), 0);
}

TEST_F(FilmMakerDialogTest, EscapeAndReturnDoNothing) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->controls().importValid = true;
    dialog->controls().update();
    form().nextButton->setFocus();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(dialog.get(), key);
        QTest::keyClick(form().nextButton, key);
        EXPECT_TRUE(dialog->isVisible()) << key;
        EXPECT_EQ(form().workspace->currentIndex(), 0) << key << ": no button was pressed";
    }
}

TEST_F(FilmMakerDialogTest, TheDurationLineFollowsThePageShown) {
    dialog->show();
    EXPECT_EQ(form().durationTextLabel->text(), QStringLiteral("Video duration: "));
    emit dialog->audioPage()->durationTextChangeRequested(QStringLiteral("00:03:00"));
    EXPECT_NE(form().durationLabel->text(), QStringLiteral("00:03:00")) << "the audio page is not shown";
    form().workspace->setCurrentIndex(1);
    EXPECT_EQ(form().durationTextLabel->text(), QStringLiteral("Audio duration"));
    EXPECT_EQ(form().durationLabel->text(), QStringLiteral("00:00:00")) << "the audio page's own total on showing";
    emit dialog->audioPage()->durationTextChangeRequested(QStringLiteral("25:00:00"));
    EXPECT_EQ(form().durationLabel->text(), QStringLiteral("25:00:00"));
    form().workspace->setCurrentIndex(0);
    EXPECT_EQ(form().durationTextLabel->text(), QStringLiteral("Video duration"));
}

TEST_F(FilmMakerDialogTest, ANavigationPictureLoadsOnlyWhenItsStateChanges) {
    auto& button = *form().previewButton;
    button.setProperty("iconNormal", QStringLiteral("normal.png"));
    button.setProperty("iconHovered", QStringLiteral("hovered.png"));
    button.setProperty("iconChecked", QStringLiteral("checked.png"));
    button.setProperty("iconDisabled", QStringLiteral("disabled.png"));
    dialog->controls().importValid = true;
    dialog->controls().update();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    button.repaint();
    const int loads = button.loads();
    EXPECT_EQ(button.loadedPath(), QStringLiteral("normal.png"));
    button.repaint();
    EXPECT_EQ(button.loads(), loads) << "the same state loads nothing";
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    for (int round = 0; round < 2; ++round) {
        QApplication::sendEvent(&button, &enter);
        button.repaint();
        EXPECT_EQ(button.loadedPath(), QStringLiteral("hovered.png"));
        QApplication::sendEvent(&button, &leave);
        button.repaint();
        EXPECT_EQ(button.loadedPath(), QStringLiteral("normal.png"));
    }
    EXPECT_EQ(button.loads(), loads + 4);
}

// The dialog with the stream providers that the export needs, over the
// export resources' own settings.
class FilmMakerRunTest : public testing::Test {
protected:
    FilmMakerRunTest() {
        Dialog::initialize(false);
        // No outro: the file lasts as long as the film.
        Korvel::App::Application::instance().SetLookAndFeel(nullptr);
        resources.writePresets(SMALL_PRESET);
        presets = std::make_unique<Export::PresetProvider>();
    }
    const FilmMaker::Ui_FilmMaker& form() const { return dialog->form(); }

    ExportTests::Resources resources;
    std::unique_ptr<Export::PresetProvider> presets;
    Controllers controllers;
    Composition::Controller::VideoStreamProvider video{controllers.chain.controller};
    Composition::Controller::AudioStreamProvider audio{controllers.chain.controller};
    Project project;
    std::unique_ptr<FilmMaker::FilmMaker> dialog = std::make_unique<FilmMaker::FilmMaker>();
};

TEST_F(FilmMakerRunTest, AFilmMadeThroughEveryPageLandsInTheProjectAndExports) {
    dialog->setTimeline(project.timeline);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // Import: two clips through the clip collection.
    dialog->importPage()->findChild<FilmMaker::ClipCollectionWidget*>()->addFiles(
        {QString::fromStdString(colourCuts(6000, {2000, 4000}, true)), QString::fromStdString(colourCuts(5000, {2500}))});
    ASSERT_TRUE(pumpUntil([&] { return form().nextButton->isEnabled(); }));
    QTest::mouseClick(form().nextButton, Qt::LeftButton);
    ASSERT_EQ(form().workspace->currentWidget(), dialog->audioPage());

    // Audio: a click track dropped on the page.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(clickTrack(20000, 500, 4)))});
    QWidget* target = dialog->audioPage()->form().stackedWidget;
    QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(pumpUntil([&] { return dialog->audioPage()->addedModel()->rowCount() == 1; }));
    QTest::mouseClick(form().nextButton, Qt::LeftButton);
    ASSERT_EQ(form().workspace->currentWidget(), dialog->previewPage());

    // Preview: the film is ready once the analysis is done and the preview holds it.
    ASSERT_TRUE(pumpUntil([&] { return form().nextButton->isEnabled(); }));
    ASSERT_FALSE(cuts(dialog->previewTimeline()).empty());
    QTest::mouseClick(form().nextButton, Qt::LeftButton);
    ASSERT_EQ(form().workspace->currentWidget(), dialog->exportPage());

    QTest::mouseClick(dialog->exportPage()->form().saveButton, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), FilmMaker::ExportPage::ExportProject);
    EXPECT_EQ(cuts(project.timeline), cuts(dialog->previewTimeline())) << "a copy of the film";
    const long long length = project.timeline->trackDuration(project.timeline->trackTiming(TrackTypes::MainVideo));
    EXPECT_EQ(project.timeline->trackDuration(project.timeline->trackTiming(TrackTypes::MainAudio)), length);
    dialog.reset();
    EXPECT_EQ(cuts(project.timeline).size(), track(project.timeline, TrackTypes::MainVideo).size())
        << "the copy outlives the film maker";

    ASSERT_TRUE(pumpUntil([&] { return project.timeline->composition != nullptr; }));
    ASSERT_TRUE(ExportTests::selectPreset(*presets, "Test", "small"));
    const std::string path = resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/film.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = project.timeline->composition;
    job.outputFile = QString::fromStdString(path);
    job.presetProvider = presets.get();
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.initialized) << run.message.toStdString();
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error);
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), length / 1000.0, 0.08);
}

// A film too short for every file takes scenes of the videos first: with a
// 4K clip with sound, a clip without sound and two photos, in either import
// order, the film at its default length holds both clips, and so the 4K
// clip's sound.
TEST_F(FilmMakerRunTest, AShortFilmOfVideosAndPhotosTakesScenesOfTheVideosFirst) {
    const std::string big = colourCuts(4000, {2000}, true, 3840, 2160);
    const std::string mute = colourCuts(5000, {2500});
    const std::string photoA = still();
    const std::string photoB = Korvel::Test::MakeWithFfmpeg("film_still_other.png",
                                                            {"-f", "lavfi", "-i", "color=c=0xa03060:s=64x48:d=0.04",
                                                             "-frames:v", "1"});
    struct Order {
        const char* name;
        std::vector<std::string> files;
    };
    const Order orders[] = {{"videos first", {big, mute, photoA, photoB}},
                            {"photos first", {photoA, photoB, big, mute}}};
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        dialog = std::make_unique<FilmMaker::FilmMaker>();
        dialog->setTimeline(project.timeline);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QStringList paths;
        for (const std::string& file : order.files)
            paths << QString::fromStdString(file);
        dialog->importPage()->findChild<FilmMaker::ClipCollectionWidget*>()->addFiles(paths);
        ASSERT_TRUE(pumpUntil([&] { return form().nextButton->isEnabled(); }));
        QTest::mouseClick(form().nextButton, Qt::LeftButton);
        QTest::mouseClick(form().nextButton, Qt::LeftButton);
        ASSERT_EQ(form().workspace->currentWidget(), dialog->previewPage());
        ASSERT_TRUE(pumpUntil([&] { return form().nextButton->isEnabled(); }));

        const Timeline::Object* film = dialog->previewTimeline();
        std::set<std::string> shown;
        for (const Timeline::Clip* scene : track(film, TrackTypes::MainVideo))
            shown.insert(scene->file->path->toStdString());
        EXPECT_EQ(shown.count(big), 1u) << "the 4K clip is left out";
        EXPECT_EQ(shown.count(mute), 1u) << "the clip without sound is left out";
        EXPECT_LT(shown.size(), 4u) << "the default length holds every file";
        dialog.reset();
    }
}

}  // namespace
