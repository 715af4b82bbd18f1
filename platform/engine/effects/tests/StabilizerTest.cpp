// The two-pass stabilizer effect over frames of a picture that jumps about.
#include "EffectFrames.h"

#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectStabilizer.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Korvel;
using EffectTest::Pixel;

boost::intrusive_ptr<Proc::IEffectVideo> stabilizer(bool analysis, const std::string& transforms) {
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Proc::SettingsEffectStabilizer::CLASS_ID, Proc::ImplNames::DEFAULT);
    Proc::SettingsEffectStabilizer settings;
    settings.twoPass = true;
    settings.analysis = analysis;
    settings.transformsPath = transforms;
    effect->SetSettings(settings);
    return effect;
}

// Frame n of a textured picture moved by a jump of up to 6 pixels.
boost::intrusive_ptr<Proc::IDataVideo> shaken(int n) {
    const int dx = static_cast<int>(std::lround(6 * std::sin(n * 12.9898)));
    const int dy = static_cast<int>(std::lround(6 * std::sin(n * 78.233)));
    return EffectTest::MakeFrame(
        160, 120,
        [&](int x, int y) {
            const double u = x + dx;
            const double v = y + dy;
            const auto level = [](double value) { return static_cast<std::uint8_t>(127.5 + 127 * value); };
            return Pixel{level(std::sin(u / 5.0) * std::cos(v / 7.0)), level(std::sin((u + v) / 11.0)),
                         level(std::cos(u / 9.0 - v / 4.0)), 255};
        },
        n * 40000LL);
}

TEST(StabilizerTest, RefusesOnePass) {
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Proc::SettingsEffectStabilizer::CLASS_ID, Proc::ImplNames::DEFAULT);
    ASSERT_TRUE(effect);
    EXPECT_THROW(effect->SetSettings(Proc::SettingsEffectStabilizer()), Proc::FilterException);
}

TEST(StabilizerTest, AnalysisWritesTheMotionAndTheTransformPassMovesTheFrames) {
    const std::string transforms = Korvel::Test::FixtureFolder() + "/stabilizer-effect-test.trf";
    std::remove(transforms.c_str());
    constexpr int count = 30;
    {
        auto analysis = stabilizer(true, transforms);
        for (int n = 0; n < count; ++n) {
            auto frame = shaken(n);
            const auto given = frame;
            analysis->Process(frame);
            EXPECT_EQ(frame, given) << "frames pass the analysis unchanged";
        }
    }
    ASSERT_TRUE(std::filesystem::exists(transforms));
    EXPECT_GT(std::filesystem::file_size(transforms), 100u) << "the motion of every frame is written";

    auto transform = stabilizer(false, transforms);
    int moved = 0;
    for (int n = 0; n < count; ++n) {
        auto frame = shaken(n);
        const auto given = frame;
        transform->Process(frame);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), given->GetTime());
        EXPECT_EQ(frame->GetDuration(), given->GetDuration());
        EXPECT_EQ(frame->GetFrameInfo().width, 160u);
        EXPECT_EQ(frame->GetFrameInfo().height, 120u);
        EXPECT_EQ(frame->GetPixelFormat(), given->GetPixelFormat()) << "the format is kept";
        if (EffectTest::PixelsOf(frame) != EffectTest::PixelsOf(given))
            ++moved;
    }
    EXPECT_GT(moved, count / 2);
    std::remove(transforms.c_str());
}

}  // namespace
