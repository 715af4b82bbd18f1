#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/ChromakeyEffect.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectChromakey.h>

#include <gtest/gtest.h>

namespace {

using namespace EffectTest;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> chromakey(const Korvel::Proc::SettingsEffectChromakey& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Korvel::Proc::SettingsEffectChromakey::CLASS_ID, Korvel::Proc::ImplNames::OGL);
    EXPECT_TRUE(effect);
    effect->SetSettings(settings);
    return effect;
}

Korvel::Proc::SettingsEffectChromakey greenKey() {
    Korvel::Proc::SettingsEffectChromakey settings;
    settings.SetParams(80, 0.1, 0.5, 0.5);
    settings.green = 200;
    return settings;
}

TEST(ChromakeyTest, MakesTheKeyColourTransparentAndKeepsTheRest) {
    struct Case {
        Pixel in;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {{0, 200, 0, 255}, 0},        // the key
        {{40, 150, 30, 255}, 0},      // a darker, less pure green
        {{0, 0, 255, 255}, 255},      // red
        {{255, 0, 0, 255}, 255},      // blue
        {{128, 128, 128, 255}, 255},  // grey has no hue
        {{0, 255, 0, 100}, 0},        // key on a half-transparent pixel
        {{0, 180, 180, 255}, 255},    // yellow is 60 degrees off green, beyond 40
    };
    auto effect = chromakey(greenKey());
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame =
        MakeFrame(7, 1, [&](int x, int) { return cases[x].in; });
    effect->Process(frame);
    for (int x = 0; x < 7; ++x) {
        const Pixel out = PixelAt(*frame, x, 0);
        EXPECT_EQ(out.a, cases[x].alpha) << "pixel " << cases[x].in;
        EXPECT_EQ((Pixel{out.b, out.g, out.r, 0}), (Pixel{cases[x].in.b, cases[x].in.g, cases[x].in.r, 0}));
    }
}

TEST(ChromakeyTest, FadesAtTheEdgeOfTheTolerance) {
    const auto settings = greenKey();
    // Hues from the key outwards: opacity never falls and goes from 0 to 1.
    double last = 0;
    for (int blue = 0; blue <= 200; blue += 10) {
        const double kept = Korvel::FF::ChromakeyEffect::KeptOpacity(settings, 0, 200, static_cast<std::uint8_t>(blue));
        EXPECT_GE(kept, last) << blue;
        last = kept;
    }
    EXPECT_EQ(Korvel::FF::ChromakeyEffect::KeptOpacity(settings, 0, 200, 0), 0.0);
    EXPECT_EQ(last, 1.0);
}

TEST(ChromakeyTest, ABlackKeyOrZeroToleranceKeepsEverything) {
    Korvel::Proc::SettingsEffectChromakey black;
    Korvel::Proc::SettingsEffectChromakey none = greenKey();
    none.hueTolerance = 0;
    for (const auto& settings : {black, none}) {
        boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = MakeFrame(2, 1, [](int x, int) {
            return x ? GREEN : RED;
        });
        chromakey(settings)->Process(frame);
        EXPECT_EQ(PixelAt(*frame, 0, 0), RED);
        EXPECT_EQ(PixelAt(*frame, 1, 0), GREEN);
    }
}

}  // namespace
