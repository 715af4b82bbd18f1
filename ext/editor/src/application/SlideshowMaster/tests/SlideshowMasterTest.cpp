// The slideshow wizard driven as a user drives it, over the real slideshow
// controller and builder, the media chain and the player path (SDL audio,
// dummy driver); file dialogs and alert boxes are answered as they show.
#include "AudioPreviewSupport.h"
#include "ExportTestSupport.h"
#include "ModalAnswer.h"
#include "SettingsSandbox.h"
#include "SlideshowTestSupport.h"

#include "SlideshowMaster/AudioListModel.h"
#include "SlideshowMaster/SlideshowMaster.h"
#include "SlideshowMaster/StepMusic.h"

#include <logic/Slideshow/SlideshowBuilder.h>

#include <settings/Folders.h>
#include <util/Export/PresetProvider.h>
#include <util/Export/Transcoder.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Slideshow/Object.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TestSupport::pumpUntil;

QString q(const std::string& path) {
    return QString::fromStdString(path);
}

class SlideshowMasterTest : public testing::Test {
protected:
    SlideshowMasterTest() {
        builder = new SlideshowBuilder(stack.timeline());
        builder->setTransitionSeed(7);
        master.setBuilder(builder);
        master.show();
    }

    template <class W = QWidget>
    W* child(const char* name) const {
        return master.findChild<W*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // Chooses the files in the file dialog that the button opens.
    void choose(const char* button, const QStringList& paths) {
        Shown shown;
        answerFileDialog(shown, paths);
        click(button);
    }
    bool hasSlides(std::size_t count) const {
        return pumpUntil([&] { return master.slideshow()->slides.size() == count; });
    }
    bool hasMusic(std::size_t count) const {
        return pumpUntil([&] {
            const auto& audios = master.slideshow()->audios;
            if (audios.size() != count)
                return false;
            for (const Slideshow::Audio* audio : audios)
                if (audio->length == 0 && !audio->isBroken)
                    return false;
            return true;
        });
    }
    QStringList photos(int count, const std::string& colour) const {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << q(SlideshowTests::photo(40 + i, 30, colour));
        return paths;
    }
    std::size_t slidesWritten() const { return stack.timeline()->trackTiming(TrackTypes::MainVideo).size(); }
    QString durationText() const { return child<QLabel>("slideshowDurationLabel")->text(); }
    struct Enabled {
        bool transitions;
        bool music;
        bool finish;
        bool steps;
    };
    Enabled enabled() const {
        const QWidget* steps = child<QWidget>("stepFrame");
        return {child<QWidget>("buttonTransition")->isEnabledTo(steps), child<QWidget>("buttonMusic")->isEnabledTo(steps),
                child<QWidget>("buttonFinish")->isEnabledTo(&master) && child<QWidget>("informationFrame")->isEnabled(),
                child<QWidget>("stepFrame")->isEnabled()};
    }

    SettingsSandbox sandbox;
    SlideshowTests::Stack stack{Composition::Controller::Providers::Own};
    Device::Controller devices;
    Playback::Controller playbacks;
    SlideshowMaster master;
    SlideshowBuilder* builder;
};

TEST_F(SlideshowMasterTest, EnablesTheStepsAndFinishByTheStateOfTheSlideshow) {
    struct Case {
        const char* state;
        std::function<void()> reach;
        Enabled expected;
    };
    Enabled duringBuild{};
    const std::vector<Case> cases = {
        {"no slide", [] {}, {false, false, false, true}},
        {"slides",
         [&] {
             choose("buttonAddFile", photos(2, "red"));
             ASSERT_TRUE(hasSlides(2));
         },
         {true, true, true, true}},
        {"music",
         [&] {
             click("buttonMusic");
             choose("addAudioButton", {q(SlideshowTests::silence(3000))});
             ASSERT_TRUE(hasMusic(1));
             // Silence has no beats to cut on.
             click("noBitDetectionButton");
         },
         {true, true, true, true}},
        {"building",
         [&] {
             // Taken as the finish page comes up, when the build starts.
             QObject::connect(child<QStackedWidget>("workSpace"), &QStackedWidget::currentChanged, &master,
                              [&] { duringBuild = enabled(); });
             click("buttonFinish");
             EXPECT_EQ(builder->state(), SlideshowBuilder::Done);
         },
         {true, true, true, false}},
    };
    for (const Case& c : cases) {
        c.reach();
        const Enabled now = enabled();
        EXPECT_EQ(now.transitions, c.expected.transitions) << c.state;
        EXPECT_EQ(now.music, c.expected.music) << c.state;
        EXPECT_EQ(now.finish, c.expected.finish) << c.state;
        EXPECT_EQ(now.steps, c.expected.steps) << c.state;
    }
    EXPECT_FALSE(duringBuild.finish) << "Finish rests while building";
    EXPECT_FALSE(duringBuild.steps);
    EXPECT_EQ(child<QPushButton>("buttonFinish")->text(), "OK");
    EXPECT_EQ(child<QStackedWidget>("workSpace")->currentIndex(), 3);
    QTest::mouseClick(child<QPushButton>("buttonFinish"), Qt::LeftButton);
    EXPECT_EQ(master.result(), QDialog::Accepted);
    EXPECT_FALSE(master.isVisible());
}

TEST_F(SlideshowMasterTest, EscapeReturnAndEnterDoNothing) {
    choose("buttonAddFile", photos(1, "blue"));
    ASSERT_TRUE(hasSlides(1));
    child<QPushButton>("buttonFinish")->setFocus();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&master, key);
        EXPECT_TRUE(master.isVisible()) << key;
        EXPECT_EQ(builder->state(), SlideshowBuilder::NotBuilt) << key;
    }
}

// After "+File", whether files were chosen or not, the button keeps the
// focus; Return, Enter and what is typed then press nothing.
TEST_F(SlideshowMasterTest, KeysAfterAddingFilesPressNoButton) {
    struct Case {
        const char* name;
        QStringList chosen;
        std::size_t slides;
    };
    const Case cases[] = {{"files chosen", photos(2, "green"), 2}, {"dialog cancelled", {}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose("buttonAddFile", c.chosen);
        ASSERT_TRUE(hasSlides(c.slides));
        QWidget* focused = master.focusWidget();
        ASSERT_EQ(focused, child<QWidget>("buttonAddFile"));
        // Every file dialog that opens is counted and cancelled.
        int opened = 0;
        QPointer<QTimer> watch;
        std::function<void(QFileDialog&)> refuse = [&](QFileDialog& dialog) {
            ++opened;
            watch = whenModal<QFileDialog>(refuse);
            dialog.reject();
        };
        watch = whenModal<QFileDialog>(refuse);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(focused, key);
            QTest::keyClicks(focused, QStringLiteral("photo"));
            QTest::keyClick(focused, key);
        }
        TestSupport::settle();
        delete watch.data();
        EXPECT_EQ(opened, 0) << "the file dialog opened again";
        EXPECT_EQ(master.slideshow()->slides.size(), c.slides);
        EXPECT_TRUE(master.isVisible());
    }
}

TEST_F(SlideshowMasterTest, DurationTextTellsHowTheMusicFitsTheSlides) {
    struct Case {
        const char* what;
        int musicMs;
        bool beats;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"no music", 0, false, "00:12"},
        {"longer music", 30000, false, "00:12, music trimmed to slide length"},
        {"music as long", 12000, false, "00:12, music looped to slide length"},
        {"shorter music", 5000, false, "00:12, music looped to slide length"},
        {"beats", 30000, true, "adjusted to audio beats"},
    };
    choose("buttonAddFile", photos(3, "green"));
    ASSERT_TRUE(hasSlides(3));
    click("buttonMusic");
    for (const Case& c : cases) {
        // One track at a time: the one before goes.
        auto* model = master.musicStep()->model();
        while (model->rowCount() > 0)
            model->removeItem(model->index(0, 0));
        ASSERT_TRUE(hasMusic(0)) << c.what;
        if (c.musicMs > 0) {
            master.musicStep()->addFiles(QStringList{q(SlideshowTests::silence(c.musicMs))});
            ASSERT_TRUE(hasMusic(1)) << c.what;
            click(c.beats ? "yesBitDetectionButton" : "noBitDetectionButton");
            EXPECT_EQ(master.slideshow()->adjustSlidesToBeats, c.beats) << c.what;
        }
        EXPECT_EQ(durationText(), c.expected) << c.what;
    }
}

TEST_F(SlideshowMasterTest, ClosingWhileBuildingPausesAndAsksCancelResumesCloseAborts) {
    choose("buttonAddFile", photos(3, "red"));
    ASSERT_TRUE(hasSlides(3));
    click("buttonMusic");
    choose("addAudioButton", {q(SlideshowTests::clickTrack(40))});
    ASSERT_TRUE(hasMusic(1));
    click("yesBitDetectionButton");

    std::vector<int> statesAsked;
    std::vector<QString> texts;
    const auto answer = [&](QMessageBox::StandardButton button) {
        whenModal<QMessageBox>([&, button](QMessageBox& box) {
            statesAsked.push_back(builder->state());
            texts.push_back(box.text());
            box.button(button)->click();
        });
    };
    int stateAfterCancel = -1;
    QTimer::singleShot(0, [&] {
        answer(QMessageBox::Cancel);
        master.close();
        stateAfterCancel = builder->state();
        EXPECT_TRUE(master.isVisible());
        answer(QMessageBox::Close);
        master.close();
    });
    QSignalSpy done(builder, &SlideshowBuilder::done);
    click("buttonFinish");
    EXPECT_EQ(statesAsked, (std::vector<int>{SlideshowBuilder::Paused, SlideshowBuilder::Paused}));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Are you sure? Slideshow will be lost!");
    EXPECT_EQ(stateAfterCancel, SlideshowBuilder::Building);
    EXPECT_EQ(builder->state(), SlideshowBuilder::Aborted);
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(slidesWritten(), 0u);
    EXPECT_EQ(master.result(), QDialog::Rejected);
    EXPECT_FALSE(master.isVisible());
}

// Play shows the row's position slider; the row's buttons stay where they
// were, so that the next click on the same spot pauses the track.
TEST_F(SlideshowMasterTest, AMusicRowsButtonsKeepTheirPlacesWhileItPlays) {
    choose("buttonAddFile", photos(2, "red"));
    ASSERT_TRUE(hasSlides(2));
    click("buttonMusic");
    choose("addAudioButton", {q(SlideshowTests::silence(8000))});
    ASSERT_TRUE(hasMusic(1));
    auto* list = child<QListView>("audioListView");
    const QModelIndex track = list->model()->index(0, 0);
    QWidget* row = list->indexWidget(track);
    ASSERT_NE(row, nullptr);
    const auto part = [row](const char* name) { return row->findChild<QWidget*>(QString::fromLatin1(name)); };
    const char* const buttons[] = {"leftBorderButton", "rightBorderButton", "playButton", "volumeButton", "deleteButton"};
    const auto places = [&] {
        std::vector<QPoint> at;
        for (const char* name : buttons)
            at.push_back(part(name)->mapTo(&master, QPoint()));
        return at;
    };
    const auto playing = [&] { return track.data(AudioListModel::PlayingRole).toBool(); };
    const std::vector<QPoint> before = places();
    const QPoint spot = part("playButton")->mapTo(&master, part("playButton")->rect().center());
    // A click on the spot, on whatever the window shows there.
    const auto clickSpot = [&] {
        QWidget* under = master.childAt(spot);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&master, spot));
    };

    clickSpot();
    ASSERT_TRUE(pumpUntil([&] { return playing() && part("timeSlider")->isVisible(); }));
    TestSupport::settle();
    const std::vector<QPoint> during = places();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(during[i], before[i]) << buttons[i] << " moved";
    EXPECT_FALSE(part("timeSlider")->geometry().contains(part("playButton")->geometry().center()));

    clickSpot();
    ASSERT_TRUE(pumpUntil([&] { return !playing(); })) << "the second click pauses";
    EXPECT_LT(track.data(AudioListModel::PositionRole).toLongLong(), 8000 - 1000) << "the track was not sent to its end";
}

TEST_F(SlideshowMasterTest, MusicDroppedOnTheListIsAddedAndOtherFilesAreRefused) {
    const QString notes = sandbox.makeFile("notes.txt");
    struct Case {
        const char* what;
        QStringList files;
        bool taken;
        std::size_t tracks;
    };
    const std::vector<Case> cases = {
        {"no music", {notes}, false, 0},
        {"a track", {q(SlideshowTests::silence(3000))}, true, 1},
        {"a track beside other files", {notes, q(SlideshowTests::silence(4000))}, true, 2},
    };
    choose("buttonAddFile", photos(2, "green"));
    ASSERT_TRUE(hasSlides(2));
    click("buttonMusic");
    // Drops reach a list through its viewport, as a drag from a file manager does.
    QWidget* target = child<QAbstractScrollArea>("audioListView")->viewport();
    for (const Case& c : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : c.files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken) << c.what;
        QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_EQ(drop.isAccepted(), c.taken) << c.what;
        EXPECT_TRUE(hasMusic(c.tracks)) << c.what << ": " << master.slideshow()->audios.size() << " tracks";
        EXPECT_EQ(master.musicStep()->model()->rowCount(), int(c.tracks)) << c.what;
    }
}

TEST_F(SlideshowMasterTest, AFullRunWritesTheSlideshowIntoTheProject) {
    choose("buttonAddFile", photos(2, "red"));
    ASSERT_TRUE(hasSlides(2));
    const QString folder = sandbox.makeFolder("holiday");
    for (const QString& photo : photos(2, "blue"))
        QFile::copy(photo, folder + "/" + QFileInfo(photo).fileName());
    choose("buttonAddFolder", {folder});
    ASSERT_TRUE(hasSlides(4));

    click("buttonTransition");
    EXPECT_EQ(master.slideshow()->transitionPack, Transition::Crossfades) << "the first visit chooses crossfades";
    QTest::mouseClick(child<QLabel>("simpleTransitionsLabel"), Qt::LeftButton);
    EXPECT_EQ(master.slideshow()->transitionPack, Transition::SimpleTransitions);

    click("buttonMusic");
    choose("addAudioButton", {q(SlideshowTests::clickTrack(12))});
    ASSERT_TRUE(hasMusic(1));
    // Another track, and one that cannot be decoded: one alert once all
    // music has opened, and the broken one leaves the list.
    const QString broken = sandbox.makeFile("broken.mp3");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not music at all");
    }
    int alerts = 0;
    whenModal<QMessageBox>([&](QMessageBox& box) {
        ++alerts;
        box.accept();
    });
    choose("addAudioButton", {q(SlideshowTests::silence(4000)), broken});
    ASSERT_TRUE(pumpUntil([&] { return alerts == 1 && master.slideshow()->audios.size() == 2; }))
        << alerts << " alerts, " << master.slideshow()->audios.size() << " tracks";
    TestSupport::settle();
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(master.musicStep()->model()->rowCount(), 2);
    click("yesBitDetectionButton");
    EXPECT_TRUE(master.slideshow()->adjustSlidesToBeats);

    QSignalSpy done(builder, &SlideshowBuilder::done);
    click("buttonFinish");
    EXPECT_EQ(builder->state(), SlideshowBuilder::Done);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(slidesWritten(), 4u);
    EXPECT_FALSE(stack.timeline()->trackTiming(TrackTypes::MainAudio).empty());
    EXPECT_EQ(child<QPushButton>("buttonFinish")->text(), "OK");
    QTest::mouseClick(child<QPushButton>("buttonFinish"), Qt::LeftButton);
    EXPECT_EQ(master.result(), QDialog::Accepted);
}

// Music in the audio formats that the open dialog offers, chosen with
// "+ Audio", is heard in the film exported from the written project.
struct MusicRow {
    const char* extension;
    const char* codec;
};

class SlideshowMusicTest : public SlideshowMasterTest, public testing::WithParamInterface<MusicRow> {};

TEST_P(SlideshowMusicTest, MusicChosenInTheWizardIsHeardInTheExport) {
    for (const std::string& file : {Settings::presetFilePath(), Settings::presetOrderFilePath()}) {
        const QString target = q(file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVEL_PRESET_DIR "/") + QFileInfo(target).fileName(), target));
    }
    const std::string track = Korvel::Test::MakeWithFfmpeg(
        std::string("wizard_clicks.") + GetParam().extension,
        {"-i", SlideshowTests::clickTrack(4), "-c:a", GetParam().codec});
    choose("buttonAddFile", photos(2, "red"));
    ASSERT_TRUE(hasSlides(2));
    click("buttonMusic");
    choose("addAudioButton", {q(track)});
    ASSERT_TRUE(hasMusic(1));
    click("buttonFinish");
    ASSERT_TRUE(pumpUntil([&] { return builder->state() == SlideshowBuilder::Done; }));
    ASSERT_FALSE(stack.timeline()->trackTiming(TrackTypes::MainAudio).empty());
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& entry : stack.timeline()->clips)
            if (!entry.first->file->isOpened)
                return false;
        const Composition::Object* composition = stack.timeline()->composition;
        return composition && composition->range->to >= builder->totalDuration();
    }));

    Export::PresetProvider presets;
    ASSERT_TRUE(ExportTests::selectPreset(presets, "Video", "MP4 (H.264, AAC)"));
    const std::string path = sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/slideshow.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = stack.timeline()->composition;
    job.outputFile = q(path);
    job.presetProvider = &presets;
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();
    EXPECT_NEAR(ExportTests::meanVolume(path, 3), ExportTests::meanVolume(track, 3), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Formats, SlideshowMusicTest,
                         testing::Values(MusicRow{"mp3", "libmp3lame"}, MusicRow{"wav", "pcm_s16le"},
                                         MusicRow{"m4a", "aac"}, MusicRow{"aac", "aac"}, MusicRow{"flac", "flac"},
                                         MusicRow{"ogg", "libvorbis"}, MusicRow{"opus", "libopus"},
                                         MusicRow{"wma", "wmav2"}, MusicRow{"aiff", "pcm_s16be"},
                                         MusicRow{"ac3", "ac3"}),
                         [](const testing::TestParamInfo<MusicRow>& info) { return std::string(info.param.extension); });

}  // namespace
