#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/MatrixInverse.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/TimeToProgress.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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

// The plain per-pixel form of the effect: the output pixel (x, y) shows the
// picture's point (x, y, 1) * inverse, four taps weighted by their share
// and alpha, in doubles.
Pixel plainAt(const IDataVideo& frame, const std::optional<Matrix3x3>& inverse, double opacity, int x, int y) {
    const int width = static_cast<int>(frame.GetFrameInfo().width);
    const int height = static_cast<int>(frame.GetFrameInfo().height);
    if (!inverse)
        return CLEAR;
    const Matrix3x3& m = *inverse;
    const double u = (x + 0.5) / width;
    const double v = (y + 0.5) / height;
    const double w = u * m.m13 + v * m.m23 + m.m33;
    if (w <= 0)
        return CLEAR;
    const double sx = (u * m.m11 + v * m.m21 + m.m31) / w * width - 0.5;
    const double sy = (u * m.m12 + v * m.m22 + m.m32) / w * height - 0.5;
    if (!(sx > -1.0 && sx < width && sy > -1.0 && sy < height))
        return CLEAR;
    const int x0 = static_cast<int>(std::floor(sx));
    const int y0 = static_cast<int>(std::floor(sy));
    double sum[4] = {0, 0, 0, 0};
    for (int tap = 0; tap < 4; ++tap) {
        const int px = x0 + (tap & 1);
        const int py = y0 + (tap >> 1);
        const double weight = ((tap & 1) ? sx - x0 : 1 - (sx - x0)) * ((tap >> 1) ? sy - y0 : 1 - (sy - y0));
        if (px < 0 || py < 0 || px >= width || py >= height)
            continue;
        const Pixel in = PixelAt(frame, px, py);
        sum[0] += in.b * weight * in.a;
        sum[1] += in.g * weight * in.a;
        sum[2] += in.r * weight * in.a;
        sum[3] += weight * in.a;
    }
    if (sum[3] <= 0)
        return CLEAR;
    auto channel = [](double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
    return {channel(sum[0] / sum[3]), channel(sum[1] / sum[3]), channel(sum[2] / sum[3]), channel(sum[3] * opacity)};
}

Matrix3x3 turned(double degrees, double scale, double dx, double dy) {
    const double a = degrees * M_PI / 180;
    Matrix3x3 m;
    m.m11 = scale * std::cos(a);
    m.m12 = scale * std::sin(a);
    m.m21 = -scale * std::sin(a);
    m.m22 = scale * std::cos(a);
    m.m31 = dx;
    m.m32 = dy;
    return m;
}

// The effect's pixels against the plain form's on a `width` x `height`
// picture, for each case.
void expectPlainForm(int width, int height) {
    auto paint = [height](int x, int y) {
        const auto alpha = static_cast<std::uint8_t>(x < 3 ? 0 : y > height - 5 ? (40 + 5 * x) % 256 : 255);
        return Pixel{static_cast<std::uint8_t>(7 * x), static_cast<std::uint8_t>(11 * y),
                     static_cast<std::uint8_t>((x * y) % 256), alpha};
    };
    Matrix3x3 perspective = turned(10, 0.8, 0.1, 0.05);
    perspective.m13 = 0.3;
    perspective.m23 = -0.2;
    const struct {
        const char* name;
        Matrix3x3 matrix;
        double opacity;
    } cases[] = {
        {"moved by parts of a pixel", translated(0.013, -0.021), 1.0},
        {"shrunk into a corner", [] {
             Matrix3x3 m = scaled(0.37, 0.41);
             m.m31 = 0.6;
             m.m32 = 0.55;
             return m;
         }(), 1.0},
        {"grown past the frame", scaled(1.7, 2.3), 0.6},
        {"turned", turned(30, 0.9, 0.2, -0.1), 1.0},
        {"turned upside down", turned(180, 1, 1, 1), 0.3},
        {"in perspective", perspective, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(width, height, paint);
        const boost::intrusive_ptr<IDataVideo> original = MakeFrame(width, height, paint);
        transform(fixed(c.matrix, c.opacity))->Process(frame);
        const std::optional<Matrix3x3> inverse = Korvel::FF::InverseOf(c.matrix);
        int shown = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel got = PixelAt(*frame, x, y);
                const Pixel want = plainAt(*original, inverse, c.opacity, x, y);
                shown += want.a > 0;
                ASSERT_LE(std::abs(got.a - want.a), 1) << "at " << x << "," << y;
                // Colours as they compose: a nearly transparent pixel's
                // colour hardly shows.
                for (const auto channel : {&Pixel::b, &Pixel::g, &Pixel::r})
                    ASSERT_LE(std::abs(got.*channel * got.a - want.*channel * want.a), 2 * 255)
                        << "at " << x << "," << y << ": " << got << " against " << want;
            }
        EXPECT_GT(shown, 20) << "the case shows part of the picture";
    }
}

// Each output pixel is the plain form's within a level or two once
// composed, on pictures of odd size with soft and hard alpha edges, for
// moves by parts of a pixel, scales, turns and a perspective; the picture of
// many rows is drawn in slices.
TEST(TransformTest, PixelsAreThoseOfThePlainPerPixelForm) {
    for (const auto& [width, height] : {std::pair{37, 23}, std::pair{301, 263}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        expectPlainForm(width, height);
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
