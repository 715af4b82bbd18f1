// A generated clip played through the real outputs: the SDL audio output
// (dummy driver) as the clock and the OpenGL window, under Xvfb.
#include <playdeck/Control.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <soundsink/IAudioOutputDevice.h>

#include <playbackcore/IAudioRenderer.h>

#include <CounterClip.h>
#include <EventLoop.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

using Korvel::Player::Control;

struct Drawn {
    int counter;
    qint64 ms;  // wall time since the test began
};

// Notes the counter of every frame handed to the window, then hands it on.
class CountingRenderer final : public Korvel::Player::IVideoRenderer {
public:
    explicit CountingRenderer(Korvel::Player::IVideoRenderer& window) : window_(window) { clock_.start(); }
    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
        if (frame) {
            std::lock_guard<std::mutex> lock(mutex_);
            drawn_.push_back({Korvel::Test::CounterOf(*frame), clock_.elapsed()});
        }
        window_.DisplayImage(std::move(frame));
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> image, AlignmentFlag alignment) override {
        window_.DisplayOverlayImage(std::move(image), alignment);
    }
    void PrepareForRender(unsigned int width, unsigned int height) override { window_.PrepareForRender(width, height); }

    std::vector<Drawn> drawn() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return drawn_;
    }
    int last() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return drawn_.empty() ? -1 : drawn_.back().counter;
    }
    qint64 now() const { return clock_.elapsed(); }

private:
    Korvel::Player::IVideoRenderer& window_;
    QElapsedTimer clock_;
    mutable std::mutex mutex_;  // protects drawn_
    std::vector<Drawn> drawn_;
};

class ControlPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        QOpenGLContext context;
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        window.resize(320, 240);
        window.show();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return window.isExposed(); }));
        streams = Korvel::Test::OpenClipStreams(Korvel::Test::CounterClip(320, 240, 30, 5));
        control.setRenderers(counting.get(), device->GetRenderer().get());
        call([&] { control.setStreams(streams.video, streams.audio); });
        call([&] { control.setStreamsAvailable(true); });
    }
    void TearDown() override {
        control.setRenderers(nullptr, nullptr);
        EXPECT_EQ(failures.count(), 0) << "the player reported a failure";
    }

    // Runs a control call on the GUI thread and notes how long it took.
    template <class F>
    void call(const F& f) {
        QElapsedTimer timer;
        timer.start();
        f();
        longestCall = std::max(longestCall, timer.nsecsElapsed() / 1000);
    }
    bool waitFor(const std::function<bool()>& holds) { return TestSupport::pumpUntil(holds); }
    // Pumps events for `ms`.
    void run(int ms) {
        QElapsedTimer timer;
        timer.start();
        waitFor([&] { return timer.elapsed() >= ms; });
    }
    // Frames drawn after the first `count`.
    std::vector<Drawn> drawnAfter(std::size_t count) const {
        std::vector<Drawn> all = counting->drawn();
        all.erase(all.begin(), all.begin() + std::min(count, all.size()));
        return all;
    }
    // Frames drawn from wall time `from` on.
    std::vector<Drawn> drawnSince(qint64 from) const {
        std::vector<Drawn> all = counting->drawn();
        all.erase(all.begin(), std::find_if(all.begin(), all.end(), [&](const Drawn& d) { return d.ms >= from; }));
        return all;
    }

    Korvel::Player::VideoPlaybackOpenglWindow window;
    const boost::intrusive_ptr<CountingRenderer> counting{new CountingRenderer(window)};
    const boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice> device{Korvel::Player::CreateAudioOutputDevice()};
    Korvel::Test::ClipStreams streams;
    Control control;
    QSignalSpy failures{&control, &Control::playbackFailed};
    qint64 longestCall = 0;  // µs
};

// Counters in order, each frame once (a few doubles allowed), at the speed
// of the clip; the audio clock reaches the clip's end. The speed bounds are
// loose enough for a loaded machine and still far from double speed.
TEST_F(ControlPlaybackTest, PlaysTheClipFromStartToEndInOrder) {
    const qint64 start = counting->now();
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::EndOfMedia; }));
    const std::vector<Drawn> drawn = drawnSince(start);
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.front().counter, 1);
    EXPECT_GE(drawn.back().counter, 148);
    int repeats = 0;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i].counter, drawn[i - 1].counter) << "frame " << i << " goes back";
        repeats += drawn[i].counter == drawn[i - 1].counter;
    }
    EXPECT_LE(repeats, 5) << "frames shown twice in a row";
    EXPECT_GE(drawn.size(), 140u) << "frames skipped";
    const qint64 took = drawn.back().ms - drawn.front().ms;
    EXPECT_GT(took, 4300) << "played faster than the clip";
    EXPECT_LT(took, 8000) << "played far slower than the clip";
    EXPECT_GE(control.position(), 4800);
    EXPECT_GE(device->GetRenderer()->GetCurrentPosition(), 4900000) << "the audio of the whole clip was played";
    EXPECT_LT(longestCall, 5000) << "µs the GUI thread waited on a control call";
    EXPECT_EQ(window.grabImage().isNull(), false);
}

// Pause holds the picture and the position; a resume and a seek during
// playback both go on at normal speed with positions moving; withdrawing
// the streams stops.
TEST_F(ControlPlaybackTest, PauseSeekResumeAndStop) {
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return counting->last() >= 30; }));

    call([&] { control.pause(); });
    ASSERT_TRUE(waitFor([&] { return control.playbackState() == Control::Paused && control.mediaState() == Control::MediaLoaded; }));
    const int pausedAt = counting->last();
    const Korvel::avTime pausedPosition = control.position();
    run(300);
    EXPECT_EQ(counting->last(), pausedAt) << "a paused player shows no new frame";
    EXPECT_EQ(control.position(), pausedPosition);
    // Within four frames: the audio clock moves by whole device buffers and
    // lags behind the picture on a loaded machine.
    EXPECT_NEAR(pausedPosition, pausedAt * 1000 / 30, 4 * 1000 / 30);

    const auto normalSpeed = [&](const char* after) {
        SCOPED_TRACE(after);
        const Korvel::avTime positionBefore = control.position();
        const qint64 from = counting->now();
        run(1000);
        const std::vector<Drawn> drawn = drawnSince(from);
        ASSERT_GE(drawn.size(), 2u);
        const int advanced = drawn.back().counter - drawn.front().counter;
        EXPECT_GE(advanced, 20) << "frames in a second";
        EXPECT_LE(advanced, 40) << "frames in a second: too fast";
        EXPECT_GT(control.position(), positionBefore + 500) << "positions move";
    };
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return control.playbackState() == Control::Playing; }));
    normalSpeed("after a resume");

    call([&] { control.seekTo(3000); });
    ASSERT_TRUE(waitFor([&] { return counting->last() >= 89 && counting->last() <= 95; }));
    normalSpeed("after a seek during playback");

    call([&] { control.setStreamsAvailable(false); });
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded; }));
    const int stoppedAt = counting->last();
    run(300);
    EXPECT_EQ(counting->last(), stoppedAt);
    EXPECT_EQ(control.playbackState(), Control::Playing) << "the editor asked for no state";
    EXPECT_LT(longestCall, 5000) << "µs the GUI thread waited on a control call";
}

// Played and paused ten times, each after a few more frames: every pause
// reports the start of the frame on screen, so the frame whose span holds
// the position (the frame a seek to it shows) is the one the window draws.
TEST_F(ControlPlaybackTest, EachPauseReportsTheStartOfTheFrameOnScreen) {
    int shown = 0;
    for (const int frames : {4, 9, 5, 12, 7, 3, 10, 6, 8, 5}) {
        SCOPED_TRACE("paused " + std::to_string(frames) + " frames after frame " + std::to_string(shown));
        call([&] { control.play(); });
        ASSERT_TRUE(waitFor(
            [&] { return control.playbackState() == Control::Playing && counting->last() >= shown + frames; }));
        call([&] { control.pause(); });
        ASSERT_TRUE(waitFor([&] {
            return control.playbackState() == Control::Paused && control.mediaState() == Control::MediaLoaded;
        }));
        shown = counting->last();
        const Korvel::avTime position = control.position();
        EXPECT_EQ((position * 1000 + 999) * 30 / 1000000, shown) << "the frame of the position " << position << " ms";
        EXPECT_EQ(Korvel::Test::CounterInPicture(window.grabImage(), window.imageRect()), shown)
            << "the window's picture";
    }
    EXPECT_LT(longestCall, 5000) << "µs the GUI thread waited on a control call";
}

}  // namespace

namespace {

// A stream replaced during playback is played from the position reached:
// the video of a 50 fps clip shows 50 counters a second where the first
// showed 30, so the two streams tell apart at every position.
TEST_F(ControlPlaybackTest, ReplacedVideoPlaysOnFromThePosition) {
    const auto faster = Korvel::Test::OpenClipStreams(Korvel::Test::CounterClip(320, 240, 50, 5));
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return counting->last() >= 30; }));
    const Korvel::avTime changedAt = control.position();
    const int oldCounter = counting->last();
    const qint64 from = counting->now();
    call([&] { control.setStream(faster.video); });
    ASSERT_TRUE(waitFor([&] { return counting->last() > oldCounter + 10; }));

    const std::vector<Drawn> drawn = drawnSince(from);
    const auto first = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.counter > oldCounter + 10; });
    ASSERT_NE(first, drawn.end());
    // The old stream would show about oldCounter + 11 here.
    EXPECT_NEAR(first->counter, changedAt * 50 / 1000, 3) << "the new stream goes on from the position reached";

    const Korvel::avTime resumedAt = control.position();
    ASSERT_TRUE(waitFor([&] { return control.position() > resumedAt + 1000; })) << "positions move on";
    EXPECT_EQ(control.playbackState(), Control::Playing);
    EXPECT_EQ(control.mediaState(), Control::MediaInUse);
    const std::vector<Drawn> later = drawnSince(from);
    for (auto frame = later.begin() + (first - drawn.begin()) + 1; frame != later.end(); ++frame)
        EXPECT_GE(frame->counter, (frame - 1)->counter) << "frames go back after the change";
    // Within ten frames: the audio clock lags the picture on a loaded machine.
    EXPECT_NEAR(later.back().counter, control.position() * 50 / 1000, 10) << "the old stream plays again";
    EXPECT_LT(longestCall, 5000) << "µs the GUI thread waited on a control call";
}

// A pause applied with the replacement keeps the new stream's frame at the
// position reached on screen, not the old stream's.
TEST_F(ControlPlaybackTest, PauseWithAReplacedVideoShowsTheNewFrame) {
    const auto faster = Korvel::Test::OpenClipStreams(Korvel::Test::CounterClip(320, 240, 50, 5));
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return counting->last() >= 30; }));
    call([&] {
        control.setStream(faster.video);
        control.pause();
    });
    const Korvel::avTime changedAt = control.position();
    ASSERT_TRUE(waitFor([&] { return control.playbackState() == Control::Paused && control.mediaState() == Control::MediaLoaded; }));
    EXPECT_NEAR(counting->last(), changedAt * 50 / 1000, 3);
    EXPECT_EQ(control.position(), changedAt);
}

// Replacing only the audio plays on with the new audio from the position
// reached; the old audio is read no further than the output had read ahead
// (well under its two and a half seconds played after the change).
TEST_F(ControlPlaybackTest, ReplacedAudioPlaysOnFromThePosition) {
    const auto other = Korvel::Test::OpenClipStreams(Korvel::Test::CounterClip(320, 240, 30, 5));
    call([&] { control.play(); });
    ASSERT_TRUE(waitFor([&] { return counting->last() >= 30; }));
    const Korvel::avTime changedAt = control.position();
    call([&] { control.setStream(other.audio); });
    ASSERT_TRUE(waitFor([&] { return control.position() > changedAt + 2500; })) << "positions move on";
    EXPECT_EQ(control.playbackState(), Control::Playing);
    EXPECT_GE(counting->last(), 100) << "the picture plays on";

    // After a pause the engine holds no stream, so both can be asked how far
    // they were read.
    call([&] { control.pause(); });
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded; }));
    const Korvel::avTime pausedAt = control.position();
    const long long oldReadTo = streams.audio->GetPosition() / 1000;
    const long long newReadTo = other.audio->GetPosition() / 1000;
    EXPECT_GE(newReadTo, pausedAt) << "ms: the new audio was played up to the pause";
    EXPECT_LT(oldReadTo, pausedAt - 1000) << "ms: the old audio was read on after the change";
    EXPECT_LT(longestCall, 5000) << "µs the GUI thread waited on a control call";
}

// Frame steps while paused: each reaches the window as its one new frame,
// not after the frame it started from shown again on the way; steps back
// and forth show the neighbouring counters.
TEST_F(ControlPlaybackTest, FrameStepsWhilePausedShowOnlyTheFrameTheyEndOn) {
    call([&] { control.seekTo(1000); });
    ASSERT_TRUE(waitFor([&] { return control.mediaState() == Control::MediaLoaded && counting->last() == 30; }));
    int shown = 30;
    for (const int step : {1, 1, 1, -1, 1, -1, -1}) {
        SCOPED_TRACE("step " + std::to_string(step) + " from " + std::to_string(shown));
        // Counted, not timed: the step before may have drawn within the
        // same millisecond.
        const std::size_t drawnBefore = counting->drawn().size();
        const Korvel::avTime position = control.position();
        call([&] {
            control.frameSeek(step);
            control.pause();
        });
        // The position is reported once the step's job is done.
        ASSERT_TRUE(waitFor([&] { return control.position() != position; }));
        shown += step;
        EXPECT_EQ(control.position(), shown * 1000 / 30);
        const std::vector<Drawn> drawn = drawnAfter(drawnBefore);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn.front().counter, shown);
    }
}

}  // namespace
