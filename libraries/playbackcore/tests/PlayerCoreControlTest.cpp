#include "PlayerFixture.h"

#include <playbackcore/PlayerException.h>
#include <playbackcore/PlayerSystem.h>

#include <boost/exception/get_error_info.hpp>

#include <string>
#include <vector>

namespace {

using namespace PlayerTest;
using Korvel::Player::PlayerCoreImpl;
using Korvel::Player::PlayerException;

boost::intrusive_ptr<NumberedFrames> frames(int count) {
    return new NumberedFrames(std::vector<long long>(count, NumberedFrames::FRAME), {25, 1});
}

class PlayerCoreControl : public PlayerFixture {};

TEST_F(PlayerCoreControl, StartPauseResumeAndStopNotifyInOrder) {
    install(frames(10));
    core->StartSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2}));
    core->StopSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0})) << "a stop while playing pauses";
    core->StartSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 3, 2})) << "a start while paused resumes";
    core->StopSync();
    core->StopSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0}))
        << "a stop of a paused player ends its threads without a notification";
    EXPECT_EQ(core->GetStatus(), IPlayerControl::Stopped);
}

TEST_F(PlayerCoreControl, WithAudioAStartCompletesWhenTheOutputRuns) {
    useAudioRenderer();
    audio->readyOnStart = false;
    install(frames(10), new NumberedAudio(20));
    core->StartSync();
    EXPECT_EQ(events.statuses(), std::vector<int>{3});
    EXPECT_EQ(audio->initializes, 1);
    EXPECT_EQ(audio->starts, 1);
    audio->ready();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2}));

    core->StopSync();
    EXPECT_EQ(audio->stops, 1);
    EXPECT_FALSE(audio->IsPlaying());
    core->StartSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 3}));
    EXPECT_EQ(audio->initializes, 1) << "a resume restarts the output without preparing it again";
    EXPECT_EQ(audio->starts, 2);
    audio->ready();
    audio->ready();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 3, 2})) << "only a starting player becomes playing";
}

// A renderer that did not take the audio (none to play, or it could not
// open its device) never tells that it runs: the video plays on the system
// clock, from a start and from a resume alike.
TEST_F(PlayerCoreControl, ARendererWithoutTheAudioLeavesNoResumeStarting) {
    struct Case {
        const char* name;
        bool withAudioStream;
        bool initializes;
    };
    for (const Case& c : {Case{"no audio stream", false, true}, Case{"output refuses the audio", true, false}}) {
        SCOPED_TRACE(c.name);
        useAudioRenderer();
        audio->readyOnStart = false;
        audio->initializeResult = c.initializes;
        install(frames(10), c.withAudioStream ? new NumberedAudio(20) : nullptr);
        core->StartSync();
        EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2}));
        core->StopSync();
        core->StartSync();
        EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 3, 2})) << "the resume plays at once";
        EXPECT_EQ(core->GetStatus(), IPlayerControl::Playing);
        core->StopSync();
        core->StopSync();
    }
}

TEST_F(PlayerCoreControl, StartWithoutStreamsDoesNothing) {
    core->StartSync();
    EXPECT_TRUE(events.statuses().empty());
    EXPECT_EQ(core->GetStatus(), IPlayerControl::Stopped);
}

TEST_F(PlayerCoreControl, InstallingStreamsEndsAtAudioStreamSet) {
    core->SetStreamsSync(frames(3), nullptr);
    EXPECT_EQ(events.statuses(), (std::vector<int>{4, 5}));
    EXPECT_EQ(core->GetStatus(), IPlayerControl::AudioStreamSet);
    core->SetStreamSync(boost::intrusive_ptr<Korvel::Proc::IStreamVideo>(frames(5)));
    EXPECT_EQ(core->GetStatus(), IPlayerControl::VideoStreamSet);
    EXPECT_EQ(core->GetDuration(), 5 * NumberedFrames::FRAME);
    EXPECT_EQ(video->preparedWidth, static_cast<unsigned int>(NumberedFrames::SIDE)) << "told before the first frame";
}

// A change of streams stops playback, installs them and, when it was
// playing, plays on from where the new streams stand; the audio kept beside
// a new video goes on from where playback stopped.
TEST_F(PlayerCoreControl, ChangingStreamsWhilePlayingPlaysOn) {
    using Core = Korvel::Player::PlayerCoreImpl;
    struct Case {
        const char* name;
        bool newVideo;
        bool newAudio;
        std::vector<int> installed;
    };
    const long long stoppedAt = 3 * NumberedFrames::FRAME;
    const long long newAt = 5 * NumberedFrames::FRAME;
    for (const Case& c : {Case{"both", true, true, {4, 5}}, Case{"audio", false, true, {5}},
                          Case{"video", true, false, {4}}}) {
        SCOPED_TRACE(c.name);
        core = new Core(clock.source());
        core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(video));
        core->GetEventSender()->RegisterEventHandler(&events);
        useAudioRenderer();
        audio->setPosition(0);
        install(frames(20), new NumberedAudio(50));
        core->StartSync();
        audio->setPosition(stoppedAt);
        ASSERT_TRUE(video->waitForFrame(3));

        const boost::intrusive_ptr<NumberedFrames> nextVideo = frames(20);
        const boost::intrusive_ptr<NumberedAudio> nextAudio = new NumberedAudio(50);
        nextVideo->RequestSeek(newAt, nullptr);
        nextVideo->DoSeek();
        nextAudio->RequestSeek(newAt, nullptr);
        nextAudio->DoSeek();
        if (c.newVideo && c.newAudio)
            core->SetStreamsSync(nextVideo, nextAudio);
        else if (c.newAudio)
            core->SetStreamSync(boost::intrusive_ptr<Korvel::Proc::IStreamAudio>(nextAudio));
        else
            core->SetStreamSync(boost::intrusive_ptr<Korvel::Proc::IStreamVideo>(nextVideo));

        std::vector<int> seen{3, 2, 1, 0};
        seen.insert(seen.end(), c.installed.begin(), c.installed.end());
        seen.insert(seen.end(), {3, 2});
        EXPECT_EQ(events.statuses(), seen);
        EXPECT_EQ(core->GetStatus(), IPlayerControl::Playing);
        EXPECT_TRUE(audio->IsPlaying());
        const long long resumedAt = c.newAudio ? newAt : stoppedAt;
        EXPECT_EQ(audio->position(), resumedAt) << "the output starts where the audio stands";
        EXPECT_EQ(core->GetAudioStream()->GetPosition(), resumedAt);

        // The frames go on with the clock.
        audio->setPosition(7 * NumberedFrames::FRAME);
        EXPECT_TRUE(video->waitForFrame(7));
        core->StopSync();
        core->StopSync();
        events.clear();
    }
}

TEST_F(PlayerCoreControl, ChangingStreamsWhilePausedLeavesThePlayerAtRest) {
    install(frames(10));
    core->StartSync();
    core->StopSync();
    const boost::intrusive_ptr<NumberedAudio> sound = new NumberedAudio(10);
    core->SetStreamSync(boost::intrusive_ptr<Korvel::Proc::IStreamAudio>(sound));
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2, 1, 0, 5}));
    EXPECT_EQ(core->GetAudioStream(), sound);
    EXPECT_EQ(core->GetDuration(), 10 * NumberedFrames::FRAME);
}

TEST_F(PlayerCoreControl, AStartTheOutputRefusesLeavesThePlayerAtRest) {
    useAudioRenderer();
    audio->startResult = false;
    install(frames(10), new NumberedAudio(20));
    const int threadsBefore = threadCount();
    try {
        core->StartSync();
        FAIL() << "the start succeeded";
    } catch (const PlayerException& e) {
        EXPECT_STREQ(e.what(), "FAILED to start playing");
        const std::string* method = boost::get_error_info<PlayerException::TagMethodName>(e);
        ASSERT_TRUE(method);
        EXPECT_EQ(*method, "Play");
    }
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 0}));
    EXPECT_EQ(core->GetStatus(), IPlayerControl::Stopped);
    EXPECT_TRUE(threadsBackTo(threadsBefore)) << "the pacing thread is gone";
}

// The executor is held inside the Starting notification of a queued Start
// while more operations queue behind it.
TEST_F(PlayerCoreControl, AQueuedStopIsNeverReplacedByALaterControlJob) {
    install(frames(100));
    events.holdAt(IPlayerControl::Starting);
    core->Start();
    ASSERT_TRUE(events.waitUntilHeld());
    core->Stop();
    core->GoToNextFrame();
    events.release();
    // The step notifies its position once the queue is empty.
    ASSERT_TRUE(events.waitForPositionCount(1));
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 0})) << "the Stop paused the playback";
    EXPECT_EQ(core->GetStatus(), IPlayerControl::Stopped);
}

TEST_F(PlayerCoreControl, AQueuedStartIsReplacedByALaterStep) {
    events.holdAt(IPlayerControl::VideoStreamSet);
    core->SetStreams(frames(100), nullptr);
    ASSERT_TRUE(events.waitUntilHeld());
    core->Start();
    core->GoToNextFrame();
    events.release();
    ASSERT_TRUE(events.waitForPositionCount(1));
    EXPECT_EQ(events.statuses(), (std::vector<int>{4, 5})) << "no start";
    EXPECT_EQ(video->last(), 0);
}

TEST_F(PlayerCoreControl, VideoThatEndsStopsPlaybackWithEndOfMedia) {
    const boost::intrusive_ptr<NumberedFrames> stream = frames(3);
    install(stream);
    core->StartSync();
    ASSERT_TRUE(video->waitForFrame(0));
    clock.set(stream->GetDuration());
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 6}));
    EXPECT_EQ(video->last(), 2) << "the last frame stays";
}

TEST_F(PlayerCoreControl, AudioOnlyPlaybackEndsByItself) {
    useAudioRenderer();
    install(nullptr, new NumberedAudio(3));
    core->StartSync();
    EXPECT_EQ(events.statuses(), (std::vector<int>{3, 2}));
    for (int block = 0; block < 3; ++block)
        EXPECT_TRUE(audio->pull());
    EXPECT_FALSE(audio->pull());
    EXPECT_TRUE(events.waitForStatuses({1, 6}));
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(PlayerCoreControl, AudioThatThrowsEndsAudioOnlyPlayback) {
    useAudioRenderer();
    const boost::intrusive_ptr<NumberedAudio> sound = new NumberedAudio(10);
    sound->failReadsFrom = 1;
    install(nullptr, sound);
    core->StartSync();
    EXPECT_TRUE(audio->pull());
    EXPECT_FALSE(audio->pull()) << "a failing read is the end of the audio";
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 6}));
}

class ThrowingVideo : public PlayerCoreControl, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(ThrowingVideo, StopsPlaybackWithANotification) {
    core->SetBufferSize(GetParam());
    const boost::intrusive_ptr<NumberedFrames> stream = frames(10);
    stream->failReadsFrom = 2;
    install(stream);
    core->StartSync();
    ASSERT_TRUE(video->waitForFrame(0));
    clock.set(5 * NumberedFrames::FRAME);
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 6}));
    for (const Shown& shown : video->shown())
        EXPECT_LT(shown.frame, 2);
}

INSTANTIATE_TEST_SUITE_P(ReadAheadOrNot, ThrowingVideo, ::testing::Values(10u, 0u));

TEST_F(PlayerCoreControl, WithoutStreamsAPositionIsNoTime) {
    core->SetPosition(0);
    ASSERT_TRUE(events.waitForPositionCount(1));
    EXPECT_EQ(events.positions().front(), NO_TIME);
}

TEST_F(PlayerCoreControl, AStillImageReplacesTheStreams) {
    install(frames(10));
    core->SetImageSync(frames(5)->Read());
    EXPECT_EQ(video->last(), 0);
    EXPECT_FALSE(core->GetVideoStream());
    EXPECT_EQ(core->GetDuration(), 0);
    EXPECT_TRUE(core->GetCurrentImage());

    const boost::intrusive_ptr<FakeVideoRenderer> next = new FakeVideoRenderer;
    core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(next));
    EXPECT_EQ(next->last(), 0) << "a new renderer shows the current image at once";
}

struct DestroyCase {
    const char* name;
    bool pause;
    bool withAudio;
};

void PrintTo(const DestroyCase& c, std::ostream* out) { *out << c.name; }

class DestroyingAPlayer : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyingAPlayer, JoinsEveryThread) {
    const int threadsBefore = threadCount();
    ManualClock clock;
    const boost::intrusive_ptr<FakeVideoRenderer> video = new FakeVideoRenderer;
    const boost::intrusive_ptr<FakeAudioRenderer> audio = new FakeAudioRenderer;
    boost::intrusive_ptr<PlayerCoreImpl> core = new PlayerCoreImpl(clock.source());
    core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(video));
    if (GetParam().withAudio)
        core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IAudioRenderer>(audio));
    core->SetStreamsSync(frames(100), GetParam().withAudio ? new NumberedAudio(100) : nullptr);
    core->StartSync();
    ASSERT_TRUE(video->waitForFrame(0));
    EXPECT_GT(threadCount(), threadsBefore + 3) << "executor, pacing, read-ahead and timer threads run";
    if (GetParam().pause)
        core->StopSync();
    core->Start();  // still queued when the last reference goes
    core.reset();
    EXPECT_TRUE(threadsBackTo(threadsBefore));
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(video->GetRefCount(), 1) << "the player let go of its renderer";
}

INSTANTIATE_TEST_SUITE_P(Player, DestroyingAPlayer,
                         ::testing::Values(DestroyCase{"Playing", false, false}, DestroyCase{"Paused", true, false},
                                           DestroyCase{"PlayingAudio", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSystem, ShowsOneCoreThroughBothInterfaces) {
    const int threadsBefore = threadCount();
    boost::intrusive_ptr<Korvel::Player::IPlayerSystem> system = Korvel::Player::CreateRTPlayerSystem();
    const boost::intrusive_ptr<Korvel::Player::IPlayerCore> core = system->GetCore();
    const boost::intrusive_ptr<Korvel::Player::IPlayerControl> control = system->GetControl();
    EXPECT_EQ(dynamic_cast<PlayerCoreImpl*>(core.get()), dynamic_cast<PlayerCoreImpl*>(control.get()));
    EXPECT_EQ(system->GetEventSender(), dynamic_cast<PlayerCoreImpl*>(core.get())->GetEventSender());
    system.reset();
    EXPECT_TRUE(threadsBackTo(threadsBefore)) << "the system deinitialised its core";
    EXPECT_EQ(dynamic_cast<PlayerCoreImpl*>(core.get())->GetStatus(), IPlayerControl::Stopped)
        << "the core lives on while referenced";
}

}  // namespace
