#include "../../effects/tests/EffectFrames.h"

#include <engine/ProcException.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/transitions/Pictures.h>
#include <engine/transitions/Sampling.h>
#include <engine/transitions/TransitionRenderer.h>
#include <engine/transitions/TransitionRenderers.h>
#include <engine/transitions/SettingsTransitionBarnDoor.h>
#include <engine/transitions/SettingsTransitionBlinds.h>
#include <engine/transitions/SettingsTransitionBlur.h>
#include <engine/transitions/SettingsTransitionCircle.h>
#include <engine/transitions/SettingsTransitionCross.h>
#include <engine/transitions/SettingsTransitionCube.h>
#include <engine/transitions/SettingsTransitionDisintegrate.h>
#include <engine/transitions/SettingsTransitionFadeInFadeOut.h>
#include <engine/transitions/SettingsTransitionFlash.h>
#include <engine/transitions/SettingsTransitionKenBurns.h>
#include <engine/transitions/SettingsTransitionLens.h>
#include <engine/transitions/SettingsTransitionMatrix.h>
#include <engine/transitions/SettingsTransitionMosaic.h>
#include <engine/transitions/SettingsTransitionOrigamiFlips.h>
#include <engine/transitions/SettingsTransitionOrigamiPleats.h>
#include <engine/transitions/SettingsTransitionOrigamiValley.h>
#include <engine/transitions/SettingsTransitionPageturn.h>
#include <engine/transitions/SettingsTransitionPieces.h>
#include <engine/transitions/SettingsTransitionPinwheel.h>
#include <engine/transitions/SettingsTransitionPixels.h>
#include <engine/transitions/SettingsTransitionPush.h>
#include <engine/transitions/SettingsTransitionPuzzle.h>
#include <engine/transitions/SettingsTransitionRadial.h>
#include <engine/transitions/SettingsTransitionRipple.h>
#include <engine/transitions/SettingsTransitionRippleSmooth.h>
#include <engine/transitions/SettingsTransitionRoll.h>
#include <engine/transitions/SettingsTransitionScale.h>
#include <engine/transitions/SettingsTransitionShatter.h>
#include <engine/transitions/SettingsTransitionSlide.h>
#include <engine/transitions/SettingsTransitionSlidingDoor.h>
#include <engine/transitions/SettingsTransitionSmear.h>
#include <engine/transitions/SettingsTransitionSnake.h>
#include <engine/transitions/SettingsTransitionSpin.h>
#include <engine/transitions/SettingsTransitionSpiral.h>
#include <engine/transitions/SettingsTransitionTwist.h>
#include <engine/transitions/SettingsTransitionWaterbrush.h>
#include <engine/transitions/SettingsTransitionWipe.h>
#include <engine/transitions/SettingsTransitionZoom.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvel::Proc;
using Korvel::FF::CreateTransitionRenderer;
using Korvel::FF::TransitionPictures;

constexpr int W = 96;
constexpr int H = 64;

// A BGRA picture in a plain buffer.
struct Image {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(W * H * 4);

    Korvel::FF::Picture picture() const { return {bytes.data(), W * 4, W, H}; }
    Korvel::FF::Canvas canvas() { return {bytes.data(), W * 4, W, H}; }
    const std::uint8_t* at(int x, int y) const { return &bytes[(y * W + x) * 4]; }
};

// Pictures with detail everywhere, so that any move or bend shows.
Image paint(int seed) {
    Image image;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &image.bytes[(y * W + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 7 + y * 3 + seed * 50) * 37 % 251);
            p[1] = static_cast<std::uint8_t>((x * x + y * 11 + seed * 90) % 253);
            p[2] = static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) * 120 + seed * 60 + x);
            p[3] = 255;
        }
    return image;
}

const Image& pictureA() {
    static const Image a = paint(0);
    return a;
}

const Image& pictureB() {
    static const Image b = paint(1);
    return b;
}

Image render(const Settings& settings, double progress) {
    auto renderer = CreateTransitionRenderer(settings);
    EXPECT_TRUE(renderer) << settings.GetClassId();
    Image out;
    if (renderer) {
        TransitionPictures pictures{pictureA().picture(), pictureB().picture(), out.canvas()};
        renderer->Render(pictures, progress);
    }
    return out;
}

// Pixels whose channels differ by more than rounding.
int differing(const Image& one, const Image& other) {
    int count = 0;
    for (std::size_t i = 0; i < one.bytes.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(one.bytes[i + c] - other.bytes[i + c]) > 2) {
                ++count;
                break;
            }
    return count;
}

Image plainMix(double progress) {
    Image out;
    const int weight = static_cast<int>(progress * 256 + 0.5);
    for (std::size_t i = 0; i < out.bytes.size(); ++i)
        out.bytes[i] = static_cast<std::uint8_t>(
            (pictureA().bytes[i] * (256 - weight) + pictureB().bytes[i] * weight + 128) >> 8);
    return out;
}

// One kind: its settings as made, and (for kinds with parameters) the same
// settings with one parameter changed.
struct Kind {
    std::string name;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Settings> changed;
};

template <class S>
Kind kind(std::string name, std::function<void(S&)> setUp = {}, std::function<void(S&)> change = {}) {
    auto settings = std::make_unique<S>();
    if (setUp)
        setUp(*settings);
    std::unique_ptr<Settings> changed;
    if (change) {
        auto other = std::make_unique<S>(*settings);
        change(*other);
        changed = std::move(other);
    }
    return {std::move(name), std::move(settings), std::move(changed)};
}

std::vector<Kind> kinds() {
    std::vector<Kind> k;
    k.push_back(kind<SettingsTransitionFadeInFadeOut>("fade in fade out"));
    k.push_back(kind<SettingsTransitionKenBurns>(
        "ken burns", [](auto& s) { s.SetFade(50); s.SetZoom(50); }, [](auto& s) { s.SetDirection(0); }));
    k.push_back(kind<SettingsTransitionBlur>("blur", {}, [](auto& s) { s.type = 1; }));
    k.push_back(kind<SettingsTransitionOrigamiPleats>("origami pleats", {}, [](auto& s) { s.SetNum(7); }));
    k.push_back(kind<SettingsTransitionOrigamiValley>("origami valley"));
    k.push_back(kind<SettingsTransitionOrigamiFlips>("origami flips", {}, [](auto& s) { s.SetNum(5); }));
    k.push_back(kind<SettingsTransitionSmear>("smear", {}, [](auto& s) { s.SetDirection(3); }));
    k.push_back(kind<SettingsTransitionSmear>(
        "smear up and down", [](auto& s) { s.SetDirection(5); }, [](auto& s) { s.SetDirection(0); }));
    k.push_back(kind<SettingsTransitionBarnDoor>("barn door", {}, [](auto& s) { s.direction = 3; }));
    k.push_back(kind<SettingsTransitionCircle>("circle", {}, [](auto& s) { s.direction = 1; }));
    k.push_back(kind<SettingsTransitionSlidingDoor>("sliding door", {}, [](auto& s) { s.direction = 1; }));
    k.push_back(kind<SettingsTransitionSlide>("slide", {}, [](auto& s) { s.direction = 4; }));
    k.push_back(kind<SettingsTransitionRadial>("radial", {}, [](auto& s) { s.direction = 1; }));
    k.push_back(kind<SettingsTransitionWipe>("wipe", {}, [](auto& s) { s.SetSmoothWidth(30); }));
    k.push_back(kind<SettingsTransitionWipe>("wipe from a corner", [](auto& s) { s.direction = 8; },
                                             [](auto& s) { s.direction = 9; }));
    k.push_back(kind<SettingsTransitionMatrix>("matrix", {}, [](auto& s) { s.SetBlockCount(3); }));
    k.push_back(kind<SettingsTransitionRipple>("ripple", {}, [](auto& s) { s.SetMode(1); }));
    k.push_back(kind<SettingsTransitionRipple>("ripple amplitude", {}, [](auto& s) { s.SetAmplitude(64); }));
    k.push_back(kind<SettingsTransitionSnake>("snake", {}, [](auto& s) { s.SetThickness(2); }));
    k.push_back(kind<SettingsTransitionZoom>("zoom", {}, [](auto& s) { s.SetType(1); }));
    k.push_back(kind<SettingsTransitionScale>("scale", {}, [](auto& s) { s.SetType(1); }));
    k.push_back(kind<SettingsTransitionBlinds>("blinds"));
    k.push_back(kind<SettingsTransitionPush>("push", {}, [](auto& s) { s.SetDir(2); }));
    k.push_back(kind<SettingsTransitionLens>("lens", {}, [](auto& s) { s.SetType(2); }));
    k.push_back(kind<SettingsTransitionSpiral>("spiral", {}, [](auto& s) { s.SetType(1); }));
    k.push_back(kind<SettingsTransitionDisintegrate>("disintegrate", {}, [](auto& s) { s.SetNum(40); }));
    k.push_back(kind<SettingsTransitionShatter>("shatter", {}, [](auto& s) { s.SetDir(1); }));
    k.push_back(kind<SettingsTransitionRippleSmooth>("ripple smooth", {}, [](auto& s) { s.SetAmpl(10); }));
    k.push_back(kind<SettingsTransitionPinwheel>("pinwheel", {}, [](auto& s) { s.SetNum(13); }));
    k.push_back(kind<SettingsTransitionRoll>("roll", {}, [](auto& s) { s.SetDir(3); }));
    k.push_back(kind<SettingsTransitionRoll>("unroll", [](auto& s) { s.SetType(1); }, [](auto& s) { s.SetSize(30); }));
    k.push_back(kind<SettingsTransitionTwist>("twist", {}, [](auto& s) { s.SetType(5); }));
    k.push_back(kind<SettingsTransitionWaterbrush>("waterbrush", {}, [](auto& s) { s.SetAngle(-45); }));
    k.push_back(kind<SettingsTransitionPageturn>("page turn", {}, [](auto& s) { s.SetType(1); }));
    k.push_back(kind<SettingsTransitionCross>("cross", {}, [](auto& s) { s.cross2 = true; }));
    k.push_back(kind<SettingsTransitionCross>("diagonal cross", [](auto& s) { s.cross2 = true; }));
    k.push_back(kind<SettingsTransitionPieces>("pieces"));
    k.push_back(kind<SettingsTransitionPixels>("pixels", {}, [](auto& s) { s.type = 1; }));
    k.push_back(kind<SettingsTransitionFlash>("flash"));
    k.push_back(kind<SettingsTransitionSpin>("spin", {}, [](auto& s) { s.mode = 1; }));
    k.push_back(kind<SettingsTransitionCube>("cube"));
    k.push_back(kind<SettingsTransitionPuzzle>("puzzle", {}, [](auto& s) { s.mode = 3; }));
    k.push_back(kind<SettingsTransitionMosaic>("mosaic"));
    return k;
}

TEST(TransitionKinds, StartWithAAndEndWithBExactly) {
    for (const Kind& k : kinds()) {
        EXPECT_EQ(render(*k.settings, 0).bytes, pictureA().bytes) << k.name;
        EXPECT_EQ(render(*k.settings, 1).bytes, pictureB().bytes) << k.name;
    }
}

TEST(TransitionKinds, InBetweenDifferFromBothPicturesAndFromAPlainMix) {
    // A fiftieth of the pixels at least: kinds that grow or shrink a
    // picture cover little of the frame near their ends.
    const int enough = W * H / 50;
    for (const Kind& k : kinds())
        for (double progress : {0.3, 0.5, 0.7}) {
            const Image out = render(*k.settings, progress);
            EXPECT_GT(differing(out, pictureA()), enough) << k.name << " at " << progress;
            EXPECT_GT(differing(out, pictureB()), enough) << k.name << " at " << progress;
            EXPECT_GT(differing(out, plainMix(progress)), enough) << k.name << " at " << progress;
        }
}

TEST(TransitionKinds, ParametersChangeTheOutput) {
    for (const Kind& k : kinds()) {
        if (!k.changed)
            continue;
        EXPECT_GT(differing(render(*k.settings, 0.4), render(*k.changed, 0.4)), W * H / 50) << k.name;
    }
}

TEST(TransitionKinds, SameSettingsDrawTheSame) {
    for (const Kind& k : kinds())
        EXPECT_EQ(render(*k.settings, 0.45).bytes, render(*k.settings->Clone(), 0.45).bytes) << k.name;
}

// Where the processor has AVX2, every kind draws the same pixels with it as
// without it.
TEST(TransitionKinds, DrawTheSameWithAndWithoutAvx2) {
    if (!Korvel::FF::Pixels::UsesAvx2())
        GTEST_SKIP() << "no AVX2";
    for (const Kind& k : kinds())
        for (double progress : {0.3, 0.55}) {
            const Image withAvx2 = render(*k.settings, progress);
            Korvel::FF::Pixels::AllowAvx2(false);
            const Image withoutAvx2 = render(*k.settings, progress);
            Korvel::FF::Pixels::AllowAvx2(true);
            EXPECT_EQ(withAvx2.bytes, withoutAvx2.bytes) << k.name << " at " << progress;
        }
}

// ---- Through the effect factory --------------------------------------------

using EffectTest::MakeFrame;
using EffectTest::Pixel;
using EffectTest::PixelAt;

boost::intrusive_ptr<IEffectVideoLayers> transitionEffect(const Settings& settings, long long start, long long end) {
    auto made = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        settings.GetClassId(), ImplNames::DEFAULT);
    auto layers = boost::dynamic_pointer_cast<IEffectVideoLayers>(made);
    EXPECT_TRUE(layers) << settings.GetClassId();
    if (layers) {
        layers->SetSettings(settings);
        layers->SetTimeToProgress(TimeToProgress(start, end, &TimeToProgress::Linear));
    }
    return layers;
}

TEST(TransitionKinds, TheFactoryMakesALayerEffectForEveryKind) {
    const auto a = MakeFrame(W, H, [](int x, int y) { return Pixel{std::uint8_t(x), std::uint8_t(y), 9, 255}; });
    const auto b = MakeFrame(W, H, [](int x, int y) { return Pixel{std::uint8_t(y), 200, std::uint8_t(x), 255}; });
    for (const Kind& k : kinds()) {
        auto effect = transitionEffect(*k.settings, 0, 1000);
        if (!effect)
            continue;
        EXPECT_EQ(effect->ProcessLayers({a, b}, 0, 40), a) << k.name;
        EXPECT_EQ(effect->ProcessLayers({a, b}, 1000, 40), b) << k.name;
        const auto middle = effect->ProcessLayers({a, b}, 500, 40);
        ASSERT_TRUE(middle) << k.name;
        EXPECT_NE(middle, a);
        EXPECT_EQ(middle->GetFrameInfo().width, W) << k.name;
        EXPECT_EQ(middle->GetTime(), a->GetTime()) << k.name;
        // One layer passes through.
        EXPECT_EQ(effect->ProcessLayers({b}, 500, 40), b) << k.name;
    }
}

TEST(TransitionKinds, ASmallerBLiesAtTheUpperLeftOnAClearFrame) {
    const auto a = MakeFrame(W, H, [](int, int) { return Pixel{10, 20, 30, 255}; });
    const auto b = MakeFrame(W / 2, H / 2, [](int, int) { return Pixel{200, 100, 50, 255}; });
    SettingsTransitionWipe wipe;
    wipe.direction = 2;  // the edge moves left: the right side is B first
    auto effect = transitionEffect(wipe, 0, 1000);
    ASSERT_TRUE(effect);
    const auto out = effect->ProcessLayers({a, b}, 999, 40);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetFrameInfo().width, W);
    EXPECT_EQ(PixelAt(*out, 1, 1), (Pixel{200, 100, 50, 255}));
    EXPECT_EQ(PixelAt(*out, W - 1, H - 1), (Pixel{0, 0, 0, 0}));
}

TEST(TransitionKinds, TheEffectRefusesSettingsOfAnotherClass) {
    auto effect = transitionEffect(SettingsTransitionCube(), 0, 1000);
    ASSERT_TRUE(effect);
    EXPECT_NO_THROW(effect->SetSettings(SettingsTransitionPageturn()));
    // The crossfade has an effect of its own.
    EXPECT_THROW(effect->SetSettings(SettingsTransitionCrossfade()), FilterException);
}

}  // namespace
