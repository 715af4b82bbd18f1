// The film maker's preview page over a real film controller: the length
// and balance sliders written into the film once per burst, the controls
// that the imported material allows, and the player stopped on hiding.
#include "FilmTestSupport.h"

#include "FilmMaker/PreviewPage.h"

#include <logic/Film/Controller.h>
#include <widgets/KLabel.h>

#include <appshell/StyleSheets.h>
#include <basekit/ScopedFunctionCall.h>

#include <interface/CompositionProvider/CompositionProvider.h>

#include <interface/Film/Object.h>
#include <interface/Media/File.h>
#include <interface/Playback/Object.h>
#include <interface/Playback/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <LookCheck.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::pumpUntil;

// Counts the film's changes as they go out.
class FilmChanges : public Film::View {
public:
    explicit FilmChanges(const Film::Object* film) : PubSub::Agent("FilmChanges") { filmObserve(film); }
    void filmChanged(const Film::Object*, const Film::Object*) override { ++count; }
    using Film::View::filmChanged;
    int count = 0;
};

class SliderEvents : public PubSub::Subscriber<Statistics::SliderUsedNotification> {
public:
    SliderEvents() : PubSub::Agent("SliderEvents") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::SliderUsedNotification& message) override { names.push_back(message.eventName); }
    std::vector<std::string> names;
};

// The main window's playback, owned here.
class Player : public Playback::View {
public:
    Player() : PubSub::Agent("Player") { Message::View<Playback::Object>::doAdd(&playback, true); }
    ~Player() override { Message::View<Playback::Object>::doRemove(&playback); }
    Playback::Object playback;
};

// Points the page at the film of `controller` and at the timelines of
// `material`, as the wizard does, at a size that shows its rows.
void wire(Film::Controller& controller, FilmTests::Material& material, FilmMaker::PreviewPage& page) {
    controller.setRoot(material.root());
    page.setFilm(controller.film());
    page.setImportTimeline(material.root());
    page.setPreviewTimeline(material.derived());
    page.resize(1000, 600);
}

class PreviewPageTest : public testing::Test {
protected:
    PreviewPageTest() { wire(controller, material, page); }
    const Film::Object* film() const { return controller.film(); }
    const Media::File* file() {
        files.push_back(std::make_unique<Media::File>());
        return files.back().get();
    }
    void importVideo(long long length) { material.video(file(), length, {{0, length}}); }
    void importMusic(long long length) { material.music(file(), length, {}); }
    QString shownLength() const { return page.form().durationLabel->text(); }
    // Waits past the page's half-second delay.
    static void settle() { QTest::qWait(700); }

    Film::Controller controller;
    FilmTests::Material material{controller.film()};
    std::vector<std::unique_ptr<Media::File>> files;
    FilmMaker::PreviewPage page;
};

TEST_F(PreviewPageTest, TheLengthSliderMapsToLengthsAndABurstWritesOnce) {
    importVideo(60000);
    // Long enough that the controller does not fit the film to it.
    importMusic(40000);
    const auto& ui = page.form();
    ASSERT_TRUE(ui.durationSlider->isEnabled());
    settle();
    FilmChanges changes(film());
    SliderEvents events;

    for (const int value : {20, 70, 50})
        ui.durationSlider->setValue(value);
    EXPECT_EQ(shownLength(), QStringLiteral("00:00:30")) << "shown at once";
    EXPECT_EQ(changes.count, 0);
    settle();
    EXPECT_EQ(changes.count, 1) << "one change for the burst";
    EXPECT_EQ(film()->expectedDuration, 30000);
    EXPECT_EQ(events.names, std::vector<std::string>{"WU_DURATION_SLIDER_USED"});

    // 5 % is 3000 ms: the floor shows, and the controller's raise moves the
    // slider without writing back.
    changes.count = 0;
    ui.durationSlider->setValue(5);
    EXPECT_EQ(shownLength(), QStringLiteral("00:00:05"));
    settle();
    EXPECT_EQ(film()->expectedDuration, 5000);
    EXPECT_EQ(ui.durationSlider->value(), 8);
    settle();
    EXPECT_EQ(changes.count, 1);
}

TEST_F(PreviewPageTest, TheBalanceSliderMapsToTheFilmsBalance) {
    importVideo(60000);
    importMusic(20000);
    const auto& ui = page.form();
    ASSERT_TRUE(ui.audioBalanceSlider->isEnabled());
    SliderEvents events;
    const std::pair<int, int> cases[] = {{0, -100}, {200, 100}, {100, 0}, {150, 50}};
    for (const auto& [value, balance] : cases) {
        ui.audioBalanceSlider->setValue(value);
        settle();
        EXPECT_EQ(film()->audioBalance, balance) << value;
    }
    EXPECT_EQ(events.names.size(), 4u);
    EXPECT_EQ(events.names.front(), "WU_MIXER_SOUND_SLIDER_USED");
}

TEST_F(PreviewPageTest, ControlsFollowWhatTheImportAllows) {
    struct Case {
        const char* name;
        long long video;
        long long music;
        bool length;
        bool balance;
        bool fit;
    };
    const Case cases[] = {
        {"no music", 60000, 0, true, false, false},
        {"a short video", 5000, 20000, false, true, false},
        {"both", 60000, 40000, true, true, true},
    };
    for (const Case& c : cases) {
        Film::Controller controller;
        FilmTests::Material material{controller.film()};
        FilmMaker::PreviewPage page;
        wire(controller, material, page);
        material.video(file(), c.video, {{0, c.video}});
        if (c.music)
            material.music(file(), c.music, {});
        // A move of the balance that the page takes back without music.
        page.form().audioBalanceSlider->setValue(30);
        settle();
        settle();
        const auto& form = page.form();
        EXPECT_EQ(form.durationSlider->isEnabled(), c.length) << c.name;
        EXPECT_EQ(form.shorterLabel->isEnabled(), c.length) << c.name;
        EXPECT_EQ(form.longerLabel->isEnabled(), c.length) << c.name;
        EXPECT_EQ(form.audioBalanceSlider->isEnabled(), c.balance) << c.name;
        EXPECT_EQ(form.autoAdjust->isEnabled(), c.fit) << c.name;
        EXPECT_EQ(form.autoAdjustLabel->isEnabled(), c.fit) << c.name;
        if (!c.music) {
            EXPECT_EQ(form.audioBalanceSlider->value(), 100) << "back to the middle";
            EXPECT_EQ(controller.film()->audioBalance, 0);
        }
    }
}

TEST_F(PreviewPageTest, FittingToTheMusicLocksTheLength) {
    importVideo(60000);
    importMusic(20000);
    const auto& ui = page.form();
    ui.autoAdjust->setChecked(true);
    settle();
    EXPECT_TRUE(film()->fitDurationToAudio);
    EXPECT_FALSE(ui.durationSlider->isEnabled());
    ui.autoAdjust->setChecked(false);
    settle();
    EXPECT_FALSE(film()->fitDurationToAudio);
    EXPECT_TRUE(ui.durationSlider->isEnabled());
}

TEST_F(PreviewPageTest, AnEmptyPreviewShowsNoLengthAndTheProgressPageShowsUntilDone) {
    importVideo(60000);
    // The derived timeline changes: its main video track is empty.
    material.editDerived([](Timeline::Object& timeline) { timeline.clips.clear(); });
    EXPECT_EQ(shownLength(), QStringLiteral("--:--:--"));
    const auto& ui = page.form();
    EXPECT_EQ(ui.previewStack->currentWidget(), ui.playerPage) << "the form starts on the player";
    page.handlePrepareProgress(40);
    EXPECT_EQ(ui.previewStack->currentWidget(), ui.progressPage);
    page.handlePrepareProgress(100);
    EXPECT_EQ(ui.previewStack->currentWidget(), ui.playerPage);
}

TEST_F(PreviewPageTest, HidingThePageStopsThePlayingPreview) {
    Player player;
    page.setPlayback(&player.playback);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.provider()->active);
    {
        Playback::Object playing = player.playback;
        playing.state = Playback::Object::Playing;
        player.playback = playing;
    }
    page.hide();
    EXPECT_EQ(player.playback.state, Playback::Object::Paused);
    EXPECT_FALSE(page.provider()->active);
}

// The balance slider shows, at its ends, a picture of the clips' own sound
// (left, the balance at -100) and one of the music (right, at +100), as
// the program's sheet dresses them.
TEST_F(PreviewPageTest, TheBalanceSliderShowsTheClipsSoundAndTheMusicAtItsEnds) {
    const Korvel::Core::ScopedFunctionCall look([] { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); },
                                                [] { qApp->setStyleSheet(QString()); });
    importVideo(60000);
    importMusic(20000);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto& ui = page.form();
    const QRect slider(ui.audioBalanceSlider->mapTo(&page, QPoint()), ui.audioBalanceSlider->size());
    struct End {
        const char* name;
        QLabel* picture;
        int sliderEnd;
        bool left;
    };
    const End ends[] = {{"the clips' sound", ui.nativeAudioLabel, slider.left(), true},
                        {"the music", ui.addedAudioLabel, slider.right(), false}};
    std::vector<QImage> shown;
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        ASSERT_TRUE(end.picture->isVisible());
        const QRect place(end.picture->mapTo(&page, QPoint()), end.picture->size());
        EXPECT_GE(place.width(), 16);
        EXPECT_GE(place.height(), 16);
        EXPECT_LE(place.bottom(), slider.top()) << "above the slider";
        EXPECT_LE(std::abs((end.left ? place.left() : place.right()) - end.sliderEnd), 8) << "over its end";
        const QImage grab = end.picture->grab().toImage();
        EXPECT_GT(TestSupport::differingPixels(grab, TestSupport::withoutPicture(end.picture)),
                  grab.width() * grab.height() / 10)
            << "no picture";
        shown.push_back(grab);
    }
    EXPECT_GT(TestSupport::differingPixels(shown[0], shown[1]), shown[0].width() * shown[0].height() / 10)
        << "the two ends look alike";
}

// Under the program's sheet a disabled slider looks disabled: the length
// slider while the film fits the music, the balance slider without music.
TEST_F(PreviewPageTest, DisabledSlidersLookDisabled) {
    const Korvel::Core::ScopedFunctionCall look([] { qApp->setStyleSheet(Korvel::App::OwnStyleSheet()); },
                                                [] { qApp->setStyleSheet(QString()); });
    struct Case {
        const char* name;
        long long music;
        bool fit;
        const char* slider;
    };
    const Case cases[] = {{"fit to music", 20000, true, "durationSlider"}, {"no music", 0, false, "audioBalanceSlider"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Film::Controller controller;
        FilmTests::Material material{controller.film()};
        FilmMaker::PreviewPage page;
        wire(controller, material, page);
        material.video(file(), 60000, {{0, 60000}});
        if (c.music)
            material.music(file(), c.music, {});
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        settle();
        QCheckBox* fit = page.form().autoAdjust;
        if (fit->isChecked() != c.fit) {
            QTest::mouseClick(fit, Qt::LeftButton, {}, QPoint(fit->height() / 2, fit->height() / 2));
            settle();
        }
        ASSERT_EQ(controller.film()->fitDurationToAudio, c.fit);
        auto* slider = page.findChild<QSlider*>(QString::fromLatin1(c.slider));
        ASSERT_FALSE(slider->isEnabled());
        const QStringList faults = TestSupport::lookFaults(&page).filter(QStringLiteral("enabled twin"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
