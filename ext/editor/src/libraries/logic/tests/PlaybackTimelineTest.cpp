// A timeline of two generated clips joined by a crossfade, played through
// its composition by the playback controller into the OpenGL window and
// the SDL audio device that the device controller equips (under Xvfb, with
// the dummy audio driver).
#include "CompositionChainSupport.h"
#include "PlaybackPlayer.h"
#include "TimelineTestSupport.h"

#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Messages.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <CounterClip.h>
#include <EventLoop.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QOpenGLContext>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using TimelineTests::Requester;

constexpr int FPS = 30;

// Sets the composition's output format, as the project settings do.
class Formats : public Media::View<Media::Video> {
public:
    Formats() : PubSub::Agent("Formats") {}
    void set(const Media::Video* video, int width, int height) {
        observe(video);
        auto chain = change(video);
        chain->width = width;
        chain->height = height;
        chain->frameRateN = FPS;
        chain->frameRateD = 1;
    }
};

// What the window showed at one moment: the counter read from the bars, or
// a mix when some bar is neither dark nor light.
struct Shown {
    long long playhead = 0;
    bool mixed = false;
    int counter = 0;
};

std::optional<Shown> read(const QImage& image, const QRect& picture, long long playhead) {
    if (image.isNull() || picture.width() < Korvel::Test::COUNTER_BITS)
        return std::nullopt;
    Shown shown;
    shown.playhead = playhead;
    const int bar = picture.width() / Korvel::Test::COUNTER_BITS;
    const int y = picture.center().y();
    for (int b = 0; b < Korvel::Test::COUNTER_BITS; ++b) {
        const int level = qGreen(image.pixel(picture.left() + b * bar + bar / 2, y));
        if (level > 48 && level < 208)
            shown.mixed = true;
        if (level >= 128)
            shown.counter |= 1 << b;
    }
    return shown;
}

class PlaybackTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        QOpenGLContext context;
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        player = std::make_unique<PlaybackTest::Player>();
        player->frame.resize(320, 200);
        player->frame.show();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return player->video.initialized; }));
    }
    void TearDown() override {
        if (!player)
            return;
        player->show(nullptr);
        if (playbacks.control(&playback))
            player->remove(&playback);
        TestSupport::settle();
        player.reset();
    }

    void drop(const Timeline::Object* timeline, const std::string& path) {
        paths.emplace_back(QString::fromStdString(path));
        Timeline::FileAddRequest request(timeline);
        request.path = &paths.back();
        request.position = -1;
        PubSub::publish(request);
    }
    static const Timeline::Clip* mainClip(const Timeline::Object* timeline, std::size_t index) {
        std::vector<const Timeline::Clip*> found;
        for (const auto& entry : timeline->trackTiming(TrackTypes::MainVideo))
            found.push_back(entry.second);
        return index < found.size() ? found[index] : nullptr;
    }
    // The output's window, the only one of its kind.
    static Korvel::Player::VideoPlaybackOpenglWindow* window() {
        for (QWindow* candidate : QGuiApplication::allWindows())
            if (auto* found = dynamic_cast<Korvel::Player::VideoPlaybackOpenglWindow*>(candidate))
                return found;
        return nullptr;
    }

    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    Requester requester;
    TimelineTests::PipCatalogue catalogue;
    Formats formats;
    Device::Controller devices;
    Playback::Controller playbacks;
    std::deque<Types::String> paths;
    Playback::Object playback;
    std::unique_ptr<PlaybackTest::Player> player;
};

TEST_F(PlaybackTimelineTest, PlaysTheClipsInOrderWithTheCrossfadeBetween) {
    auto* timeline = new Timeline::Object;
    requester.add(timeline);
    drop(timeline, Korvel::Test::CounterClip(256, 144, FPS, 3));
    drop(timeline, Korvel::Test::CounterClip(256, 144, FPS, 2));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 4; }));
    const Timeline::Clip* a = mainClip(timeline, 0);
    const Timeline::Clip* b = mainClip(timeline, 1);
    ASSERT_NE(b, nullptr);

    // A plays its first 2 s; B from its 500th ms for 1200 ms, so that its
    // trimmed head fills the crossfade's second half.
    const long long half = 500;
    const long long headB = 500;
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.clips.at(a).sourcePosition = 0;
        w.clips.at(a).duration = 2000;
        w.clips.at(b).sourcePosition = headB;
        w.clips.at(b).duration = 1200;
    });
    Timeline::TransitionAddRequest request(timeline);
    request.clip = a;
    request.transition = new Transition::Object(Transition::Id::Crossfade);
    request.halfDuration = half;
    PubSub::publish(request);
    ASSERT_EQ(timeline->clips.at(a).transitionHalf, half);
    const long long cut = timeline->clips.at(b).timestamp;
    const long long end = cut + timeline->clips.at(b).duration;
    ASSERT_EQ(cut, 2000);
    ASSERT_TRUE(TestSupport::pumpUntil(
        [&] { return timeline->composition && timeline->composition->range->to == end; }));
    const Composition::Object* composition = timeline->composition;
    formats.set(composition->video, 256, 144);

    playback.video = composition->video;
    playback.audio = composition->audio;
    playback.position = composition->marker;
    player->add(&playback);
    player->show(&playback);
    player->play(&playback, true);
    Korvel::Player::VideoPlaybackOpenglWindow* shownIn = window();
    ASSERT_NE(shownIn, nullptr);

    // What the window shows, read as it plays, against the playhead.
    std::vector<Shown> seen;
    std::vector<long long> playheads;
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (playback.state == Playback::Object::Paused && player->stops > 0)
            break;
        if (player->playhead < 0)
            continue;
        playheads.push_back(player->playhead);
        if (auto shown = read(shownIn->grabImage(), shownIn->imageRect(), player->playhead))
            seen.push_back(*shown);
    }
    ASSERT_EQ(playback.state, Playback::Object::Paused) << "the playback never reached the end";
    EXPECT_GE(composition->marker->position, end - 100);
    ASSERT_FALSE(seen.empty());

    // The playhead only moves forward while playing. Once playback ends it
    // settles on the last frame shown, which may start before the sound's
    // end that the playhead had reached.
    const long long settled = composition->marker->position;
    while (!playheads.empty() && playheads.back() == settled)
        playheads.pop_back();
    for (std::size_t i = 1; i < playheads.size(); ++i)
        ASSERT_LE(playheads[i - 1], playheads[i]) << "sample " << i;

    // A pure frame is A's before the cut and B's after it, near the frame
    // due at the playhead; mixed frames lie in the crossfade; all of them
    // come in order: A's counters rising, then the mix, then B's rising.
    // The playhead and the frames drift apart on a loaded machine, most
    // where the crossfade's streams start; half the 1.5 s between A's and
    // B's frames due at one playhead still tells the two clips apart.
    const long long tolerance = 750;  // ms
    const auto dueA = [](long long t) { return static_cast<int>(t * FPS / 1000); };
    const auto dueB = [&](long long t) { return static_cast<int>((t - cut + headB) * FPS / 1000); };
    int stage = 0;  // 0: A, 1: mix, 2: B
    int last = -1;
    int mixes = 0;
    std::set<int> countersA;
    std::set<int> countersB;
    for (const Shown& shown : seen) {
        const std::string at = "at playhead " + std::to_string(shown.playhead);
        if (shown.mixed) {
            ++mixes;
            EXPECT_GE(shown.playhead, cut - half - tolerance) << at;
            EXPECT_LE(shown.playhead, cut + half + tolerance) << at;
            EXPECT_LE(stage, 1) << "a mix after B " << at;
            stage = std::max(stage, 1);
            continue;
        }
        // Which clip a pure frame came from: the one whose frame due at the
        // playhead is nearer (the two are 1.5 s of frames apart), so a frame
        // that lags the playhead past the cut still counts as A's.
        const bool onB = std::abs(shown.counter - dueB(shown.playhead)) < std::abs(shown.counter - dueA(shown.playhead));
        const int due = onB ? dueB(shown.playhead) : dueA(shown.playhead);
        EXPECT_LE(std::abs(shown.counter - due), tolerance * FPS / 1000) << at << ": showed " << shown.counter;
        if (onB && stage < 2) {
            stage = 2;
            last = -1;
        }
        EXPECT_EQ(stage, onB ? 2 : 0) << "A after the crossfade " << at;
        EXPECT_GE(shown.counter, last) << at;
        last = shown.counter;
        (onB ? countersB : countersA).insert(shown.counter);
    }
    EXPECT_GT(mixes, 0) << "the crossfade showed no mix";
    // Most frames reach the window; the rest are dropped under load.
    EXPECT_GE(countersA.size(), static_cast<std::size_t>(dueA(cut - half) / 3));
    EXPECT_GE(countersB.size(), static_cast<std::size_t>((dueB(end) - dueB(cut + half)) / 3));
}

}  // namespace
