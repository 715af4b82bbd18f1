// The voice-over page as a user works it, over the real capture, count-down
// and playback controllers, a timeline of generated media, and the sound
// device layer's fake inputs playing a tone: the count-down, the start of
// the recording at the playhead's first movement, every way a count-down or
// recording ends, and the file the recording leaves.
#include "ToolTestBench.h"
#include "WavFile.h"

#include "../VoiceOverWidget.h"

#include <logic/Capture/Controller.h>
#include <logic/Capture/CountDownController.h>
#include <logic/Playback/Controller.h>

#include <widgets/QLedMatrix.h>

#include <interface/Capture/Audio.h>
#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/MarkerView.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Playback/Details/ObjectViewBase.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <settings/Settings.h>
#include <sounddevices/AudioDeviceManager.h>

#include <FakeInputBackend.h>
#include <SettingsSandbox.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Capture::Audio;
using CaptureTest::Wav;
using Korvel::AudIO::AudioDeviceManager;
using Korvel::AudIO::Test::FakeInputBackend;

// Bound of a wait on the page, the player or the recorder: against a
// hung test, not a speed check, so a loaded machine does not fail it.
constexpr int kWait = 30000;

// What the player and the timeline do with the playback and the playhead.
class Player : public Playback::Details::ObjectViewBase, public Composition::Details::MarkerViewBase {
public:
    Player() : PubSub::Agent("Player") {}
    void add(Playback::Object* playback) { Playback::Details::ObjectViewBase::doAdd(playback, false); }
    void remove(Playback::Object* playback) { Playback::Details::ObjectViewBase::doRemove(playback); }
    void setState(const Playback::Object* playback, Playback::Object::State state) {
        Message::View<Playback::Object>::change(playback)->state = state;
    }
    // A user's seek.
    void seek(const Composition::Marker* marker, long long position) {
        markerObserve(marker);
        auto chain = Message::View<Composition::Marker>::change(marker);
        chain->position = position;
        chain->user = true;
    }
};

// The digits the count-down controller is given, with when each came.
class Digits : public Capture::Details::CountDownViewBase {
public:
    Digits() : PubSub::Agent("Digits") { observeAll(); }
    void countDownAdded(const Capture::CountDown* countDown) override { note(countDown->value); }
    void countDownChanged(const Capture::CountDown* countDown, const Capture::CountDown*) override {
        note(countDown->value);
    }
    void countDownRemoved(const Capture::CountDown*) override {
        shown = false;
        removals += 1;
    }
    using Capture::Details::CountDownViewBase::countDownAdded;
    using Capture::Details::CountDownViewBase::countDownChanged;
    using Capture::Details::CountDownViewBase::countDownRemoved;

    std::vector<int> values;
    std::vector<qint64> times;
    bool shown = false;
    int removals = 0;
    QElapsedTimer clock;

private:
    void note(int value) {
        if (!clock.isValid())
            clock.start();
        if (!values.empty() && values.back() == value && shown)
            return;
        values.push_back(value);
        times.push_back(clock.elapsed());
        shown = true;
    }
};

// The recording objects as the capture controller announces them.
class Recordings : public Capture::AudioView {
public:
    Recordings() : PubSub::Agent("Recordings") { observeAll(); }
    void audioAdded(const Audio* audio) override { last = audio; }
    void audioRemoved(const Audio* audio) override {
        if (last == audio)
            last = nullptr;
    }
    using Capture::AudioView::audioAdded;
    using Capture::AudioView::audioRemoved;

    const Audio* last = nullptr;
};

class VoiceOverTest : public testing::Test {
public:
    VoiceOverTest() {
        Settings::setAudioRecordPath(folder);
        backend->AddDevice({"mic", "Microphone"});
        backend->AddDevice({"usb", "USB Microphone"});
        AudioDeviceManager::Instance().SetBackend(backend);
        captures = std::make_unique<Capture::Controller>();
        playback.video = bench.timeline;
        playback.audio = bench.timeline;
        playback.position = bench.timeline->composition->marker;
        player.add(&playback);
        page = std::make_unique<VoiceOverWidget>();
        page->setPeakIdleColor(Qt::darkGray);
        page->setPeakActiveColor(Qt::green);
        page->setTimeline(bench.timeline);
        page->setPlayback(&playback);
        page->init();
        page->show();
    }
    ~VoiceOverTest() override {
        page.reset();
        player.setState(&playback, Playback::Object::Paused);
        player.remove(&playback);
        captures.reset();
        AudioDeviceManager::Instance().Uninitialize();
    }

    template <class T>
    T* child(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    const Audio* recording() const { return recordings_.last; }
    int state() const { return recording() ? recording()->state : -1; }
    bool idle() const {
        return state() == Audio::Idle && child<QStackedWidget>("stackedWidget")->currentIndex() == 0 &&
               child<QComboBox>("devicesComboBox")->isEnabled() &&
               child<QComboBox>("audioQualityComboBox")->isEnabled() && !digits.shown &&
               backend->OpenInputs() == 0;
    }
    long long playhead() const { return playback.position->position; }
    QStringList recordings() const { return QDir(folder).entryList(QDir::Files); }

    void clickStart() { QTest::mouseClick(child<QToolButton>("startButton"), Qt::LeftButton); }
    void clickStop() { QTest::mouseClick(child<QToolButton>("stopButton"), Qt::LeftButton); }
    // The three ticks of the count-down have passed; the player starts.
    bool countedDown() {
        return QTest::qWaitFor([&] { return digits.values.size() == 3 && digits.values.back() == 1; }, kWait) &&
               QTest::qWaitFor([&] { return playback.state == Playback::Object::Playing; }, kWait);
    }
    bool recordingStarted() {
        return QTest::qWaitFor([&] { return state() == Audio::Recording; }, kWait);
    }
    // Sleeps without running the event loop, so no playhead movement or
    // timer reaches the page.
    static void sleepAway(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    SettingsSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("Recorded Audio"));
    std::shared_ptr<FakeInputBackend> backend = std::make_shared<FakeInputBackend>();
    ToolTests::Bench bench;
    Playback::Controller playbacks;
    std::unique_ptr<Capture::Controller> captures;
    Capture::CountDownController countDowns;
    Digits digits;
    Player player;
    Recordings recordings_;
    Playback::Object playback;
    std::unique_ptr<VoiceOverWidget> page;
};

TEST_F(VoiceOverTest, TheInputsAreListedAndTheFirstIsChosen) {
    auto* devices = child<QComboBox>("devicesComboBox");
    ASSERT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->itemText(0), QStringLiteral("Microphone"));
    EXPECT_EQ(devices->itemData(0).toString(), QStringLiteral("mic"));
    ASSERT_NE(recording(), nullptr);
    EXPECT_EQ(recording()->deviceId, "mic");
    EXPECT_EQ(child<QComboBox>("audioQualityComboBox")->currentIndex(), 5);
    EXPECT_TRUE(idle());
}

TEST_F(VoiceOverTest, TheCountDownShowsThreeTwoOneAndTheRecordingStartsAtThePlayheadsFirstMove) {
    QComboBox* quality = child<QComboBox>("audioQualityComboBox");
    // Times from the click: the count-down's timer starts before its first
    // digit reaches the page.
    digits.clock.start();
    clickStart();
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    EXPECT_FALSE(quality->isEnabled());
    EXPECT_EQ(state(), Audio::Preparing);
    EXPECT_EQ(digits.values, std::vector<int>{3});
    EXPECT_EQ(playback.state, Playback::Object::Paused);

    ASSERT_TRUE(countedDown());
    EXPECT_EQ(digits.values, (std::vector<int>{3, 2, 1}));
    // A second apart, as a coarse timer keeps time: never early by more than
    // 5 %, and a late tick does not move the next one.
    EXPECT_GE(digits.times[1], 950);
    EXPECT_GE(digits.times[2], 1900);
    // The quality is read when the recording starts.
    quality->setCurrentIndex(2);
    ASSERT_TRUE(recordingStarted());
    EXPECT_FALSE(digits.shown) << "the digit goes when the recording starts";
    EXPECT_EQ(recording()->quality, 2);
    EXPECT_TRUE(child<QLabel>("errorLabel")->isHidden());
}

TEST_F(VoiceOverTest, TheFileHoldsTheToneForTheRecordedTime) {
    clickStart();
    ASSERT_TRUE(countedDown());
    ASSERT_TRUE(recordingStarted());
    ASSERT_TRUE(recording()->filePath);
    const QString path = *recording()->filePath;
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording()->duration >= 500; }, kWait));
    clickStop();
    ASSERT_TRUE(idle());
    EXPECT_EQ(playback.state, Playback::Object::Paused) << "the end of a recording stops the player";
    const Wav wav(path);
    ASSERT_TRUE(wav.valid) << path.toStdString();
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 2);
    const double expected = recording()->duration * 44100.0 / 1000.0;
    EXPECT_NEAR(static_cast<double>(wav.frames()), expected, FakeInputBackend::kBlockFrames + 44.1);
    for (long long i = 0; i < wav.frames(); ++i)
        ASSERT_EQ(wav.samples[2 * i], FakeInputBackend::ToneAt(i, 44100)) << "frame " << i;
}

TEST_F(VoiceOverTest, StartingWhilePlayingStopsThePlayerFirst) {
    player.setState(&playback, Playback::Object::Playing);
    ASSERT_EQ(playback.state, Playback::Object::Playing);
    clickStart();
    EXPECT_EQ(playback.state, Playback::Object::Paused);
    EXPECT_EQ(state(), Audio::Preparing) << "the player's stop does not call the count-down off";
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
}

TEST_F(VoiceOverTest, StartingPastTheEndOfTheMainTrackMovesThePlayheadToItsEnd) {
    const Timeline::Object* timeline = bench.timeline;
    const long long end = timeline->trackDuration(timeline->trackTiming(TrackTypes::MainVideo));
    // The sound runs on past the main video track.
    bench.requester.edit(timeline, [&](Timeline::Object& wanted) { wanted.clips.at(bench.audio).timestamp = end; });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition->range &&
                                                     timeline->composition->range->to > end + 700; }));
    player.seek(playback.position, end + 700);
    ASSERT_EQ(playhead(), end + 700);
    clickStart();
    EXPECT_EQ(playhead(), end);
}

struct StopRow {
    const char* name;
    // Brings the page into the state in which Stop is pressed.
    std::function<bool(VoiceOverTest&)> reach;
};

class VoiceOverStopTest : public VoiceOverTest, public testing::WithParamInterface<StopRow> {};

TEST_P(VoiceOverStopTest, StopLeavesNothingRecordingAndThePageIdle) {
    ASSERT_TRUE(GetParam().reach(*this));
    clickStop();
    EXPECT_TRUE(idle()) << "state " << state();
    // Nothing starts later: the player runs on and the playhead moves.
    player.setState(&playback, Playback::Object::Playing);
    const long long from = playhead();
    ASSERT_TRUE(QTest::qWaitFor([&] { return playhead() > from + 300; }, kWait));
    QTest::qWait(200);
    EXPECT_EQ(state(), Audio::Idle);
    EXPECT_EQ(backend->OpenInputs(), 0);
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, VoiceOverStopTest,
    testing::Values(StopRow{"countingDown",
                            [](VoiceOverTest& t) {
                                t.clickStart();
                                return t.state() == Audio::Preparing;
                            }},
                    // After the count-down, before the playhead moves.
                    StopRow{"waitingForThePlayhead",
                            [](VoiceOverTest& t) {
                                t.clickStart();
                                if (!QTest::qWaitFor([&] { return t.digits.values.size() == 2; }, kWait))
                                    return false;
                                // The last tick and the player's start come in one pass; the
                                // playhead's first movement comes in a later one.
                                while (t.playback.state != Playback::Object::Playing)
                                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                                return t.state() == Audio::Preparing;
                            }},
                    StopRow{"recording",
                            [](VoiceOverTest& t) {
                                t.clickStart();
                                return t.countedDown() && t.recordingStarted();
                            }}),
    [](const testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

struct EndRow {
    const char* name;
    std::function<void(VoiceOverTest&)> end;
};

class VoiceOverEndTest : public VoiceOverTest, public testing::WithParamInterface<EndRow> {};

TEST_P(VoiceOverEndTest, TheRecordingEnds) {
    clickStart();
    ASSERT_TRUE(countedDown());
    ASSERT_TRUE(recordingStarted());
    GetParam().end(*this);
    EXPECT_EQ(state(), Audio::Idle);
    EXPECT_EQ(backend->OpenInputs(), 0);
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    EXPECT_EQ(recordings().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, VoiceOverEndTest,
    testing::Values(EndRow{"anotherDevice",
                           [](VoiceOverTest& t) { t.child<QComboBox>("devicesComboBox")->setCurrentIndex(1); }},
                    EndRow{"pageHidden", [](VoiceOverTest& t) { t.page->hide(); }},
                    EndRow{"playerStopped",
                           [](VoiceOverTest& t) { t.player.setState(&t.playback, Playback::Object::Paused); }}),
    [](const testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

TEST_F(VoiceOverTest, AnotherDeviceIsRecordedFromTheNextStart) {
    child<QComboBox>("devicesComboBox")->setCurrentIndex(1);
    EXPECT_EQ(recording()->deviceId, "usb");
}

TEST_F(VoiceOverTest, ADisconnectedDeviceGivesWayToTheFirstWithAMessage) {
    child<QComboBox>("devicesComboBox")->setCurrentIndex(1);
    backend->RemoveDevice("usb");
    std::thread([] { AudioDeviceManager::Instance().NotifyDeviceListChanged(); }).join();
    auto* devices = child<QComboBox>("devicesComboBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices->count() == 1; }, kWait));
    EXPECT_EQ(recording()->deviceId, "mic");
    auto* message = child<QLabel>("errorLabel");
    EXPECT_FALSE(message->isHidden());
    EXPECT_EQ(message->text(), QStringLiteral("Device USB Microphone has been disconnected"));

    backend->RemoveDevice("mic");
    std::thread([] { AudioDeviceManager::Instance().NotifyDeviceListChanged(); }).join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices->count() == 0; }, kWait));
    EXPECT_FALSE(child<QSlider>("volumeSlider")->isEnabled());
    EXPECT_EQ(recording()->deviceId, "");
}

TEST_F(VoiceOverTest, AFailedRecordingShowsItsErrorAndReturnsToTheStart) {
    backend->RemoveDevice("mic");
    clickStart();
    EXPECT_EQ(state(), Audio::Failed);
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    EXPECT_FALSE(digits.shown);
    auto* message = child<QLabel>("errorLabel");
    EXPECT_FALSE(message->isHidden());
    EXPECT_EQ(message->text(), QStringLiteral("Can't find a device"));
}

TEST_F(VoiceOverTest, ALanguageChangeKeepsTheChosenQuality) {
    auto* quality = child<QComboBox>("audioQualityComboBox");
    quality->setCurrentIndex(6);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    EXPECT_EQ(quality->count(), 8);
    EXPECT_EQ(quality->currentIndex(), 6);
    EXPECT_EQ(quality->itemText(6), QStringLiteral("48 kHz, mono, 16 bit"));
}

TEST_F(VoiceOverTest, TheMeterFollowsThePeakAndTheSliderTheInputsVolume) {
    auto* meter = child<QLedMatrix>("peakValue");
    clickStart();
    ASSERT_TRUE(countedDown());
    ASSERT_TRUE(recordingStarted());
    // The tone plays at half scale: 0.5 × 5 + 0.5 lights the lower three rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording()->peakValue > 0.4; }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meter->colorAt(2, 0) == QColor(Qt::green).rgba(); }, kWait));
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(meter->colorAt(row, column), QColor(row < 2 ? Qt::darkGray : Qt::green).rgba())
                << row << ", " << column;

    AudioDeviceManager::Instance().SetInputMasterVolume("mic", 0.333f);
    auto* slider = child<QSlider>("volumeSlider");
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->value() == 33; }, kWait));
    EXPECT_EQ(slider->toolTip(), QStringLiteral("33%"));
    slider->setValue(80);
    EXPECT_EQ(recording()->volume, 80);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return AudioDeviceManager::Instance().GetInputMasterVolume("mic") > 0.79f; }, kWait));
}

}  // namespace
