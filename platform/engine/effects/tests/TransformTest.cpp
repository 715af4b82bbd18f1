#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/TimeToProgress.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EffectTest;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::Matrix3x3;
using Korvel::Proc::SettingsEffectTransform;
using Korvel::Proc::TimeToProgress;

constexpr int W = 8;
constexpr int H = 4;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> transform(const SettingsEffectTransform& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        SettingsEffectTransform::CLASS_ID, Korvel::Proc::ImplNames::OGL);
    EXPECT_TRUE(effect);
    effect->SetSettings(settings);
    return effect;
}

SettingsEffectTransform fixed(const Matrix3x3& matrix, double opacity = 1.0) {
    return SettingsEffectTransform(SettingsEffectTransform::MODE_FIXED, {}, matrix, opacity, false);
}

Matrix3x3 translated(double dx, double dy) {
    Matrix3x3 m;
    m.m31 = dx;
    m.m32 = dy;
    return m;
}

Matrix3x3 scaled(double sx, double sy) {
    Matrix3x3 m;
    m.m11 = sx;
    m.m22 = sy;
    return m;
}

// What output pixel (x, y) shows.
struct TransformCase {
    const char* name;
    SettingsEffectTransform settings;
    std::function<Pixel(int x, int y)> expected;
};

TEST(TransformTest, ThePicturePixelsLandWhereTheMatrixPutsThem) {
    // Colours in blocks of two pixels, so that halving keeps them pure.
    auto blocks = [](int x, int y) { return Marked(x / 2, y / 2); };
    const TransformCase cases[] = {
        {"identity", fixed(Matrix3x3()), blocks},
        {"a quarter to the right", fixed(translated(0.25, 0)),
         [&](int x, int y) { return x < 2 ? CLEAR : blocks(x - 2, y); }},
        {"half down", fixed(translated(0, 0.5)), [&](int x, int y) { return y < 2 ? CLEAR : blocks(x, y - 2); }},
        {"half size in the top-left corner", fixed(scaled(0.5, 0.5)),
         [&](int x, int y) { return x < W / 2 && y < H / 2 ? blocks(2 * x, 2 * y) : CLEAR; }},
        {"mirrored by the matrix", fixed([] {
             Matrix3x3 m = scaled(-1, 1);
             m.m31 = 1;
             return m;
         }()),
         [&](int x, int y) { return blocks(W - 1 - x, y); }},
        {"flattened to nothing", fixed(scaled(0, 1)), [](int, int) { return CLEAR; }},
        {"moved out of the frame", fixed(translated(2, 0)), [](int, int) { return CLEAR; }},
        {"half opaque", fixed(Matrix3x3(), 0.5), [&](int x, int y) {
             Pixel p = blocks(x, y);
             p.a = 128;
             return p;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(W, H, blocks, 40000);
        transform(c.settings)->Process(frame);
        ASSERT_TRUE(IsBgra(*frame));
        ASSERT_EQ(frame->GetFrameInfo().width, static_cast<unsigned>(W));
        ASSERT_EQ(frame->GetFrameInfo().height, static_cast<unsigned>(H));
        EXPECT_EQ(frame->GetTime(), 40000);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(PixelAt(*frame, x, y), c.expected(x, y)) << "at " << x << "," << y;
    }
}

TEST(TransformTest, FunctionModeAsksTheFunctionAtTheFrameProgress) {
    std::vector<double> asked;
    SettingsEffectTransform settings(
        SettingsEffectTransform::MODE_FUNCTION,
        [&](double progress, Matrix3x3& matrix, double& opacity) {
            asked.push_back(progress);
            matrix = translated(0.5, 0);
            opacity = progress;
        },
        Matrix3x3(), 1.0, true);
    auto effect = transform(settings);
    effect->SetTimeToProgress(TimeToProgress(0, 1000000, &TimeToProgress::Linear));
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(W, H, [](int, int) { return RED; }, 250000);
    effect->Process(frame);
    ASSERT_EQ(asked, std::vector<double>{0.25});
    EXPECT_EQ(PixelAt(*frame, 0, 0), CLEAR);
    EXPECT_EQ(PixelAt(*frame, W / 2, 0), (Pixel{0, 0, 255, 64}));
}

TEST(TransformTest, FixedModeIgnoresTheFunction) {
    bool called = false;
    SettingsEffectTransform settings(
        SettingsEffectTransform::MODE_FIXED, [&](double, Matrix3x3&, double&) { called = true; }, Matrix3x3(), 1.0,
        false);
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(W, H, [](int, int) { return RED; });
    transform(settings)->Process(frame);
    EXPECT_FALSE(called);
    EXPECT_EQ(PixelAt(*frame, 3, 3), RED);
}

TEST(TransformTest, SharedPixelsAreNotFaded) {
    const boost::intrusive_ptr<IDataVideo> original = MakeFrame(W, H, [](int, int) { return RED; });
    boost::intrusive_ptr<IDataVideo> frame = Shared(original);
    transform(fixed(Matrix3x3(), 0.5))->Process(frame);
    EXPECT_EQ(PixelAt(*frame, 0, 0).a, 128);
    EXPECT_EQ(PixelAt(*original, 0, 0), RED);
}

}  // namespace
