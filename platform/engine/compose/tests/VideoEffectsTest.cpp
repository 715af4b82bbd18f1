#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/IFilterFactory.h>
#include <engine/ProcException.h>
#include <engine/compose/IEffectImageBlender.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/compose/SettingsEffectImageBlender.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ComposeTest::PatternVideo;
using EffectTest::MakeFrame;
using EffectTest::Pixel;
using EffectTest::PixelAt;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IEffectVideo;
using Korvel::Proc::ISmartMapVideo;
using Korvel::Proc::TimeToProgress;
using Korvel::Proc::ImplNames::DEFAULT;
using Korvel::Proc::ImplNames::OGL;

constexpr long long FRAME = 40000;

boost::intrusive_ptr<ISmartMapVideo> newMap() { return EngineTest::Filters().CreateSmartMapVideo(DEFAULT); }

boost::intrusive_ptr<IEffectVideo> effect(const char* classId, const char* impl = DEFAULT) {
    return Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(classId, impl);
}

boost::intrusive_ptr<IDataVideo> readAt(ISmartMapVideo& map, long long time) {
    EXPECT_TRUE(EngineTest::SeekTo(map, time));
    return map.Read();
}

// Straight-alpha source over: the exact rounded result.
Pixel over(Pixel top, Pixel bottom) {
    const int s = top.a;
    const int d = bottom.a;
    const int weight = 255 * s + d * (255 - s);
    auto colour = [&](int cs, int cd) {
        return static_cast<std::uint8_t>(
            weight == 0 ? cd : std::lround((255.0 * s * cs + double(d) * (255 - s) * cd) / weight));
    };
    return {colour(top.b, bottom.b), colour(top.g, bottom.g), colour(top.r, bottom.r),
            static_cast<std::uint8_t>(std::lround(weight / 255.0))};
}

Pixel bottomPixel(int x, int y) { return {std::uint8_t(40 * x), std::uint8_t(200 - 50 * y), 90, 255}; }
// Alpha by column: clear, quarter, half, opaque.
Pixel topPixel(int x, int) {
    const std::uint8_t alpha[] = {0, 64, 128, 255};
    return {250, 10, std::uint8_t(30 * x), alpha[x]};
}

TEST(ImageBlenderTest, ComposesTheActiveLayersBottomToTopWithStraightAlpha) {
    auto map = newMap();
    auto top = map->AddStream(PatternVideo::Create(4, 2, FRAME, 3, [](int, int x, int y) { return topPixel(x, y); }));
    auto bottom = map->AddStream(
        PatternVideo::Create(4, 2, FRAME, 3, [](int, int x, int y) { return bottomPixel(x, y); }));
    top->SetZOrder(1);
    bottom->SetZOrder(-1);
    auto blender = map->AddEffect(effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID, OGL), 0, 3 * FRAME);
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 0);
    EXPECT_EQ(frame->GetDuration(), FRAME);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(*frame, x, y), over(topPixel(x, y), bottomPixel(x, y))) << x << ", " << y;
}

TEST(ImageBlenderTest, ALayerSmallerThanTheBottomCoversOnlyItsCorner) {
    auto map = newMap();
    auto bottom = map->AddStream(
        PatternVideo::Create(4, 2, FRAME, 1, [](int, int x, int y) { return bottomPixel(x, y); }));
    auto corner = map->AddStream(PatternVideo::Plain(2, 1, FRAME, 1, [](int) { return EffectTest::GREEN; }));
    auto blender = map->AddEffect(effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID), 0, FRAME);
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(*frame, x, y), x < 2 && y < 1 ? EffectTest::GREEN : bottomPixel(x, y)) << x << ", " << y;
}

TEST(ImageBlenderTest, PassesASingleActiveLayerThroughWithoutACopy) {
    auto map = newMap();
    auto source = PatternVideo::Create(4, 2, FRAME, 2, [](int, int x, int y) { return topPixel(x, y); });
    auto only = map->AddStream(source);
    auto blender = map->AddEffect(effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID, OGL), 0, 2 * FRAME);
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.get(), source->lastFrame);
}

struct BlendCase {
    std::string name;
    int x, y, alpha;
};

class ImageBlenderDirectTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(ImageBlenderDirectTest, BlendsOneFrameOntoAnotherInPlace) {
    const BlendCase& c = GetParam();
    auto blender = boost::dynamic_pointer_cast<Korvel::Proc::IEffectImageBlender>(
        effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID));
    ASSERT_TRUE(blender);
    blender->SetSettings(Korvel::Proc::SettingsEffectImageBlender(c.x, c.y, c.alpha, 0));
    const Pixel clear{0, 0, 0, 0};
    auto target = MakeFrame(6, 3, [&](int, int) { return clear; });
    auto source = MakeFrame(2, 2, [](int x, int y) { return EffectTest::Marked(x, y); });
    blender->Blend(source, *target);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= c.x && x < c.x + 2 && y >= c.y && y < c.y + 2;
            Pixel scaled = EffectTest::Marked(x - c.x, y - c.y);
            scaled.a = static_cast<std::uint8_t>(std::lround(255.0 * c.alpha / 255));
            EXPECT_EQ(PixelAt(*target, x, y), inside && c.alpha > 0 ? over(scaled, clear) : clear) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Positions, ImageBlenderDirectTest,
                         ::testing::Values(BlendCase{"AtTheOrigin", 0, 0, 255}, BlendCase{"AtAnXOffset", 3, 0, 255},
                                           BlendCase{"ClippedAtTheCorner", 5, 2, 255},
                                           BlendCase{"HalfAlpha", 1, 1, 128}, BlendCase{"NoAlpha", 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ImageBlenderTest, RefusesATargetItMayNotWrite) {
    auto blender = boost::dynamic_pointer_cast<Korvel::Proc::IEffectImageBlender>(
        effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID));
    auto target = MakeFrame(2, 2, [](int, int) { return EffectTest::RED; });
    auto shared = EffectTest::Shared(target);
    EXPECT_THROW(blender->Blend(MakeFrame(1, 1, [](int, int) { return EffectTest::BLUE; }), *target),
                 Korvel::Proc::FilterException);
    EXPECT_EQ(PixelAt(*target, 0, 0), EffectTest::RED);
}

// A transition over [200 ms, 360 ms) from A to B, both 40 ms frames.
constexpr Pixel A{200, 40, 10, 255};
constexpr Pixel B{0, 240, 101, 128};

// A * (1 - p) + B * p per channel.
Pixel mix(Pixel a, Pixel b, double p) {
    auto channel = [p](int x, int y) { return static_cast<std::uint8_t>(std::lround(x * (1 - p) + y * p)); };
    return {channel(a.b, b.b), channel(a.g, b.g), channel(a.r, b.r), channel(a.a, b.a)};
}

void expectNear(Pixel actual, Pixel expected, int tolerance, const std::string& what) {
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

boost::intrusive_ptr<Korvel::Proc::IMappedEffect> mapCrossfade(ISmartMapVideo& map) {
    auto crossfade = effect(Korvel::Proc::SettingsTransitionCrossfade::CLASS_ID);
    crossfade->SetTimeToProgress(TimeToProgress(0, 1000000, &TimeToProgress::Linear));
    crossfade->SetSettings(Korvel::Proc::SettingsTransitionCrossfade());
    return map.AddEffect(crossfade, 200000, 360000);
}

// Crossfade cases: the progress at a time, and the layers' order fixed by
// their ends where they start together.
struct FadeCase {
    std::string name;
    bool tie;
    long long time;
    double progress;
};

class VideoCrossfadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(VideoCrossfadeTest, MixesTheOutgoingAndIncomingLayersAtTheProgress) {
    const FadeCase& c = GetParam();
    auto map = newMap();
    boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo> b, a, tail;
    if (!c.tie) {
        // A over [0, 360 ms), B over [200 ms, 600 ms).
        a = map->AddStream(PatternVideo::Plain(4, 2, FRAME, 9, [](int) { return A; }));
        b = map->AddStream(PatternVideo::Plain(4, 2, FRAME, 10, [](int) { return B; }));
        b->SetPosition(200000);
    } else {
        // A over [0, 200 ms); B and A's held tail both start at 200 ms, the tail
        // ending first. B is added last but one, so only the ends order them.
        a = map->AddStream(PatternVideo::Plain(4, 2, FRAME, 5, [](int) { return A; }));
        b = map->AddStream(PatternVideo::Plain(4, 2, FRAME, 10, [](int) { return B; }));
        tail = map->AddStream(PatternVideo::Plain(4, 2, FRAME, 4, [](int) { return A; }));
        b->SetPosition(200000);
        tail->SetPosition(200000);
    }
    auto transition = mapCrossfade(*map);
    auto frame = readAt(*map, c.time);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), c.time);
    const Pixel expected = mix(A, B, c.progress);
    // Steps of 1/256 hit these progresses exactly.
    const bool exact = c.progress == 0 || c.progress == 0.5 || c.progress == 0.75 || c.progress == 1;
    expectNear(PixelAt(*frame, 3, 1), expected, exact ? 0 : 1, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, VideoCrossfadeTest,
    ::testing::Values(FadeCase{"Start", false, 200000, 0.0}, FadeCase{"Middle", false, 280000, 0.5},
                      FadeCase{"LastFrame", false, 320000, 0.75}, FadeCase{"End", false, 360000, 1.0},
                      FadeCase{"TieStart", true, 200000, 0.0}, FadeCase{"TieMiddle", true, 280000, 0.5},
                      FadeCase{"TieLastFrame", true, 320000, 0.75}, FadeCase{"TieEnd", true, 360000, 1.0}),
    [](const auto& info) { return info.param.name; });

// Bytes that vary in every channel from pixel to pixel and between layers.
Pixel scrambled(int layer, int x, int y) {
    const auto byte = [&](int salt) {
        return static_cast<std::uint8_t>((x * 7 + y * 13 + salt) * (layer * 2 + 3) + (x ^ y) * salt);
    };
    return {byte(1), byte(2), byte(3), byte(4)};
}

struct FadeSize {
    int width;
    int height;
};

class VideoCrossfadeSizeTest : public ::testing::TestWithParam<FadeSize> {};

// The mixing loop runs in vector blocks; rows of any width, up to 4K, mix
// every byte as the plain formula (a * (256 - w) + b * w + 128) / 256 does.
TEST_P(VideoCrossfadeSizeTest, MixesEveryByteAsThePlainFormula) {
    const FadeSize size = GetParam();
    auto map = newMap();
    // A mapped stream stays on the map while its handle lives.
    auto outgoing = map->AddStream(PatternVideo::Create(size.width, size.height, FRAME, 9,
                                        [](int, int x, int y) { return scrambled(0, x, y); }));
    auto incoming = map->AddStream(PatternVideo::Create(size.width, size.height, FRAME, 10,
                                                        [](int, int x, int y) { return scrambled(1, x, y); }));
    incoming->SetPosition(200000);
    auto transition = mapCrossfade(*map);
    // A quarter through: weight 64 of 256.
    auto frame = readAt(*map, 240000);
    ASSERT_TRUE(frame);
    const std::vector<Pixel> pixels = EffectTest::PixelsOf(frame);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.width) * size.height);
    const auto mixByte = [](int a, int b) { return static_cast<std::uint8_t>((a * 192 + b * 64 + 128) >> 8); };
    long long off = 0;
    Pixel firstOff;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const Pixel a = scrambled(0, x, y);
            const Pixel b = scrambled(1, x, y);
            const Pixel expected{mixByte(a.b, b.b), mixByte(a.g, b.g), mixByte(a.r, b.r), mixByte(a.a, b.a)};
            const Pixel& actual = pixels[static_cast<std::size_t>(y) * size.width + x];
            if (actual != expected && off++ == 0)
                firstOff = actual;
        }
    EXPECT_EQ(off, 0) << "first differing pixel " << firstOff;
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoCrossfadeSizeTest,
                         ::testing::Values(FadeSize{3840, 2160}, FadeSize{2160, 3840}, FadeSize{33, 7},
                                           FadeSize{1, 1}, FadeSize{1919, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(VideoCrossfadeTest, PassesASingleLayerThroughInsideItsRange) {
    auto map = newMap();
    auto source = PatternVideo::Plain(4, 2, FRAME, 10, [](int) { return A; });
    auto only = map->AddStream(source);
    auto transition = mapCrossfade(*map);
    auto frame = readAt(*map, 300000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.get(), source->lastFrame);
}

TEST(VideoCrossfadeTest, ComesFromTheEffectFactoryForBothImplementations) {
    EXPECT_TRUE(boost::dynamic_pointer_cast<Korvel::Proc::IEffectVideoLayers>(
        effect(Korvel::Proc::SettingsTransitionCrossfade::CLASS_ID, OGL)));
    EXPECT_TRUE(boost::dynamic_pointer_cast<Korvel::Proc::IEffectImageBlender>(
        effect(Korvel::Proc::SettingsEffectImageBlender::CLASS_ID, OGL)));
}

}  // namespace
