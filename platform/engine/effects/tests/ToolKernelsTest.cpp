#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectFixVertVideo.h>
#include <engine/effects/SettingsEffectMagicEnhance.h>
#include <engine/effects/SettingsEffectMask.h>
#include <engine/effects/SettingsEffectOpacity.h>
#include <engine/effects/SettingsEffectSubFrame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

using EffectTest::CLEAR;
using EffectTest::MakeFrame;
using EffectTest::Pixel;
using EffectTest::PixelsOf;
namespace P = Korvel::Proc;

constexpr int W = 64;
constexpr int H = 48;
constexpr Pixel BLACK{0, 0, 0, 255};

using Paint = std::function<Pixel(int x, int y)>;
using Pixels = std::vector<Pixel>;

// Blue rising across, green rising down, red in 8-pixel checks.
Pixel pattern(int x, int y) {
    return {std::uint8_t(x * 4), std::uint8_t(y * 5), std::uint8_t((x / 8 + y / 8) % 2 ? 230 : 30), 255};
}

Pixel grey(int level) { return {std::uint8_t(level), std::uint8_t(level), std::uint8_t(level), 255}; }

const Pixel& at(const Pixels& pixels, int x, int y) { return pixels[static_cast<std::size_t>(y) * W + x]; }

// The pixels of `paint` after the engine's effect for `settings`, on a
// frame of W x H unless told.
Pixels run(const P::Settings& settings, const Paint& paint = pattern, int width = W, int height = H) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                              P::ImplNames::OGL);
    EXPECT_TRUE(effect) << settings.GetClassId();
    if (!effect)
        return {};
    effect->SetSettings(settings);
    auto frame = MakeFrame(width, height, paint);
    effect->Process(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, width);
    EXPECT_EQ(frame->GetFrameInfo().height, height);
    return PixelsOf(frame);
}

Pixels painted(const Paint& paint = pattern) { return PixelsOf(MakeFrame(W, H, paint)); }

int distance(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r), std::abs(a.a - b.a)});
}

// Sum of squared colour differences between neighbours inside [x0, x1) x [y0, y1).
double contrast(const Pixels& pixels, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y + 1 < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x)
            for (const Pixel& q : {at(pixels, x + 1, y), at(pixels, x, y + 1)}) {
                const Pixel& p = at(pixels, x, y);
                sum += (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
            }
    return sum;
}

// The HSV hue of a pixel in degrees, 0 to 360.
double hueOf(const Pixel& p) {
    const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
    if (high == low)
        return 0;
    const double range = high - low;
    if (high == p.r)
        return std::fmod(60 * ((p.g - p.b) / range) + 360, 360);
    if (high == p.g)
        return 60 * ((p.b - p.r) / range + 2);
    return 60 * ((p.r - p.g) / range + 4);
}

P::SettingsEffectSubFrame subFrame(P::SettingsEffectSubFrame::Rect source, P::SettingsEffectSubFrame::Rect target) {
    P::SettingsEffectSubFrame settings;
    settings.source = source;
    settings.target = target;
    return settings;
}

TEST(ToolKernelsTest, SubFrameDrawsTheSourcePartIntoTheTargetPartOnly) {
    const Pixels in = painted();
    // Whole into whole (a cutaway) keeps the picture.
    EXPECT_EQ(run(P::SettingsEffectSubFrame()), in);
    // The left half where it is; the rest clear.
    const Pixels half = run(subFrame({0, 0, 0.5, 1}, {0, 0, 0.5, 1}));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(at(half, x, y), x < W / 2 ? at(in, x, y) : CLEAR) << x << "," << y;
    // The right half moved to the left; the bottom half stretched over the whole.
    const Pixels moved = run(subFrame({0.5, 0, 1, 1}, {0, 0, 0.5, 1}));
    const Pixels stretched = run(subFrame({0, 0.5, 1, 1}, {0, 0, 1, 1}));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(at(moved, x, y), x < W / 2 ? at(in, x + W / 2, y) : CLEAR) << x << "," << y;
            ASSERT_EQ(at(stretched, x, y), at(in, x, H / 2 + y / 2)) << x << "," << y;
        }
    // An empty or reversed target shows nothing.
    for (const Pixels& none :
         {run(subFrame({0, 0, 1, 1}, {0.5, 0, 0.5, 1})), run(subFrame({0, 0, 1, 1}, {1, 1, 0, 0}))})
        EXPECT_EQ(none, Pixels(in.size(), CLEAR));
}

TEST(ToolKernelsTest, OpacityScalesAlphaOnlyAndClampsItsValue) {
    const struct {
        double opacity;
        int alpha;
    } cases[] = {{1.0, 255}, {0.5, 128}, {0.0, 0},
                 {2.0, 255}, {-1.0, 0},  {std::numeric_limits<double>::quiet_NaN(), 0}};
    const Pixels in = painted();
    for (const auto& c : cases) {
        P::SettingsEffectOpacity settings;
        settings.opacity = c.opacity;
        const Pixels out = run(settings);
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_EQ(out[i].a, c.alpha) << c.opacity;
            ASSERT_EQ(out[i].r, in[i].r);
            ASSERT_EQ(out[i].g, in[i].g);
            ASSERT_EQ(out[i].b, in[i].b);
        }
    }
}

TEST(ToolKernelsTest, ColourCorrectionLeftAtItsDefaultsKeepsThePicture) {
    const Pixels in = painted();
    const Pixels out = run(P::SettingsEffectMagicEnhance());
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_LE(distance(in[i], out[i]), 1) << i;
}

// Each manual control on a flat colour: what it does to the channels.
TEST(ToolKernelsTest, ManualColourCorrectionMovesTheChannelsItNames) {
    const Pixel olive{60, 140, 160, 255};
    const struct {
        const char* name;
        std::function<void(P::SettingsEffectMagicEnhance&)> set;
        std::function<bool(const Pixel&)> holds;
    } cases[] = {
        {"brighter", [](auto& s) { s.SetBrightness(50); },
         [&](const Pixel& p) { return p.r > olive.r + 20 && p.g > olive.g + 20 && p.b > olive.b + 20; }},
        {"darker", [](auto& s) { s.SetBrightness(-50); },
         [&](const Pixel& p) { return p.r < olive.r - 20 && p.g < olive.g - 20 && p.b < olive.b - 20; }},
        {"more contrast", [](auto& s) { s.SetContrast(60); },
         [&](const Pixel& p) { return p.b < olive.b - 10 && p.r > olive.r + 10; }},
        {"flat", [](auto& s) { s.SetContrast(-100); },
         [](const Pixel& p) { return std::abs(p.r - 128) <= 1 && std::abs(p.b - 128) <= 1; }},
        {"grey", [](auto& s) { s.SetSaturation(0); },
         [](const Pixel& p) { return std::abs(p.r - p.g) <= 1 && std::abs(p.g - p.b) <= 1; }},
        {"vivid", [](auto& s) { s.SetSaturation(2); },
         [&](const Pixel& p) { return p.r - p.b > olive.r - olive.b + 30; }},
        {"gamma up", [](auto& s) { s.SetGamma(2); }, [&](const Pixel& p) { return p.b > olive.b + 20; }},
        {"warm", [](auto& s) { s.SetTemperature(100); },
         [&](const Pixel& p) { return p.r > olive.r + 10 && p.b < olive.b - 10; }},
        {"magenta tint", [](auto& s) { s.SetTint(100); }, [&](const Pixel& p) { return p.g < olive.g - 10; }},
        // The olive's hue is 48 degrees.
        {"hue turned a third on", [](auto& s) { s.hue = 120; },
         [](const Pixel& p) { return std::abs(hueOf(p) - 168) < 25; }},
        {"hue turned a third back", [](auto& s) { s.hue = 240; },
         [](const Pixel& p) { return std::abs(hueOf(p) - 288) < 25; }},
        {"shadows lifted", [](auto& s) { s.shadows = 100; }, [&](const Pixel& p) { return p.b > olive.b + 10; }},
        {"highlights lowered", [](auto& s) { s.highlights = -100; },
         [&](const Pixel& p) { return p.r < olive.r - 10; }},
    };
    for (const auto& c : cases) {
        P::SettingsEffectMagicEnhance settings;
        c.set(settings);
        const Pixel p = run(settings, [&](int, int) { return olive; })[0];
        EXPECT_TRUE(c.holds(p)) << c.name << ": " << p;
        EXPECT_EQ(p.a, 255) << c.name;
    }
}

TEST(ToolKernelsTest, AutomaticCorrectionBalancesStretchesAndSaturates) {
    // A bluish, dull picture: grey steps with a blue cast, 100 to 140.
    const Paint dull = [](int x, int) {
        const int level = 100 + x * 40 / (W - 1);
        return Pixel{std::uint8_t(level + 30), std::uint8_t(level), std::uint8_t(level - 10), 255};
    };
    P::SettingsEffectMagicEnhance balance;
    balance.autoWhiteBalance = 1;
    const Pixel mid = at(run(balance, dull), W / 2, 0);
    EXPECT_LE(std::max({mid.r, mid.g, mid.b}) - std::min({mid.r, mid.g, mid.b}), 6) << mid;

    P::SettingsEffectMagicEnhance strong, gentle;
    strong.autoContrast = 2;
    gentle.autoContrast = 1;
    const Pixels stretched = run(strong, [](int x, int) { return grey(100 + x * 40 / (W - 1)); });
    const Pixels softer = run(gentle, [](int x, int) { return grey(100 + x * 40 / (W - 1)); });
    EXPECT_LE(at(stretched, 0, 0).g, 5);
    EXPECT_GE(at(stretched, W - 1, 0).g, 250);
    EXPECT_LT(at(softer, 0, 0).g, 100);
    EXPECT_GT(at(softer, 0, 0).g, at(stretched, 0, 0).g);

    P::SettingsEffectMagicEnhance vivid;
    vivid.autoSaturation = 2;
    const Pixel olive{60, 140, 160, 255};
    const Pixel p = run(vivid, [&](int, int) { return olive; })[0];
    EXPECT_GT(p.r - p.b, olive.r - olive.b);
}

TEST(ToolKernelsTest, AutomaticCorrectionsWeighEveryRowOfAFrameTallEnoughToSplit) {
    // Grey above and a warm cast below, which together average to grey
    // with blue low and red high: the gains come from both halves.
    constexpr int width = 96, height = 720;
    const Paint halves = [](int, int y) {
        return y < height / 2 ? grey(100) : Pixel{50, 100, 150, 255};
    };
    P::SettingsEffectMagicEnhance balance;
    balance.autoWhiteBalance = 1;
    const Pixels balanced = run(balance, halves, width, height);
    for (int y = 0; y < height; ++y)
        for (int x : {0, width - 1}) {
            const Pixel& p = balanced[static_cast<std::size_t>(y) * width + x];
            ASSERT_LE(distance(p, y < height / 2 ? Pixel{133, 100, 80, 255} : Pixel{67, 100, 120, 255}), 2)
                << x << "," << y << ": " << p;
        }

    // Dark rows above and light ones below: the levels stretch from the
    // darkest to the lightest whichever part of the frame holds them.
    P::SettingsEffectMagicEnhance strong;
    strong.autoContrast = 2;
    const Pixels stretched =
        run(strong, [](int, int y) { return grey(y < height / 2 ? 100 : 140); }, width, height);
    EXPECT_LE(stretched[static_cast<std::size_t>(10) * width].g, 5);
    EXPECT_GE(stretched[static_cast<std::size_t>(height - 10) * width].g, 250);
}

// A 16-pixel-wide picture of red and yellow halves in the middle of a wide
// frame, with bars of `bar` at its sides.
Paint tallPicture(Pixel bar) {
    return [bar](int x, int y) {
        if (x < 24 || x >= 40)
            return bar;
        return y < H / 2 ? Pixel{0, 0, 200, 255} : Pixel{0, 200, 200, 255};
    };
}

TEST(ToolKernelsTest, VerticalVideoFixFillsTheBarsWithTheDimmedPicture) {
    for (const Pixel bar : {Pixel{0, 0, 0, 255}, CLEAR}) {
        const Pixels in = painted(tallPicture(bar));
        const Pixels out = run(P::SettingsEffectFixVertVideo(), tallPicture(bar));
        for (int y = 0; y < H; ++y)
            for (int x = 24; x < 40; ++x)
                ASSERT_EQ(at(out, x, y), at(in, x, y)) << "the picture itself is kept";
        for (int x : {0, 10, 23, 40, 63}) {
            const Pixel top = at(out, x, 2), bottom = at(out, x, H - 3);
            EXPECT_EQ(top.a, 255);
            // Red above, yellow below, dimmer than the picture.
            EXPECT_GT(top.r, 60) << x;
            EXPECT_LT(top.r, 200) << x;
            EXPECT_LT(top.g, 40) << x;
            EXPECT_GT(bottom.g, 60) << x;
            EXPECT_LT(bottom.g, 200) << x;
        }
    }
    // A picture filling the frame, or no picture at all, is left alone.
    EXPECT_EQ(run(P::SettingsEffectFixVertVideo()), painted());
    const Paint black = [](int, int) { return grey(0); };
    EXPECT_EQ(run(P::SettingsEffectFixVertVideo(), black), painted(black));
}

// A region over the frame fractions [left, left + width) x [top, top + height).
P::SettingsEffectMask::FrameMask region(double left, double top, double width, double height, int method = 0,
                                        int shape = 0) {
    P::SettingsEffectMask::FrameMask frame;
    frame.shape = shape;
    frame.method = method;
    frame.transform.m11 = width;
    frame.transform.m22 = height;
    frame.transform.m31 = left;
    frame.transform.m32 = top;
    return frame;
}

TEST(ToolKernelsTest, ConcealMattesBlursOrPixelatesInsideItsRegionsOnly) {
    const Pixels in = painted();
    P::SettingsEffectMask matte;
    matte.frames = {region(0, 0, 0.5, 1, 0)};
    const Pixels matted = run(matte);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(at(matted, x, y), x < W / 2 ? BLACK : at(in, x, y)) << x << "," << y;

    matte.frames[0].opacity = 0.5;
    const Pixel half = at(run(matte), 4, 4);
    EXPECT_NEAR(half.r, at(in, 4, 4).r / 2.0, 1);

    P::SettingsEffectMask pixelate;
    pixelate.pixelSize = 0.25;  // blocks of 6 pixels
    pixelate.frames = {region(0, 0, 0.5, 1, 2)};
    const Pixels blocks = run(pixelate);
    EXPECT_EQ(at(blocks, 0, 0), at(blocks, 5, 5));
    EXPECT_NE(at(blocks, 5, 5), at(blocks, 6, 6));
    EXPECT_EQ(at(blocks, W - 1, H - 1), at(in, W - 1, H - 1));

    P::SettingsEffectMask blur;
    blur.frames = {region(0, 0, 0.5, 1, 1)};
    const Pixels blurred = run(blur);
    EXPECT_LT(contrast(blurred, 0, 0, W / 2 - 4, H), contrast(in, 0, 0, W / 2 - 4, H) * 0.8);
    EXPECT_EQ(contrast(blurred, W / 2, 0, W, H), contrast(in, W / 2, 0, W, H));
}

TEST(ToolKernelsTest, ConcealEllipseOutlineAndNoRegions) {
    const Pixels in = painted();
    P::SettingsEffectMask ellipse;
    ellipse.frames = {region(0.25, 0.25, 0.5, 0.5, 0, 1)};
    const Pixels out = run(ellipse);
    EXPECT_EQ(at(out, W / 2, H / 2), BLACK);
    EXPECT_EQ(at(out, W / 4, H / 4), at(in, W / 4, H / 4)) << "the corner of the ellipse's box is outside";

    P::SettingsEffectMask outlined;
    outlined.frames = {region(0.25, 0.25, 0.5, 0.5, 0)};
    outlined.frames[0].outline = true;
    outlined.frames[0].opacity = 0;
    const Pixels lined = run(outlined);
    EXPECT_EQ(at(lined, W / 4, H / 2), (Pixel{255, 255, 255, 255})) << "the region's left border";
    EXPECT_EQ(at(lined, W / 2, H / 2), at(in, W / 2, H / 2));

    EXPECT_EQ(run(P::SettingsEffectMask()), in);
}

TEST(ToolKernelsTest, HighlightTreatsWhatLiesOutsideItsRegions) {
    const Pixels in = painted();
    P::SettingsEffectMask highlight;
    highlight.mode = P::SettingsEffectMask::MODE_HIGHLIGHT;
    highlight.frames = {region(0.25, 0.25, 0.5, 0.5)};
    highlight.opacity = 1;
    const Pixels dark = run(highlight);
    EXPECT_EQ(at(dark, 2, 2), BLACK);
    EXPECT_EQ(at(dark, W / 2, H / 2), at(in, W / 2, H / 2));

    highlight.opacity = 0.5;
    EXPECT_NEAR(at(run(highlight), 2, 2).r, at(in, 2, 2).r / 2.0, 1);

    highlight.method = 1;
    highlight.opacity = 1;
    const Pixels blurred = run(highlight);
    EXPECT_LT(contrast(blurred, 0, 0, W, 10), contrast(in, 0, 0, W, 10) * 0.8);
    EXPECT_EQ(at(blurred, W / 2, H / 2), at(in, W / 2, H / 2));
}

// A frame tall enough that the mask's rows and box sums are split among
// threads: every block, blur and region edge in each part of it is the
// source's own mean or pixel.
class TallMaskTest : public testing::Test {
protected:
    static constexpr int TW = 96;
    static constexpr int TH = 720;

    // Values that differ from pixel to pixel and row to row.
    static Pixel noise(int x, int y) {
        return {std::uint8_t((x * 37 + y * 91) % 251), std::uint8_t((x * x + y * 7) % 241),
                std::uint8_t((x * 13 + y * y) % 239), 255};
    }

    // The source's mean of [x0, x1) x [y0, y1), clipped to the frame.
    static Pixel meanOf(int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, TW), y1 = std::min(y1, TH);
        double sums[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = noise(x, y);
                sums[0] += p.b, sums[1] += p.g, sums[2] += p.r;
            }
        const double count = double(x1 - x0) * (y1 - y0);
        return {std::uint8_t(std::lround(sums[0] / count)), std::uint8_t(std::lround(sums[1] / count)),
                std::uint8_t(std::lround(sums[2] / count)), 255};
    }

    static const Pixel& tallAt(const Pixels& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * TW + x];
    }
    Pixels masked(const P::SettingsEffectMask& mask) const { return run(mask, noise, TW, TH); }
};

TEST_F(TallMaskTest, EveryPixelatedBlockIsItsSourceBlocksMean) {
    P::SettingsEffectMask pixelate;
    pixelate.pixelSize = 0.25;  // blocks of 12 pixels
    pixelate.frames = {region(0, 0, 1, 1, 2)};
    const Pixels out = masked(pixelate);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x)
            ASSERT_LE(distance(tallAt(out, x, y), meanOf(x / 12 * 12, y / 12 * 12, x / 12 * 12 + 12, y / 12 * 12 + 12)),
                      1)
                << x << "," << y;
}

TEST_F(TallMaskTest, ABlurredLowerHalfTakesEachPixelsBoxMeanAndLeavesTheUpperHalf) {
    P::SettingsEffectMask blur;
    blur.frames = {region(0, 0.5, 1, 0.5, 1)};
    const Pixels out = masked(blur);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            if (y < TH / 2) {
                ASSERT_EQ(tallAt(out, x, y), noise(x, y)) << x << "," << y;
            } else {  // a blur's radius is 2 pixels on a frame 96 wide
                ASSERT_LE(distance(tallAt(out, x, y), meanOf(x - 2, y - 2, x + 3, y + 3)), 1) << x << "," << y;
            }
        }
}

TEST_F(TallMaskTest, ATurnedRegionIsMattedToItsTips) {
    // The unit square turned into a diamond with its tips at a tenth of the
    // frame from each edge's middle.
    P::SettingsEffectMask matte;
    P::SettingsEffectMask::FrameMask diamond = region(0.5, 0.1, 0.4, 0.4);
    diamond.transform.m12 = 0.4;
    diamond.transform.m21 = -0.4;
    matte.frames = {diamond};
    const Pixels out = masked(matte);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            const double from = std::abs((x + 0.5) / TW - 0.5) + std::abs((y + 0.5) / TH - 0.5);
            if (from < 0.38) {
                ASSERT_EQ(tallAt(out, x, y), BLACK) << x << "," << y;
            } else if (from > 0.42) {
                ASSERT_EQ(tallAt(out, x, y), noise(x, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(tallAt(out, TW / 2, TH / 10 + 4), BLACK) << "the top tip";
    EXPECT_EQ(tallAt(out, TW / 2, TH - TH / 10 - 9), BLACK) << "the bottom tip";
}

}  // namespace
