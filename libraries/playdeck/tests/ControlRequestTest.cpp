#include <playdeck/Control.h>
#include <playdeck/CoreControl.h>

#include <playbackcore/PlayerCoreImpl.h>

#include <FakeRenderers.h>
#include <NumberedAudio.h>

#include <EventLoop.h>
#include <NumberedFrames.h>
#include <WaitedOnReads.h>

#include <QtCore/QDebug>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Korvel::Player::Control;
using PlayerTest::FakeVideoRenderer;

Control::UpdateRequest request(boost::optional<Control::PlaybackState> state, boost::optional<qint64> pos,
                               boost::optional<qint32> frame, boost::optional<bool> avail) {
    Control::UpdateRequest r;
    r.state = state;
    r.pos = pos;
    r.frame = frame;
    r.avail = avail;
    return r;
}

std::string text(const Control::UpdateRequest& r) {
    QString out;
    QDebug(&out) << r;
    return out.trimmed().toStdString();
}

TEST(ControlRequestTest, MergesLaterValuesAndAddsFrameCounts) {
    Control::UpdateRequest r = request(Control::Playing, 5000, boost::none, boost::none);
    r.merge(request(boost::none, boost::none, 1, boost::none));
    r.merge(request(boost::none, 7000, 1, false));
    EXPECT_EQ(text(r), "state(1)pos(7000)frame(2)avail(false)");
    r.merge(request(Control::Paused, boost::none, -2, true));
    EXPECT_EQ(text(r), "state(0)pos(7000)frame(0)avail(true)") << "a step back cancels two forward";
    EXPECT_EQ(text(Control::UpdateRequest{}), "state(none)pos(none)frame(none)avail(none)");
}

// 25 frames a second, each showing its number; 2 s.
boost::intrusive_ptr<NumberedFrames> frames(int count = 50) {
    return new NumberedFrames(std::vector<long long>(count, NumberedFrames::FRAME), {25, 1});
}

// A control over numbered frames and a fake video renderer; no audio output.
class ControlTest : public ::testing::Test {
protected:
    ControlTest() {
        control.setRenderers(video.get(), nullptr);
        control.setStreamsAvailable(true);
    }
    bool waitFor(const std::function<bool()>& holds) { return TestSupport::pumpUntil(holds); }

    // Outlives the control, which borrows it.
    const boost::intrusive_ptr<FakeVideoRenderer> video{new FakeVideoRenderer};
    Control control;
};

// Video alone plays on the system clock: no "FAILED to start playing".
TEST_F(ControlTest, VideoWithoutAnAudioOutputPlaysToTheEnd) {
    QSignalSpy failures(&control, &Control::playbackFailed);
    control.setStreams(frames(), nullptr);
    control.play();
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::EndOfMedia; }));
    EXPECT_EQ(control.playbackState(), Control::Playing);
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(video->last(), 49);
    EXPECT_GT(control.position(), 1500) << "positions were reported while playing";
}

TEST_F(ControlTest, ABurstOfCallsIsOneApplyStep) {
    QSignalSpy states(&control, &Control::stateChanged);
    control.setStreams(frames(), nullptr);
    control.seekTo(1000);
    control.frameSeek(1);
    control.frameSeek(1);
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded; }));
    TestSupport::settle();
    EXPECT_EQ(states.count(), 2) << "in use at the job's start, loaded at its end";
    EXPECT_EQ(video->last(), 27) << "frame 25 at 1 s, then the two steps asked for";
    EXPECT_EQ(control.position(), 1080);
}

// The player's frames are waited on: its seeks and reads, and the decoders
// they open, run where they use every core.
TEST_F(ControlTest, SeeksAndPlaybackReadOnThreadsAUserWaitsOn) {
    const auto threads = std::make_shared<Korvel::Test::ReadThreads>();
    control.setStreams(Korvel::Test::CountReadThreads<Korvel::Proc::IStreamVideo>(frames(), threads), nullptr);
    control.seekTo(1000);
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded && video->last() == 25; }));
    control.play();
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::EndOfMedia; }));
    EXPECT_GT(threads->waitedOn, 25);
    EXPECT_EQ(threads->elsewhere, 0);
}

// A negative time seeks to the start.
TEST_F(ControlTest, ANegativeSeekGoesToTheStart) {
    control.setStreams(frames(), nullptr);
    control.seekTo(1000);
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded && video->last() == 25; }));
    control.seekTo(-5000);
    EXPECT_EQ(control.position(), 0);
    ASSERT_TRUE(waitFor([&] { return video->last() == 0; }));
}

// A seek while paused reads the frame it shows, and the two after it that
// the core reads to time it, and nothing further ahead: no time goes to
// frames that would be dropped.
TEST_F(ControlTest, ASeekWhilePausedReadsNoFramesAhead) {
    const boost::intrusive_ptr<NumberedFrames> stream = frames();
    control.setStreams(stream, nullptr);
    for (const int frame : {25, 40, 26}) {
        SCOPED_TRACE("seek to frame " + std::to_string(frame));
        const int before = stream->reads;
        control.seekTo(frame * NumberedFrames::FRAME / 1000);
        ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded && video->last() == frame; }));
        EXPECT_LE(stream->reads - before, 3);
    }
}

// A job that fails reports it and leaves the control free for the next
// request: it is not busy for ever.
TEST_F(ControlTest, AFailedJobIsReportedAndTheNextRequestIsApplied) {
    QSignalSpy failures(&control, &Control::playbackFailed);
    const boost::intrusive_ptr<NumberedFrames> broken = frames();
    broken->failSeeks = true;
    control.setStreams(broken, nullptr);
    control.play();
    ASSERT_TRUE(waitFor([&] { return failures.count() == 1; }));
    TestSupport::settle();
    EXPECT_EQ(control.playbackState(), Control::Paused);
    EXPECT_EQ(control.mediaState(), Control::MediaLoaded);
    EXPECT_TRUE(failures.first().first().toString().contains("Seek failed"));

    control.setStreams(frames(), nullptr);
    control.play();
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::EndOfMedia; }));
    EXPECT_EQ(video->last(), 49);
}

// A renderer that throws (as the video window does with frames that are not
// uploaded) is reported once; playback goes on to the end.
TEST_F(ControlTest, ARendererThatFailsIsReportedOnce) {
    class Throwing final : public Korvel::Player::IVideoRenderer {
    public:
        void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
            if (frame)
                throw std::logic_error("Add upload stream before player");
        }
        void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag) override {}
        void PrepareForRender(unsigned int, unsigned int) override {}
    };
    const boost::intrusive_ptr<Throwing> throwing(new Throwing);
    QSignalSpy failures(&control, &Control::playbackFailed);
    control.setRenderers(throwing.get(), nullptr);
    control.setStreams(frames(10), nullptr);
    control.play();
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::EndOfMedia; }));
    TestSupport::settle();
    control.setRenderers(nullptr, nullptr);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.first().first().toString(), "Add upload stream before player");
}

TEST_F(ControlTest, ManualSchedulingAppliesOnlyOnRequest) {
    // A renderer of its own: the fixture's control shows its empty picture
    // on the fixture's whenever its worker gets to it.
    const boost::intrusive_ptr<FakeVideoRenderer> shown{new FakeVideoRenderer};
    Control manual;
    manual.setManualScheduling(true);
    manual.setRenderers(shown.get(), nullptr);
    manual.setStreamsAvailable(true);
    manual.setStreams(frames(), nullptr);
    manual.play();
    TestSupport::settle();
    EXPECT_EQ(manual.playbackState(), Control::Paused);
    EXPECT_EQ(manual.mediaState(), Control::NoMedia);
    manual.applyRequest(request(Control::Paused, 400, boost::none, boost::none));
    ASSERT_TRUE(waitFor([&] { return manual.mediaState() == Control::MediaLoaded; }));
    EXPECT_EQ(shown->last(), 10) << "the pending request merged with the one applied";
}

}  // namespace
