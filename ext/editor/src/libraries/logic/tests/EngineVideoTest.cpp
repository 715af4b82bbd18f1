#include "EngineTestSupport.h"
#include "OverlayTestSupport.h"

#include <logic/Overlay/GraphicsSceneOverlay.h>

#include <engine/IFilterOverlay.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IStreamLockable.h>
#include <engine/core/Property.h>
#include <engine/frames/DataVideoOGL.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace EngineTest;
using Korvel::Proc::GraphicsSceneRenderer;

// What the output shows at one time of the output (ms) at pixel (x, y).
struct Sample {
    long long time;
    int x;
    int y;
    Bgra expected;
};

void expectSamples(const std::vector<FramePtr>& frames, const std::vector<Sample>& samples, int tolerance = 0) {
    for (const Sample& sample : samples) {
        const FramePtr frame = frameAt(frames, sample.time * 1000);
        ASSERT_TRUE(frame) << "no frame at " << sample.time << " ms";
        ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32) << "at " << sample.time << " ms";
        ASSERT_EQ(frame->GetFrameInfo().width, static_cast<std::uint32_t>(WIDTH)) << "at " << sample.time << " ms";
        ASSERT_EQ(frame->GetFrameInfo().height, static_cast<std::uint32_t>(HEIGHT)) << "at " << sample.time << " ms";
        const Bgra shown = pixelAt(*frame, sample.x, sample.y);
        EXPECT_TRUE(shown.near(sample.expected, tolerance))
            << "at " << sample.time << " ms, pixel (" << sample.x << ", " << sample.y << "): expected "
            << sample.expected << ", got " << shown;
    }
}

// The chain for a player and for an export: both give a lockable output
// that impl() returns; only the player's frames are uploaded.
class EngineChain : public testing::TestWithParam<bool> {};

TEST_P(EngineChain, BuildsALockableOutputUploadedOnlyForThePlayer) {
    const bool forExport = GetParam();
    Composed composed(1000, forExport);
    auto& engine = *composed.engine;
    ASSERT_TRUE(engine.output);
    EXPECT_EQ(engine.impl(), engine.output);
    EXPECT_TRUE(dynamic_cast<Korvel::Proc::IStreamVideoLockable*>(engine.output.get()));
    ASSERT_TRUE(engine.mainMap);
    ASSERT_TRUE(engine.upperMap);
    EXPECT_NE(engine.mainMap, engine.upperMap);
    EXPECT_TRUE(engine.titleOverlay);
    EXPECT_TRUE(engine.overlayFilter);
    EXPECT_TRUE(engine.cutController);
    EXPECT_TRUE(engine.frameRateFilter);
    EXPECT_EQ(engine.composition, &composed.composition);
    EXPECT_FALSE(engine.dirty);
    EXPECT_FALSE(engine.previewDirty);

    composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)}});
    const auto frames = composed.frames();
    ASSERT_FALSE(frames.empty());
    for (const auto& frame : frames) {
        const bool uploaded = dynamic_cast<const Korvel::Ogl::DataVideoOGL*>(frame.get()) != nullptr;
        EXPECT_EQ(uploaded, !forExport) << "frame at " << frame->GetTime();
    }
}

INSTANTIATE_TEST_SUITE_P(Output, EngineChain, testing::Bool(),
                         [](const auto& info) { return info.param ? "ForExport" : "ForPlayer"; });

TEST(EngineVideo, SendsLevel32ToTheUpperMapAndEveryOtherLevelToTheMainMap) {
    Composed composed(1000);
    auto& engine = *composed.engine;
    const struct {
        int level;
        bool upper;
    } cases[] = {{32, true}, {16, false}, {0, false}, {31, false}, {33, false}, {48, false}, {80, false},
                 {96, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.level2map(c.level), c.upper ? engine.upperMap : engine.mainMap) << "level " << c.level;
}

TEST(EngineVideo, ShowsMainLevelClipsAtTheirPlacesWithBlackBetween) {
    Composed composed(3000);
    composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)}, {1500, 2500, 16, solid(GREEN, 1'000'000)}});
    EXPECT_EQ(composed.engine->impl()->GetDuration(), 3'000'000);
    expectSamples(composed.frames(), {{0, 0, 0, RED},
                                      {900, 63, 35, RED},
                                      {1000, 10, 10, BLACK},
                                      {1400, 10, 10, BLACK},
                                      {1500, 10, 10, GREEN},
                                      {2400, 63, 35, GREEN},
                                      {2500, 10, 10, BLACK},
                                      {2900, 10, 10, BLACK}});
}

TEST(EngineVideo, LaysLevel32ClipsOverTheMainLevel) {
    const Bgra halfBlue{255, 0, 0, 128};
    // 128 / 255 of blue over red.
    const Bgra blended{128, 0, 127, 255};
    Composed composed(2000);
    // The first level-32 clip starts with the main level and ends before it.
    composed.rebuild({{0, 2000, 16, solid(RED, 2'000'000)},
                      {0, 500, 32, solid(GREEN, 500'000, 16, 8)},
                      {1000, 1500, 32, solid(halfBlue, 500'000)}});
    expectSamples(composed.frames(),
                  {{0, 5, 5, GREEN},
                   {400, 15, 7, GREEN},
                   {400, 16, 8, RED},
                   {400, 40, 20, RED},
                   {700, 5, 5, RED},
                   {1200, 5, 5, blended},
                   {1200, 40, 20, blended},
                   {1700, 5, 5, RED}},
                  1);
}

TEST(EngineVideo, PutsBlackUnderLevel32ClipsWhenTheMainLevelIsEmpty) {
    Composed composed(2000);
    composed.rebuild({{500, 1500, 32, solid(GREEN, 1'000'000, 16, 8)}});
    auto& engine = *composed.engine;
    // The black base and mainMap under the upper map; the blender.
    EXPECT_EQ(engine.fillers.size(), 1 + 2);
    EXPECT_EQ(engine.effects.size(), 1);
    EXPECT_EQ(engine.impl()->GetDuration(), 2'000'000);
    expectSamples(composed.frames(),
                  {{0, 5, 5, BLACK}, {600, 5, 5, GREEN}, {600, 40, 20, BLACK}, {1600, 5, 5, BLACK}});
}

TEST(EngineVideo, AddsNoBlackBaseUnderAFilledMainLevel) {
    Composed composed(1000);
    composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)}});
    auto& engine = *composed.engine;
    // The clip and mainMap under the upper map.
    EXPECT_EQ(engine.fillers.size(), 1 + 1);
    EXPECT_EQ(engine.effects.size(), 1);
    expectSamples(composed.frames(), {{0, 5, 5, RED}, {999, 5, 5, RED}});
}

TEST(EngineVideo, AddsNothingForAnEmptyComposition) {
    Composed composed(0);
    composed.rebuild({});
    auto& engine = *composed.engine;
    EXPECT_TRUE(engine.fillers.isEmpty());
    EXPECT_TRUE(engine.effects.isEmpty());
    EXPECT_EQ(engine.impl()->GetDuration(), 0);
}

// The consumer's window is cut out of the composition and starts at 0.
class EngineCut : public testing::Test {
protected:
    void rebuild(long long from, long long to) {
        composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)},
                          {1000, 2000, 16, solid(GREEN, 1'000'000)},
                          {2000, 3000, 16, solid(BLUE, 1'000'000)}},
                         from, to);
    }

    Composed composed{3000};
};

TEST_F(EngineCut, RebasesTheWindowToZero) {
    const struct {
        const char* name;
        long long from;
        long long to;
        long long duration;
        Bgra first;
        Bgra last;
    } cases[] = {
        {"whole composition", 0, 0, 3'000'000, RED, BLUE},
        {"middle second", 1000, 2000, 1'000'000, GREEN, GREEN},
        {"from the middle to the end", 1500, 0, 1'500'000, GREEN, BLUE},
        {"the first two seconds", 0, 2000, 2'000'000, RED, GREEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild(c.from, c.to);
        EXPECT_EQ(composed.engine->impl()->GetDuration(), c.duration);
        const auto frames = composed.frames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front()->GetTime(), 0);
        EXPECT_EQ(frames.back()->GetTime() + frames.back()->GetDuration(), c.duration);
        expectSamples(frames, {{0, 5, 5, c.first}, {c.duration / 1000 - 1, 5, 5, c.last}});
    }
}

TEST(EngineVideo, GivesFramesAtTheOutputsFrameRate) {
    const struct {
        int num;
        int den;
        std::size_t frames;
    } cases[] = {{10, 1, 10}, {25, 1, 25}, {30000, 1001, 30}, {24, 1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
        Composed composed(1000, false, c.num, c.den);
        composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)}});
        const auto fps = composed.engine->impl()->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_FPS]
                             .GetRatio();
        EXPECT_EQ(fps.num, c.num);
        EXPECT_EQ(fps.den, c.den);
        const auto frames = composed.frames();
        ASSERT_EQ(frames.size(), c.frames);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const long long start = (static_cast<long long>(i) * 1'000'000 * c.den + c.num / 2) / c.num;
            EXPECT_NEAR(frames[i]->GetTime(), start, 1) << "frame " << i;
        }
    }
}

// A white title in the top-left corner from 1 s to 2 s of composition time.
void configureTitle(Korvel::Proc::GraphicsSceneOverlay& overlay) {
    overlay.Configure([](GraphicsSceneRenderer* renderer) {
        auto* scene = new QGraphicsScene(0, 0, WIDTH, HEIGHT, renderer);
        auto* timeline = new QTimeLine(3000, renderer);
        timeline->setEasingCurve(QEasingCurve::Linear);
        timeline->setFrameRange(0, 3000);
        renderer->setScene(scene);
        renderer->setTimeline(timeline);
        auto* item = OverlayTest::addRect(scene, QRectF(0, 0, 20, 10), Qt::white);
        OverlayTest::showBetween(renderer, item, 1000, 2000);
    });
}

TEST(EngineVideo, PaintsTheTitleOverlayAtItsCompositionTime) {
    const Bgra white{255, 255, 255, 255};
    const struct {
        const char* name;
        long long from;
        std::vector<Sample> samples;
    } cases[] = {
        {"whole composition", 0,
         {{500, 5, 5, RED}, {1000, 5, 5, white}, {1500, 19, 9, white}, {1500, 30, 20, RED}, {2500, 5, 5, RED}}},
        {"window from 1 s", 1000, {{0, 5, 5, white}, {500, 30, 20, RED}, {1500, 5, 5, RED}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Composed composed(3000);
        configureTitle(*composed.engine->titleOverlay);
        composed.rebuild({{0, 3000, 16, solid(RED, 3'000'000)}}, c.from);
        expectSamples(composed.frames(), c.samples);
    }
}

}  // namespace
