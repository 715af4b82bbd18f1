#include "CompositionChainSupport.h"

#include <logic/Composition/VideoStreamProvider.h>

#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtGui/QColor>

#include <cmath>
#include <string>

namespace {

using CompositionTest::Placement;
using Korvel::Proc::IStreamVideo;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

// 64x48 lossless video of one colour at 25 fps, 3 s.
std::string solidClip(const std::string& colour) {
    return Korvel::Test::MakeWithFfmpeg(
        "transition_" + colour + ".mkv",
        {"-f", "lavfi", "-i", "color=c=" + colour + ":s=64x48:r=25:d=3,format=rgb24", "-c:v", "png"});
}

// A * (1 - p) + B * p per channel.
QColor mix(const QColor& a, const QColor& b, double p) {
    const auto channel = [p](int x, int y) { return static_cast<int>(std::lround(x * (1 - p) + y * p)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

class CompositionTransitionTest : public ::testing::Test {
protected:
    CompositionTransitionTest() {
        red = chain.video(solidClip("red"));
        blue = chain.video(solidClip("blue"));
    }

    // A transition range over [from, to] ms of `level`, linked before it
    // goes into the composition, as the timeline lays one out.
    const Composition::Range* transition(const Composition::Object* composition, long long from, long long to,
                                         int level) {
        CompositionTest::Placement placement;
        placement.level = level;
        placement.from = from;
        placement.to = to;
        return composer.transition(composition, &crossfade, placement);
    }

    // Red from 0 to 2 s, blue over it from 1 s to 3 s; output and clips run
    // at 25 fps.
    Composition::Object* redThenBlue() {
        Composition::Object* composition = composer.compose(3000);
        composer.format(composition, 64, 48, 25, 1);
        composer.clip(composition, red, {16, 0, 2000});
        composer.clip(composition, blue, {16, 1000, 3000});
        return composition;
    }

    // The colour in the middle of the frame of `stream` at `ms`.
    static QColor at(const VideoObject* stream, long long ms) {
        return CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, ms));
    }

    // The composition's main output as a consumer plays it, or null.
    const VideoObject* play(const Composition::Object* composition) {
        return CompositionTest::availableStream(consumer, composition->video);
    }

    CompositionTest::Chain chain;
    Composition::Controller::VideoStreamProvider video{chain.controller};
    CompositionTest::Composer composer;
    ProviderTests::Consumer<Media::Video, IStreamVideo> consumer;
    const Transition::Object crossfade{Transition::Id::Crossfade};
    const QColor pureRed{255, 0, 0};
    const QColor pureBlue{0, 0, 255};
    const Media::Video* red = nullptr;
    const Media::Video* blue = nullptr;
};

// A crossfade over the second in which both clips play; a frame starts
// every 40 ms and shows the crossfade at its start.
TEST_F(CompositionTransitionTest, ACrossfadeBlendsTheClipsAcrossItsRange) {
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    Composition::Object* composition = redThenBlue();
    transition(composition, 1000, 2000, 16);
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);

    const struct {
        long long time;
        QColor expected;
    } probes[] = {
        {500, pureRed},
        {1000, pureRed},
        {1040, mix(pureRed, pureBlue, 0.04)},
        {1240, mix(pureRed, pureBlue, 0.24)},
        {1480, mix(pureRed, pureBlue, 0.48)},
        {1520, mix(pureRed, pureBlue, 0.52)},
        {1960, mix(pureRed, pureBlue, 0.96)},
        {2000, pureBlue},
        {2500, pureBlue},
    };
    for (const auto& probe : probes) {
        const QColor shown = at(stream, probe.time);
        ASSERT_TRUE(shown.isValid()) << "no frame at " << probe.time << " ms";
        EXPECT_NEAR(shown.red(), probe.expected.red(), 4) << probe.time << " ms";
        EXPECT_NEAR(shown.green(), probe.expected.green(), 4) << probe.time << " ms";
        EXPECT_NEAR(shown.blue(), probe.expected.blue(), 4) << probe.time << " ms";
    }
}

TEST_F(CompositionTransitionTest, UnlinkingTheCrossfadeLeavesACutAfterTheRebuild) {
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    Composition::Object* composition = redThenBlue();
    const Composition::Range* range = transition(composition, 1000, 2000, 16);
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_NEAR(at(stream, 1480).red(), mix(pureRed, pureBlue, 0.48).red(), 4);

    consumer.handshake = true;
    const long long version = stream->version;
    composer.unlink(range, &crossfade);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version > version && stream->isUsing; }));
    const QColor shown = at(stream, 1480);
    EXPECT_NEAR(shown.red(), pureBlue.red(), 4);
    EXPECT_NEAR(shown.blue(), pureBlue.blue(), 4);
}

}  // namespace
