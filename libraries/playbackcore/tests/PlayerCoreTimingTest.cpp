#include "PlayerFixture.h"

#include <playbackcore/PlayerException.h>
#include <playbackcore/TimeSource.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace PlayerTest;
using Korvel::Player::InvalidArguments;
using Korvel::Player::PlayerException;

// A player with the irregular frames installed.
class PlayerCoreTiming : public PlayerFixture {
protected:
    void installFrames(unsigned int bufferSize = 10,
                       boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audioStream = nullptr) {
        core->SetBufferSize(bufferSize);
        install(stream, audioStream);
    }

    // The frame shown last, and where the player says it is.
    void expectShown(int frame) {
        EXPECT_EQ(video->last(), frame);
        EXPECT_EQ(core->GetPlayPosition(), stream->startOf(frame)) << "a player at rest reports the frame's start";
    }

    const boost::intrusive_ptr<NumberedFrames> stream{new NumberedFrames(irregularFrames(), IRREGULAR_FPS)};
};

struct SeekCase {
    long long time;
    int frame;
};

class SeekingTo : public PlayerCoreTiming, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(SeekingTo, ATimeShowsTheFrameThatHoldsIt) {
    installFrames(GetParam());
    const std::vector<SeekCase> cases{{95000, 2},  {0, 0},        {29999, 0},   {30000, 1},   {399999, 9},
                                      {479999, 11}, {480000, 11}, {9000000, 11}, {160000, 4}, {159999, 3}};
    for (const SeekCase& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(core->SetPositionSync(c.time));
        expectShown(c.frame);
    }
}

INSTANTIATE_TEST_SUITE_P(ReadAheadSizes, SeekingTo, ::testing::Values(10u, 1u, 0u));

class StepsOf : public PlayerCoreTiming, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(StepsOf, OneFrameGoForwardAndBackFrameByFrame) {
    installFrames(GetParam());
    for (int frame = 0; frame <= 3; ++frame) {
        core->GoToNextFrameSync();
        expectShown(frame);
    }
    // Frame 2 lasts 20 ms, less than a frame of the stream's rate: it is
    // not stepped over.
    for (int frame = 2; frame >= 0; --frame) {
        core->GoToPrevFrameSync();
        expectShown(frame);
    }
    const std::size_t shownBefore = video->shown().size();
    EXPECT_NO_THROW(core->GoToPrevFrameSync());
    EXPECT_EQ(video->shown().size(), shownBefore) << "nothing comes before the first frame";

    core->GoToLastFrameSync();
    EXPECT_EQ(video->last(), 11);
    const std::size_t atLast = video->shown().size();
    core->GoToNextFrameSync();
    EXPECT_EQ(video->shown().size(), atLast) << "nothing comes after the last frame";
    core->GoToPrevFrameSync();
    expectShown(10);
    core->GoToFirstFrameSync();
    expectShown(0);
}

INSTANTIATE_TEST_SUITE_P(ReadAheadSizes, StepsOf, ::testing::Values(10u, 0u));

TEST_F(PlayerCoreTiming, StepsWithoutVideoFail) {
    EXPECT_THROW(core->GoToNextFrameSync(), InvalidArguments);
    EXPECT_THROW(core->GoToPrevFrameSync(), PlayerException);
    EXPECT_THROW(core->GoToFirstFrameSync(), PlayerException);
    EXPECT_THROW(core->GoToLastFrameSync(), PlayerException);
}

TEST_F(PlayerCoreTiming, StepsWithoutVideoMoveTheAudio) {
    install(nullptr, new NumberedAudio(10));
    core->SetPositionSync(100000);
    core->GoToPrevFrameSync();
    EXPECT_EQ(core->GetAudioStream()->GetPosition(), 80000) << "5 ms back, to the block that holds it";
    EXPECT_EQ(video->last(), -1) << "the video renderer gets no frame";
}

// The clock that paces the video: the audio output's position, or the
// system clock from a start; the system clock may start just before its
// microsecond count passes 2^32.
struct PacingCase {
    const char* name;
    bool audioClock;
    long long systemStart;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class PacedBy : public PlayerCoreTiming, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacedBy, EachFrameIsShownWhenTheClockReachesItAndNotBefore) {
    const PacingCase& c = GetParam();
    clock.set(c.systemStart);
    const boost::intrusive_ptr<FakeVideoRenderer> paced = new FakeVideoRenderer([this, c] {
        return c.audioClock ? audio->position() : clock.now() - c.systemStart;
    });
    core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(paced));
    if (c.audioClock)
        useAudioRenderer();
    installFrames(10, c.audioClock ? new NumberedAudio(30) : nullptr);
    core->StartSync();
    ASSERT_EQ(core->GetStatus(), IPlayerControl::Playing);

    for (long long t = 0; t < stream->GetDuration(); t += 10000) {
        if (c.audioClock)
            audio->setPosition(t);
        else
            clock.set(c.systemStart + t);
        ASSERT_TRUE(paced->waitForFrame(stream->frameAt(t))) << "at " << t;
        EXPECT_EQ(core->GetPlayPosition(), t);
    }
    const std::vector<Shown> shown = paced->shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(stream->frameCount())) << "every frame once";
    for (int i = 0; i < stream->frameCount(); ++i) {
        EXPECT_EQ(shown[i].frame, i);
        EXPECT_GE(shown[i].clock, stream->startOf(i)) << "frame " << i << " shown early";
        EXPECT_LT(shown[i].clock, stream->endOf(i)) << "frame " << i << " shown late";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Player, PacedBy,
    ::testing::Values(PacingCase{"AudioClock", true, 0}, PacingCase{"SystemClock", false, 0},
                      PacingCase{"SystemClockAcrossThe32BitWrap", false, (1LL << 32) - 200000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeSource, CountsMicrosecondsIn64Bits) {
    static_assert(std::is_same_v<decltype(Korvel::Player::timeGetTime()), long long>);
    const long long before = Korvel::Player::timeGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(Korvel::Player::timeGetTime() - before, 5000);
}

class CatchingUp : public PlayerCoreTiming, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(CatchingUp, AClockFarAheadDropsTheFramesItPassed) {
    installFrames(GetParam());
    core->StartSync();
    ASSERT_TRUE(video->waitForFrame(0));
    clock.set(400000);
    ASSERT_TRUE(video->waitForFrame(stream->frameAt(400000)));
    EXPECT_EQ(video->shown().size(), 2u) << "the frames between were not shown";
}

INSTANTIATE_TEST_SUITE_P(ReadAheadSizes, CatchingUp, ::testing::Values(10u, 0u));

class ReadingAhead : public PlayerFixture, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(ReadingAhead, HoldsNoMoreFramesThanTheBufferSize) {
    const unsigned int size = GetParam();
    const boost::intrusive_ptr<NumberedFrames> frames =
        new NumberedFrames(std::vector<long long>(100, NumberedFrames::FRAME), {25, 1});
    core->SetBufferSize(size);
    install(frames);
    EXPECT_EQ(frames->reads, 0) << "reading starts on demand";
    for (int taken = 1; taken <= 12; ++taken) {
        EXPECT_LE(frames->reads, taken - 1 + static_cast<int>(size));
        core->GoToNextFrameSync();
        EXPECT_EQ(video->last(), taken - 1);
        EXPECT_TRUE(eventually([&] { return frames->reads == taken + static_cast<int>(size); }))
            << "after " << taken << " frames taken, " << frames->reads << " read";
    }
}

// The clock starts with the read-ahead full, so that the first frames of a
// start are not late; a stream shorter than the read-ahead starts at its end.
TEST_P(ReadingAhead, AStartBeginsWithTheReadAheadFull) {
    const unsigned int size = GetParam();
    for (const int length : {100, 2}) {
        const boost::intrusive_ptr<NumberedFrames> frames =
            new NumberedFrames(std::vector<long long>(length, NumberedFrames::FRAME), {25, 1});
        core->SetBufferSize(size);
        install(frames);
        core->StartSync();
        EXPECT_GE(frames->reads, std::min(length, static_cast<int>(size))) << length << " frames";
        ASSERT_TRUE(video->waitForFrame(0)) << length << " frames";
        core->StopSync();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadingAhead, ::testing::Values(1u, 3u, 10u));

TEST_F(PlayerCoreTiming, VideoShorterThanAudioHoldsItsLastFrameUntilTheAudioEnds) {
    useAudioRenderer();
    const boost::intrusive_ptr<NumberedFrames> shortVideo =
        new NumberedFrames(std::vector<long long>(3, NumberedFrames::FRAME), {25, 1});
    install(shortVideo, new NumberedAudio(10));
    core->StartSync();
    audio->setPosition(130000);
    ASSERT_TRUE(video->waitForFrame(2));
    const std::size_t shown = video->shown().size();
    ASSERT_TRUE(video->waitForCount(shown + 2)) << "the last frame is shown again while the audio plays";
    EXPECT_EQ(video->last(), 2);
    EXPECT_EQ(core->GetStatus(), IPlayerControl::Playing);
    audio->setPosition(200000);
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 6}));
}

TEST_F(PlayerCoreTiming, AudioThatRunsOutBeforeItsDurationEndsPlaybackAfterTheVideo) {
    useAudioRenderer();
    const boost::intrusive_ptr<NumberedFrames> shortVideo =
        new NumberedFrames(std::vector<long long>(3, NumberedFrames::FRAME), {25, 1});
    install(shortVideo, new NumberedAudio(5, 1000000));
    core->StartSync();
    while (audio->pull()) {
    }
    audio->runOut();
    clock.advance(shortVideo->GetDuration());
    EXPECT_TRUE(events.waitForStatuses({3, 2, 1, 6}));
    EXPECT_EQ(video->last(), 2);
}

TEST_F(PlayerCoreTiming, APausedPlayerReportsTheStartOfTheFrameShown) {
    installFrames();
    core->StartSync();
    clock.set(110000);
    ASSERT_TRUE(video->waitForFrame(3));
    core->StopSync();
    EXPECT_EQ(core->GetPlayPosition(), stream->startOf(3));
}

struct PauseCase {
    const char* name;
    bool audioClock;
    unsigned int bufferSize;
};

class PausingInsideAFrame : public PlayerCoreTiming, public ::testing::WithParamInterface<PauseCase> {};

// Played and paused again and again, each time with the clock well inside a
// frame: while playing the observers learn the clock's time, and a pause
// tells them where it rests, the start of the frame on screen.
TEST_P(PausingInsideAFrame, TellsTheObserversTheStartOfTheFrameShown) {
    const PauseCase& c = GetParam();
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> sound;
    if (c.audioClock) {
        useAudioRenderer();
        sound = new NumberedAudio(30);
    }
    installFrames(c.bufferSize, sound);
    long long played = 0;
    for (const long long moment :
         {10000, 45000, 95000, 130000, 175000, 215000, 250000, 300000, 335000, 370000, 420000}) {
        SCOPED_TRACE("paused at " + std::to_string(moment));
        core->StartSync();
        if (c.audioClock)
            audio->setPosition(moment);
        else
            clock.advance(moment - played);
        played = moment;
        const int frame = stream->frameAt(moment);
        ASSERT_TRUE(video->waitForFrame(frame));
        ASSERT_TRUE(events.waitForPosition(moment))
            << "while playing the clock's time is notified; last notified: "
            << (events.positions().empty() ? -1 : events.positions().back());
        core->StopSync();
        EXPECT_EQ(video->last(), frame);
        EXPECT_EQ(events.positions().back(), stream->startOf(frame)) << "the position last notified";
        EXPECT_EQ(core->GetPlayPosition(), stream->startOf(frame));
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, PausingInsideAFrame,
                         ::testing::Values(PauseCase{"SystemClock", false, 10},
                                           PauseCase{"SystemClockNoReadAhead", false, 0},
                                           PauseCase{"AudioClock", true, 10}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

TEST_F(PlayerCoreTiming, AResumeAfterSteppingBackPlaysOnFromTheFrameShown) {
    installFrames();
    core->StartSync();
    clock.set(330000);
    ASSERT_TRUE(video->waitForFrame(8));
    core->StopSync();
    for (int step = 0; step < 3; ++step)
        core->GoToPrevFrameSync();
    ASSERT_EQ(video->last(), 5);
    core->StartSync();
    EXPECT_EQ(core->GetPlayPosition(), stream->endOf(5)) << "not the time of the pause";
}

TEST_F(PlayerCoreTiming, ANewStreamPlaysFromItsOwnStart) {
    installFrames();
    core->StartSync();
    clock.set(330000);
    ASSERT_TRUE(video->waitForFrame(8));
    core->StopSync();
    const boost::intrusive_ptr<NumberedFrames> next = new NumberedFrames(irregularFrames(), IRREGULAR_FPS);
    install(next);
    core->StartSync();
    EXPECT_EQ(core->GetPlayPosition(), 0);
    ASSERT_TRUE(video->waitForFrame(0));
}

TEST_F(PlayerCoreTiming, AStepBackFromTheEndShowsTheFrameBeforeTheLast) {
    installFrames();
    core->StartSync();
    clock.set(stream->GetDuration());
    ASSERT_TRUE(events.waitForStatuses({1, 6}));
    ASSERT_EQ(video->last(), 11);
    core->GoToPrevFrameSync();
    expectShown(10);
}

TEST_F(PlayerCoreTiming, AudioPositionsAreNotifiedWhilePlaying) {
    useAudioRenderer();
    install(nullptr, new NumberedAudio(10));
    core->StartSync();
    audio->setPosition(123456);
    EXPECT_TRUE(events.waitForPositionCount(1));
    EXPECT_TRUE(eventually([&] { return events.positions().back() == 123456; }));
}

TEST_F(PlayerCoreTiming, WithSyncDisabledEveryTickShowsTheNextFrame) {
    installFrames();
    core->DisableSync(true);
    EXPECT_TRUE(core->SetPositionSync(100000));
    EXPECT_EQ(video->last(), -1) << "a seek shows no frame";
    core->StartSync();
    EXPECT_TRUE(video->waitForFrame(6)) << "frames come with the clock standing still";
}

}  // namespace
