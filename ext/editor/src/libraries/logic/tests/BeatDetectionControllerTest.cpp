#include <logic/Analysis/BeatDetectionHelper.h>
#include <logic/BeatDetection/Controller.h>
#include <logic/Task/Controller.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Media/Audio.h>
#include <interface/Stream/View.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TestSupport::pumpUntil;

// Clicks every 0.5 s from 0.5 s on, stereo 16-bit.
std::string clickTrack(int seconds) {
    const std::string click = "if(gte(t\\,0.5)*lt(mod(t-0.5\\,0.5)\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg("beat_job_clicks_" + std::to_string(seconds) + ".wav",
                                        {"-f", "lavfi", "-i",
                                         "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=" +
                                             std::to_string(seconds),
                                         "-c:a", "pcm_s16le"});
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> decoded(const std::string& path) {
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(source->GetStream(0));
}

// Follows one helper: its progress, states and result.
struct Follower {
    explicit Follower(BeatDetectionHelper& helper) : helper(helper) {
        connections[0] =
            QObject::connect(&helper, &AbstractAnalyzeHelper::progress, [this](int p) { percents.push_back(p); });
        connections[1] = QObject::connect(&helper, &AbstractAnalyzeHelper::stateChanged,
                                          [this](Progress::State s) { states.push_back(s); });
    }
    // The helper outlives the follower and reports again when it goes.
    ~Follower() {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }
    bool ended() const { return helper.state != Progress::Running && helper.state != Progress::NotStarted; }
    BeatDetectionHelper& helper;
    std::vector<int> percents;
    std::vector<Progress::State> states;
    QMetaObject::Connection connections[2];
};

class BeatDetectionControllerTest : public ::testing::Test {
protected:
    Task::Controller tasks;
    BeatDetection::Controller beats{300};
};

TEST_F(BeatDetectionControllerTest, AFileGivesARhythmOfItsClicks) {
    BeatDetectionHelper helper(Types::String(QString::fromStdString(clickTrack(10))), nullptr);
    Follower follower(helper);
    helper.start();
    ASSERT_TRUE(pumpUntil([&] { return follower.ended(); }));
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Finished});
    std::unique_ptr<BeatDetection::Object> rhythm(helper.rhythmObject());
    ASSERT_TRUE(rhythm);
    EXPECT_EQ(rhythm->interval, 2000);
    ASSERT_EQ(rhythm->beats.size(), 19u);
    long long click = 500000;
    for (const auto& beat : rhythm->beats) {
        EXPECT_LE(std::llabs(beat.first - click), 10000) << beat.first;
        click += 500000;
    }
}

TEST_F(BeatDetectionControllerTest, EndsWithoutARhythm) {
    struct Case {
        const char* name;
        std::string path;
        Progress::State state;
    };
    const Case cases[] = {
        {"a file that is no media fails", Korvel::Test::Fixture("text.mp4"), Progress::Failed},
        {"a missing file fails", "/nonexistent/song.wav", Progress::Failed},
        {"a file without audio fails", Korvel::Test::Fixture("interlaced.mkv"), Progress::Failed},
        {"silence finishes without beats", Korvel::Test::SteadyLevel(0, 44100, 1000), Progress::Finished},
    };
    for (const Case& c : cases) {
        BeatDetectionHelper helper(Types::String(QString::fromStdString(c.path)), nullptr);
        Follower follower(helper);
        helper.start();
        ASSERT_TRUE(pumpUntil([&] { return follower.ended(); })) << c.name;
        EXPECT_EQ(follower.states, std::vector<Progress::State>{c.state}) << c.name;
        EXPECT_EQ(helper.rhythmObject(), nullptr) << c.name;
    }
}

TEST_F(BeatDetectionControllerTest, ARunningDetectionPausesResumesAndCancels) {
    BeatDetectionHelper helper(Types::String(QString::fromStdString(clickTrack(600))), nullptr);
    Follower follower(helper);
    helper.start();
    ASSERT_TRUE(pumpUntil([&] { return !follower.percents.empty(); }));
    helper.pause();
    // Whatever was under way when paused has arrived after a chunk's time.
    QElapsedTimer clock;
    clock.start();
    pumpUntil([&] { return clock.elapsed() > 300; });
    const auto paused = follower.percents.size();
    clock.restart();
    pumpUntil([&] { return clock.elapsed() > 300; });
    EXPECT_EQ(follower.percents.size(), paused) << "no progress while paused";
    helper.resume();
    ASSERT_TRUE(pumpUntil([&] { return follower.percents.size() > paused + 1; }));
    helper.pause();
    helper.cancel();
    ASSERT_TRUE(pumpUntil([&] { return follower.ended(); }));
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Cancelled});
    EXPECT_LT(follower.percents.back(), 100);
    TestSupport::settle();
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Cancelled}) << "nothing after the cancel";
}

// Provides the stream of one audio object when the test says so.
class LateProvider : public Stream::View<Media::Audio, Korvel::Proc::IStreamAudio> {
public:
    explicit LateProvider(const Media::Audio* audio) : PubSub::Agent("LateProvider"), audio_(audio) {
        owner.adder.subscribeAll(typeName());
    }
    void addRequested(StreamObject* object) override {
        if (object->source == audio_) {
            Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::addRequested(object);
            held.push_back(object);
        }
    }
    void removeRequested(StreamObject* object) override {
        ++removed;
        Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::removeRequested(object);
    }
    void provide(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) {
        auto chain = change(held.back());
        chain->impl = stream;
        chain->isAvailable = true;
    }
    std::vector<const StreamObject*> held;
    int removed = 0;

private:
    const Media::Audio* audio_;
};

TEST_F(BeatDetectionControllerTest, WaitsForTheStreamOfAnAudioObjectWithoutBlocking) {
    Media::Audio audio;
    LateProvider provider(&audio);
    BeatDetectionHelper helper(&audio, nullptr);
    Follower follower(helper);
    helper.start();
    ASSERT_EQ(provider.held.size(), 1u);
    TestSupport::settle();
    EXPECT_EQ(helper.state, Progress::Running) << "still waiting, and the request has returned";
    provider.provide(decoded(clickTrack(10)));
    ASSERT_TRUE(pumpUntil([&] { return follower.ended(); }));
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Finished});
    std::unique_ptr<BeatDetection::Object> rhythm(helper.rhythmObject());
    ASSERT_TRUE(rhythm);
    EXPECT_EQ(rhythm->beats.size(), 19u);
    ASSERT_TRUE(pumpUntil([&] { return provider.removed == 1; })) << "the stream request is released";
}

TEST_F(BeatDetectionControllerTest, AStreamThatDoesNotComeEndsTheWait) {
    struct Case {
        const char* name;
        bool provided;
        bool cancel;
        Progress::State state;
    };
    const Case cases[] = {
        {"nobody provides the audio: fails at once", false, false, Progress::Failed},
        {"not ready within the limit: fails", true, false, Progress::Failed},
        {"cancelled while waiting", true, true, Progress::Cancelled},
    };
    for (const Case& c : cases) {
        Media::Audio audio;
        Media::Audio other;
        LateProvider provider(c.provided ? &audio : &other);
        BeatDetectionHelper helper(&audio, nullptr);
        Follower follower(helper);
        helper.start();
        if (c.cancel)
            helper.cancel();
        ASSERT_TRUE(pumpUntil([&] { return follower.ended(); })) << c.name;
        EXPECT_EQ(follower.states, std::vector<Progress::State>{c.state}) << c.name;
        if (c.provided) {
            EXPECT_TRUE(pumpUntil([&] { return provider.removed == 1; })) << c.name;
        }
    }
}

// Counts every beat notification.
class Listener : public PubSub::Subscriber<BeatDetection::DetectionNotification> {
public:
    Listener() : PubSub::Agent("Listener") { subscribeAll(typeid(BeatDetection::SubscriptionObject).name()); }
    void notify(const BeatDetection::DetectionNotification&) override { ++heard; }
    int heard = 0;
};

TEST_F(BeatDetectionControllerTest, ARoutingObjectThatIsGoneHearsNothing) {
    Listener listener;
    bool idle = false;
    QObject::connect(&tasks, &Task::Controller::isIdle, [&] { idle = true; });
    auto routing = std::make_unique<BeatDetection::SubscriptionObject>();
    const Types::String path(QString::fromStdString(clickTrack(10)));
    PubSub::publish(BeatDetection::DetectBeatsFromFileRequest(routing.get(), &path));
    routing.reset();
    // The job runs to its end beside a new routing object's job.
    BeatDetectionHelper helper(path, nullptr);
    Follower follower(helper);
    helper.start();
    ASSERT_TRUE(pumpUntil([&] { return follower.ended() && idle; }));
    TestSupport::settle();
    EXPECT_EQ(follower.states, std::vector<Progress::State>{Progress::Finished});
    EXPECT_EQ(listener.heard, static_cast<int>(follower.percents.size()) + 1)
        << "only the live helper's notifications";
}

}  // namespace
