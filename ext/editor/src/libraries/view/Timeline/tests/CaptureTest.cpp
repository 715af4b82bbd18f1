// A voice-over on the timeline: the recording grows as an item at the
// playhead and becomes a clip of the recorded file when it stops.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/FakeAudioClipItem.h"

#include <logic/Capture/Controller.h>
#include <logic/Media/Controller.h>
#include <logic/Task/Controller.h>
#include <media/ExecutorFactory.h>
#include <settings/Settings.h>
#include <sounddevices/AudioDeviceManager.h>
#include <widgets/Sticky/StickyArea.h>

#include <interface/Capture/AudioView.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <FakeInputBackend.h>
#include <SettingsSandbox.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace TimelineViewTests {
namespace {

using Korvel::AudIO::AudioDeviceManager;
using Korvel::AudIO::Test::FakeInputBackend;

// Starts and stops a recording as the voice-over panel does.
class Recorder : public Capture::AudioView {
public:
    Recorder() : PubSub::Agent("TimelineViewTests::Recorder") {}
    void add(Capture::Audio* audio) { doAdd(audio, false); }
    void remove(const Capture::Audio* audio) { doRemove(audio); }
    void setState(const Capture::Audio* audio, int state) { change(audio)->state = state; }
};

// The clip requests sent to the owners of timelines.
class ClipRequests : public PubSub::Subscriber<Timeline::ClipAddRequest> {
public:
    ClipRequests() : PubSub::Agent("TimelineViewTests::ClipRequests") {
        subscribeAll(typeid(Timeline::Object).name());
    }
    void notify(const Timeline::ClipAddRequest& request) override {
        Heard heard;
        heard.path = request.path ? QString(*request.path) : QString();
        heard.track = request.track;
        heard.trackLevel = request.trackLevel;
        heard.position = request.position;
        heard.select = request.select;
        requests.push_back(heard);
    }
    struct Heard {
        QString path;
        TrackTypes::TrackType track;
        int trackLevel;
        long long position;
        bool select;
    };
    std::vector<Heard> requests;
};

class CaptureTest : public TimelineViewTest {
protected:
    CaptureTest() {
        Settings::setAudioRecordPath(folder);
        backend->AddDevice({"mic", "Microphone"});
        AudioDeviceManager::Instance().SetBackend(backend);
        audio.deviceId = "mic";
        recorder.add(&audio);
    }
    // The timeline goes while the media controller that owns the recorded
    // file is still there to free it.
    ~CaptureTest() override {
        recorder.remove(&audio);
        widget.setTimeline(nullptr);
        if (timeline)
            requester.remove(timeline);
    }

    // Follows a timeline with or without a main video and puts its
    // playhead at `at`.
    void prepare(bool withVideo, long long at) {
        follow();
        edit([&](Timeline::Object& w) {
            if (withVideo)
                newVideoWithAudio(w, 0, 20000);
            newClip(w, TrackTypes::Titles, 0, 20000);
        });
        ASSERT_TRUE(waitForPlayhead());
        scene().markerUserChange(at);
        ASSERT_EQ(timeline->composition->marker->position, at);
    }
    TimelineScene::FakeAudioClipItem* shown() { return scene().captureItem(); }
    static QString expectedText(long long ms, const QString& path) {
        return QTime(0, 0).addMSecs(static_cast<int>(ms)).toString(Qt::TextDate) + " - " + QFileInfo(path).fileName();
    }

    SettingsSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("Recorded Audio"));
    std::shared_ptr<FakeInputBackend> backend = std::make_shared<FakeInputBackend>();
    Task::Controller tasks;
    Core::ExecutorFactory executors;
    Media::Controller media{&executors, &executors, &executors};
    Capture::Controller capture;
    Recorder recorder;
    Capture::Audio audio;
};

TEST_F(CaptureTest, ARecordingGrowsAtThePlayheadAndBecomesAClipWhereItStood) {
    prepare(false, 3000);
    ClipRequests heard;
    QSignalSpy focus(&scene(), &TimelineScene::focusRequested);

    recorder.setState(&audio, Capture::Audio::Recording);
    ASSERT_EQ(audio.state, Capture::Audio::Recording);
    ASSERT_NE(shown(), nullptr);
    const StickyArea* tape = scene().trackInfo(TrackTypes::MainAudio).tape;
    EXPECT_TRUE(tape->contains(shown())) << "without main video the voice goes to the music track";
    EXPECT_EQ(shown()->timing().track, TrackTypes::MainAudio);
    EXPECT_EQ(shown()->timing().timestamp, 3000);
    EXPECT_EQ(shown()->timing().duration, 0);
    EXPECT_TRUE(scene().selectedItems().isEmpty());

    // Each report of the elapsed time widens it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.duration >= 300; }, 5000));
    EXPECT_EQ(shown()->timing().duration, audio.duration);
    EXPECT_EQ(shown()->timing().timestamp, 3000);
    EXPECT_EQ(shown()->sceneBoundingRect().width(), audio.duration);
    EXPECT_TRUE(shown()->isSelected());
    const QString path = *audio.filePath;
    EXPECT_EQ(shown()->text(), expectedText(audio.duration, path));
    EXPECT_EQ(timeline->selection->items.size(), 0u) << "the recording is no selection of the model";

    recorder.setState(&audio, Capture::Audio::Idle);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(tape->count(), 0);
    ASSERT_EQ(heard.requests.size(), 1u);
    EXPECT_EQ(heard.requests[0].path, path);
    EXPECT_EQ(heard.requests[0].track, TrackTypes::MainAudio);
    EXPECT_EQ(heard.requests[0].trackLevel, 0);
    EXPECT_EQ(heard.requests[0].position, 3000);
    EXPECT_TRUE(heard.requests[0].select);
    EXPECT_EQ(focus.count(), 0) << "asked for once the delivery is over";
    EXPECT_TRUE(focus.wait(1000));

    // The owner opens the file and puts its clip where the recording stood.
    const auto recorded = [&]() -> const Timeline::Clip* {
        for (const auto& [clip, timing] : timeline->clips)
            if (timing.track == TrackTypes::MainAudio)
                return clip;
        return nullptr;
    };
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return recorded() != nullptr; }));
    EXPECT_EQ(timeline->clips.at(recorded()).timestamp, 3000);
    ASSERT_NE(item(recorded()), nullptr);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline->selection->items.count(recorded()) == 1; }));
}

TEST_F(CaptureTest, WithMainVideoTheVoiceGoesToTheSecondAudioTrack) {
    prepare(true, 1500);
    recorder.setState(&audio, Capture::Audio::Recording);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(scene().trackInfo(TrackTypes::SecondAudio).tape->contains(shown()));
    EXPECT_EQ(shown()->timing().track, TrackTypes::SecondAudio);
    EXPECT_EQ(shown()->timing().timestamp, 1500);
    recorder.setState(&audio, Capture::Audio::Idle);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(CaptureTest, AFailedRecordingLeavesNoClip) {
    prepare(true, 0);
    ClipRequests heard;
    QSignalSpy focus(&scene(), &TimelineScene::focusRequested);
    backend->FailAfter(4 * FakeInputBackend::kBlockFrames);
    recorder.setState(&audio, Capture::Audio::Recording);
    ASSERT_NE(shown(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.state == Capture::Audio::Failed; }, 5000));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(heard.requests.empty());
    EXPECT_TRUE(focus.wait(1000));
    const size_t clips = timeline->clips.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline->clips.size(), clips);
}

TEST_F(CaptureTest, WithoutATimelineARecordingShowsNothing) {
    ClipRequests heard;
    recorder.setState(&audio, Capture::Audio::Recording);
    ASSERT_EQ(audio.state, Capture::Audio::Recording);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(scene().trackInfo(TrackTypes::MainAudio).tape, nullptr) << "no track is made for it";
    recorder.setState(&audio, Capture::Audio::Idle);
    EXPECT_TRUE(heard.requests.empty());
}

}  // namespace
}  // namespace TimelineViewTests
