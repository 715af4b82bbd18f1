// The fast kernels against plain, pixel-by-pixel versions of what they
// compute, on small pictures: exact where the fast form only reorders the
// same integer sums, within a stated tolerance where it blurs a smaller
// picture.
#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/FilterGraph.h>
#include <engine/effects/PixelMath.h>
#include <engine/effects/SettingsEffectColorBrush.h>
#include <engine/effects/SettingsEffectErosion.h>
#include <engine/effects/SettingsEffectFindEdges.h>
#include <engine/effects/SettingsEffectFishEye.h>
#include <engine/effects/SettingsEffectOilPaint.h>
#include <engine/effects/SettingsEffectSharpen.h>
#include <engine/effects/SettingsEffectTiltShiftRMK.h>
#include <engine/effects/VideoFrames.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using EffectTest::MakeFrame;
using EffectTest::Pixel;
using EffectTest::PixelsOf;
namespace P = Korvel::Proc;
namespace Px = Korvel::FF::Pixels;

// A picture with its size.
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    const Pixel& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    }
};

// Rough gradients with noise and hard-edged checks, alpha varying, so that
// every kernel meets flat areas, edges and ties.
Pixel busy(int x, int y) {
    const std::uint32_t noise = Px::Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7);
    return {std::uint8_t(x * 5 + (noise & 31)), std::uint8_t(y * 4 + (noise >> 8 & 15)),
            std::uint8_t((x / 6 + y / 6) % 2 ? 220 : 30), std::uint8_t(200 + (noise >> 16 & 55))};
}

Picture source(int width, int height) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(busy(x, y));
    return picture;
}

std::uint8_t channel(const Pixel& p, int c) { return c == 0 ? p.b : c == 1 ? p.g : c == 2 ? p.r : p.a; }
std::uint8_t& channel(Pixel& p, int c) { return c == 0 ? p.b : c == 1 ? p.g : c == 2 ? p.r : p.a; }
int luma(const Pixel& p) { return (p.b * 29 + p.g * 150 + p.r * 77) >> 8; }

// Each pixel: the mean colour (rounded down) of the most common of 16
// brightness bands among the picture's pixels within r each way.
Picture oilPaint(const Picture& in, const P::SettingsEffectOilPaint& settings) {
    const int r = static_cast<int>(std::lround(std::clamp(settings.radius * in.height / 1080.0, 1.0, 16.0)));
    Picture out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            long count[16] = {}, sums[16][3] = {};
            for (int v = std::max(0, y - r); v <= std::min(in.height - 1, y + r); ++v)
                for (int u = std::max(0, x - r); u <= std::min(in.width - 1, x + r); ++u) {
                    const Pixel& p = in.at(u, v);
                    const int band = luma(p) * 16 / 256;
                    ++count[band];
                    for (int c = 0; c < 3; ++c)
                        sums[band][c] += channel(p, c);
                }
            const int best = static_cast<int>(std::max_element(count, count + 16) - count);
            Pixel& target = out.pixels[static_cast<std::size_t>(y) * in.width + x];
            for (int c = 0; c < 3; ++c)
                channel(target, c) = static_cast<std::uint8_t>(sums[best][c] / count[best]);
        }
    return out;
}

// Each pixel: the mean (rounded down) of the pixels along its stroke, the
// stroke's jitter shared by its line.
Picture colorBrush(const Picture& in, const P::SettingsEffectColorBrush& settings) {
    const int length = std::clamp(settings.size, 1, 32);
    const double angle = settings.angle * Px::PI / 180;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double rough = std::clamp(settings.rough, 0, 100) / 100.0;
    Picture out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const int line = Px::Floor((y * dx - x * dy) / 2);
            const double jitter = (Px::Unit(static_cast<std::uint32_t>(line)) - 0.5) * length * rough;
            int sums[3] = {};
            for (int i = 0; i < length; ++i) {
                const double along = i - length / 2.0 + jitter;
                const Pixel& p = in.at(x + Px::Floor(dx * along), y + Px::Floor(dy * along));
                for (int c = 0; c < 3; ++c)
                    sums[c] += channel(p, c);
            }
            Pixel& target = out.pixels[static_cast<std::size_t>(y) * in.width + x];
            for (int c = 0; c < 3; ++c)
                channel(target, c) = static_cast<std::uint8_t>(sums[c] / length);
            if (settings.pType == 1)
                target.b = target.g = target.r = static_cast<std::uint8_t>(std::min(255, luma(target) + 40));
        }
    return out;
}

// Passes of a 3 x 3 minimum (or maximum) over the colours, the edge pixels
// repeated beyond the picture.
Picture erosion(const Picture& in, const P::SettingsEffectErosion& settings) {
    const int passes = static_cast<int>(std::lround(std::clamp(settings.radius * in.height, 0.0, 64.0)));
    const bool dilate = settings.type == P::SettingsEffectErosion::DILATION;
    Picture picture = in;
    for (int pass = 0; pass < passes; ++pass) {
        Picture next = picture;
        for (int y = 0; y < in.height; ++y)
            for (int x = 0; x < in.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    int value = channel(picture.at(x, y), c);
                    for (int v = -1; v <= 1; ++v)
                        for (int u = -1; u <= 1; ++u) {
                            const int other = channel(picture.at(x + u, y + v), c);
                            value = dilate ? std::max(value, other) : std::min(value, other);
                        }
                    channel(next.pixels[static_cast<std::size_t>(y) * in.width + x], c) = static_cast<std::uint8_t>(value);
                }
        picture = next;
    }
    return picture;
}

// Each colour plus the pixel's brightness less its 5 x 5 blur (weights
// 1 4 6 4 1 each way, edge pixels repeated), times three times the level,
// the sharpened brightness held to -19..278.
Picture sharpen(const Picture& in, const P::SettingsEffectSharpen& settings) {
    const int amount = static_cast<int>(std::clamp(settings.level, 0.0, 1.0) * 3 * 65536);
    auto light = [&](int x, int y) {
        const Pixel& p = in.at(x, y);
        return (p.b * 29 + p.g * 150 + p.r * 77 + 128) >> 8;
    };
    const int weights[5] = {1, 4, 6, 4, 1};
    Picture out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int blur = 0;
            for (int v = 0; v < 5; ++v)
                for (int u = 0; u < 5; ++u)
                    blur += weights[u] * weights[v] * light(x + u - 2, y + v - 2);
            const int change = std::clamp(light(x, y) + (((light(x, y) - ((blur + 128) >> 8)) * amount) >> 16), -19, 278) - light(x, y);
            Pixel& target = out.pixels[static_cast<std::size_t>(y) * in.width + x];
            for (int c = 0; c < 3; ++c)
                channel(target, c) = static_cast<std::uint8_t>(std::clamp(channel(target, c) + change, 0, 255));
        }
    return out;
}

// Each pixel read bilinearly half a pixel right of and below r * (1 + k1 *
// r^2 + k2 * r^4) out from the centre, r in half diagonals; clear where that
// is off the picture.
Picture fishEye(const Picture& in, const P::SettingsEffectFishEye& settings) {
    const double k1 = std::clamp(settings.deviation * 5, -1.0, 1.0), k2 = k1 / 2;
    const double centreX = in.width / 2, centreY = in.height / 2;
    const double halfDiagonal2 = (in.width * in.width + in.height * in.height) / 4.0;
    Picture out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const double r2 = ((x - centreX) * (x - centreX) + (y - centreY) * (y - centreY)) / halfDiagonal2;
            const double scale = 1 + k1 * r2 + k2 * r2 * r2;
            const double sx = centreX + (x - centreX) * scale + 0.5, sy = centreY + (y - centreY) * scale + 0.5;
            Pixel& target = out.pixels[static_cast<std::size_t>(y) * in.width + x];
            if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) {
                target = {0, 0, 0, 0};
                continue;
            }
            const int left = static_cast<int>(sx), top = static_cast<int>(sy);
            const double right = sx - left, down = sy - top;
            for (int c = 0; c < 4; ++c) {
                const double upper = channel(in.at(left, top), c) * (1 - right) + channel(in.at(left + 1, top), c) * right;
                const double lower = channel(in.at(left, top + 1), c) * (1 - right) + channel(in.at(left + 1, top + 1), c) * right;
                channel(target, c) = Px::Byte(upper * (1 - down) + lower * down);
            }
        }
    return out;
}

// The picture mixed towards a full-size box blur by the distance beyond the
// two lines, then its saturation scaled, in floating point.
Picture tiltShift(const Picture& in, const P::SettingsEffectTiltShiftRMK& settings) {
    const int radius = std::clamp(static_cast<int>(std::lround(std::clamp(settings.blur, 0.0, 1.0) * in.height / 2)), 0, 200);
    auto distance = [](double a, double b, double c, double x, double y) {
        const double norm = std::hypot(a, b);
        return norm > 0 ? (a * x + b * y + c) / norm : c;
    };
    const double side = 2 * radius + 1;
    Picture out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const double fx = (x + 0.5) / in.width, fy = (y + 0.5) / in.height;
            const double upper = distance(settings.upperA, settings.upperB, settings.upperC, fx, fy);
            const double lower = distance(settings.lowerA, settings.lowerB, settings.lowerC, fx, fy);
            const double amount = (upper < 0) != (lower < 0) ? 0 : std::min(std::min(std::abs(upper), std::abs(lower)) / 0.15, 1.0);
            double colour[3];
            for (int c = 0; c < 3; ++c) {
                double blurred = 0;
                for (int v = y - radius; v <= y + radius; ++v)
                    for (int u = x - radius; u <= x + radius; ++u)
                        blurred += channel(in.at(u, v), c);
                blurred /= side * side;
                colour[c] = channel(in.at(x, y), c) + (blurred - channel(in.at(x, y), c)) * amount;
            }
            const double grey = colour[0] * 0.114 + colour[1] * 0.587 + colour[2] * 0.299;
            Pixel& target = out.pixels[static_cast<std::size_t>(y) * in.width + x];
            for (int c = 0; c < 3; ++c)
                channel(target, c) = Px::Byte(grey + (colour[c] - grey) * std::clamp(settings.saturation, 0.0, 4.0));
        }
    return out;
}

// Canny edges of each colour: a 5 x 5 Gaussian (sigma 1.4, in 159ths,
// rounded down) leaving the two outer rows and columns, the Sobel gradient
// |gx| + |gy| (none on the outer pixels) with its angle in four steps, only
// the greatest along the angle kept, then kept where above the high
// threshold or above the low one beside one above the high one. Each colour
// becomes the mean of its edge (at most 255) and itself, inverted for dark
// on light, mixed with the picture by the blend; alpha stays.
Picture findEdges(const Picture& in, const P::SettingsEffectFindEdges& settings) {
    const int w = in.width, h = in.height;
    const double highShare = std::clamp(0.5 - 0.45 * std::clamp(settings.sensibility, 0.0, 1.0), 0.01, 1.0);
    const long high = std::lround(highShare * 255), low = std::lround(highShare / 2 * 255);
    const double blend = std::clamp(settings.blend, 0.0, 1.0);
    const int gauss[5][5] = {{2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};
    auto inside = [&](int x, int y, int margin) { return x >= margin && y >= margin && x < w - margin && y < h - margin; };
    Picture out = in;
    for (int c = 0; c < 3; ++c) {
        std::vector<int> blur(static_cast<std::size_t>(w) * h), strength(blur.size()), angle(blur.size()), thin(blur.size());
        auto at = [&](std::vector<int>& plane, int x, int y) -> int& { return plane[static_cast<std::size_t>(y) * w + x]; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int v = 0; v < 5; ++v)
                    for (int u = 0; u < 5; ++u)
                        sum += gauss[v][u] * channel(in.at(x + u - 2, y + v - 2), c);
                at(blur, x, y) = inside(x, y, 2) ? sum / 159 : channel(in.at(x, y), c);
            }
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                auto b = [&](int u, int v) { return at(blur, x + u, y + v); };
                const int gx = b(1, -1) + 2 * b(1, 0) + b(1, 1) - b(-1, -1) - 2 * b(-1, 0) - b(-1, 1);
                const int gy = b(-1, 1) + 2 * b(0, 1) + b(1, 1) - b(-1, -1) - 2 * b(0, -1) - b(1, -1);
                at(strength, x, y) = std::abs(gx) + std::abs(gy);
                double degrees = std::atan2(gy, gx) * 180 / Px::PI;
                if (degrees < 0)
                    degrees += 180;
                at(angle, x, y) = degrees < 22.5 || degrees >= 157.5 ? 0 : degrees < 67.5 ? 45 : degrees < 112.5 ? 90 : 135;
            }
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                const int a = at(angle, x, y);
                const int dx = a == 90 ? 0 : a == 135 ? -1 : 1, dy = a == 0 ? 0 : 1;
                const int s = at(strength, x, y);
                at(thin, x, y) = s > at(strength, x - dx, y - dy) && s > at(strength, x + dx, y + dy) ? s : 0;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int s = at(thin, x, y);
                bool strongNear = false;
                for (int v = -1; v <= 1; ++v)
                    for (int u = -1; u <= 1; ++u)
                        strongNear = strongNear || (inside(x + u, y + v, 0) && at(thin, x + u, y + v) > high);
                const int edge = s > low && strongNear ? std::min(s, 255) : 0;
                const int picture = channel(in.at(x, y), c);
                int mixed = (edge + picture) / 2;
                if (settings.type == P::SettingsEffectFindEdges::DARK_ON_LIGHT)
                    mixed = 255 - mixed;
                channel(out.pixels[static_cast<std::size_t>(y) * w + x], c) = Px::Byte(picture + (mixed - picture) * blend);
            }
    }
    return out;
}

struct Case {
    std::string name;
    int width, height;
    std::function<std::unique_ptr<P::Settings>()> settings;
    std::function<Picture(const Picture&, const P::Settings&)> reference;
    // The most a colour may differ anywhere, and on average.
    int most;
    double mean;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

template <class S>
Case make(std::string name, int width, int height, std::function<void(S&)> fill, Picture (*reference)(const Picture&, const S&),
          int most = 0, double mean = 0) {
    return {std::move(name), width, height,
            [fill] {
                auto settings = std::make_unique<S>();
                fill(*settings);
                return std::unique_ptr<P::Settings>(std::move(settings));
            },
            [reference](const Picture& in, const P::Settings& settings) { return reference(in, static_cast<const S&>(settings)); },
            most, mean};
}

using Oil = P::SettingsEffectOilPaint;
using Brush = P::SettingsEffectColorBrush;
using Erosion = P::SettingsEffectErosion;
using Tilt = P::SettingsEffectTiltShiftRMK;
using FishEye = P::SettingsEffectFishEye;
using Sharpen = P::SettingsEffectSharpen;
using Edges = P::SettingsEffectFindEdges;

std::vector<Case> cases() {
    // At 48 rows a radius of 3 is 1 pixel, 158 is 7 (the last in 16-bit
    // sums), 180 is 8 and 1000 the most, 16; the thin picture is narrower
    // than the window.
    return {
        make<Oil>("OilPaintRadius1", 37, 48, [](Oil& s) { s.radius = 3; }, oilPaint),
        make<Oil>("OilPaintRadius7", 37, 48, [](Oil& s) { s.radius = 158; }, oilPaint),
        make<Oil>("OilPaintRadius8", 37, 48, [](Oil& s) { s.radius = 180; }, oilPaint),
        make<Oil>("OilPaintRadius16OnAThinPicture", 5, 48, [](Oil& s) { s.radius = 1000; }, oilPaint),
        make<Brush>("ColorBrushAslant", 90, 80, [](Brush& s) { s.angle = 45, s.size = 8, s.rough = 50; }, colorBrush),
        make<Brush>("ColorBrushAcross", 90, 80, [](Brush& s) { s.angle = 0, s.size = 16, s.rough = 0; }, colorBrush),
        make<Brush>("ColorBrushLongPencil", 90, 80, [](Brush& s) { s.angle = 30, s.size = 32, s.rough = 100, s.pType = 1; },
                    colorBrush),
        make<Brush>("ColorBrushSmallerThanAStroke", 20, 12, [](Brush& s) { s.angle = 100, s.size = 16; }, colorBrush),
        make<Erosion>("ErosionTwoPasses", 40, 48, [](Erosion& s) { s.SetParams(2.0 / 48, Erosion::EROSION); }, erosion),
        make<Erosion>("DilationThreePasses", 40, 48, [](Erosion& s) { s.SetParams(3.0 / 48, Erosion::DILATION); }, erosion),
        make<Erosion>("ErosionNone", 40, 48, [](Erosion& s) { s.SetParams(0, Erosion::EROSION); }, erosion),
        make<Erosion>("ErosionWiderThanThePicture", 9, 6, [](Erosion& s) { s.SetParams(2, Erosion::EROSION); }, erosion),
        make<Sharpen>("Sharpen", 37, 23, [](Sharpen& s) { s.level = 0.5; }, sharpen),
        make<Sharpen>("SharpenMostOnAPictureSmallerThanItsBlur", 3, 2, [](Sharpen& s) { s.level = 1; }, sharpen),
        // Thresholds from low to high; pictures smaller than the blur; the
        // blend in 256ths: within a level.
        make<Edges>("FindEdges", 37, 23, [](Edges&) {}, findEdges),
        make<Edges>("FindEdgesDarkOnLightHalfSensible", 41, 33, [](Edges& s) { s.SetParams(Edges::DARK_ON_LIGHT, 1, 0.5); },
                    findEdges),
        make<Edges>("FindEdgesBlendedInsensible", 30, 31, [](Edges& s) { s.SetParams(Edges::LIGHT_ON_DARK, 0.3, 0); },
                    findEdges, 1, 0.5),
        make<Edges>("FindEdgesOnePixel", 1, 1, [](Edges&) {}, findEdges),
        make<Edges>("FindEdgesThreeByThree", 3, 3, [](Edges&) {}, findEdges),
        make<Edges>("FindEdgesFourByFour", 4, 4, [](Edges& s) { s.SetParams(Edges::DARK_ON_LIGHT, 1, 1); }, findEdges),
        make<Edges>("FindEdgesOneRow", 19, 1, [](Edges&) {}, findEdges),
        // Weights in 256ths: within a level.
        make<FishEye>("FishEyeBarrel", 61, 47, [](FishEye& s) { s.SetDeviation(-0.2); }, fishEye, 1, 0.5),
        make<FishEye>("FishEyePincushion", 61, 47, [](FishEye& s) { s.SetDeviation(0.06); }, fishEye, 1, 0.5),
        // Below a radius of 8 the blur is a full-size box: only roundings
        // differ. Beyond, a smaller picture's blur stands in for it, its box
        // a little wider or narrower and softened by the bilinear step; the
        // 6-pixel checks and the saturation of 1.6 make that show most.
        make<Tilt>("TiltShiftSmallBlur", 160, 120, [](Tilt& s) { s.SetParams(1, 0.1); }, tiltShift, 2, 0.5),
        make<Tilt>("TiltShiftWideBlurSaturated", 160, 120,
                   [](Tilt& s) {
                       s.SetParams(1.6, 0.4);
                       s.SetUpperLine(1, -2, 0.3);
                   },
                   tiltShift, 14, 1.0),
    };
}

class KernelReferenceTest : public testing::TestWithParam<Case> {};

TEST_P(KernelReferenceTest, MatchesThePlainForm) {
    const Case& c = GetParam();
    const auto settings = c.settings();
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings->GetClassId(),
                                                                                             P::ImplNames::OGL);
    ASSERT_TRUE(effect);
    effect->SetSettings(*settings);
    auto frame = MakeFrame(c.width, c.height, busy);
    effect->Process(frame);
    const Picture in = source(c.width, c.height);
    const Picture expected = c.reference(in, *settings);
    const std::vector<Pixel> actual = PixelsOf(frame);
    ASSERT_EQ(actual.size(), expected.pixels.size());
    int most = 0;
    double total = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            const int difference = std::abs(channel(actual[i], ch) - channel(expected.pixels[i], ch));
            most = std::max(most, difference);
            total += difference;
        }
    }
    EXPECT_LE(total / (actual.size() * 4), c.mean);
    EXPECT_LE(most, c.most);
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelReferenceTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The edges kernel against libavfilter's edgedetect in colour-mix mode with
// the same thresholds, on a noisy picture: the same but for at most 1% of
// the colours differing by more than 2 levels (a threshold's rounding).
TEST(FindEdgesKernelTest, LooksLikeTheEdgedetectFilter) {
    const struct {
        Edges::Type type;
        double sensibility;
    } settingsCases[] = {{Edges::LIGHT_ON_DARK, 1}, {Edges::LIGHT_ON_DARK, 0.4}, {Edges::DARK_ON_LIGHT, 0}};
    constexpr int width = 64, height = 48;
    for (const auto& c : settingsCases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", sensibility " + std::to_string(c.sensibility));
        Edges settings;
        settings.SetParams(c.type, 1, c.sensibility);
        auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                                 P::ImplNames::OGL);
        ASSERT_TRUE(effect);
        effect->SetSettings(settings);
        auto frame = MakeFrame(width, height, busy);
        const auto input = frame;
        effect->Process(frame);

        const double high = 0.5 - 0.45 * c.sensibility;
        char chain[128];
        std::snprintf(chain, sizeof chain, "format=gbrp,edgedetect=mode=colormix:high=%.4f:low=%.4f%s", high, high / 2,
                      c.type == Edges::DARK_ON_LIGHT ? ",negate" : "");
        Korvel::FF::FilterGraph graph;
        Korvel::FF::FramePtr filtered(av_frame_alloc());
        graph.Run(chain, Korvel::FF::FrameOf(*input), filtered);
        ASSERT_EQ(filtered->width, width);

        const std::vector<Pixel> actual = PixelsOf(frame);
        int differing = 0, changed = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* theirs = filtered->data[0] + y * filtered->linesize[0] + x * 4;
                const Pixel& ours = actual[static_cast<std::size_t>(y) * width + x];
                for (int ch = 0; ch < 3; ++ch) {
                    differing += std::abs(channel(ours, ch) - theirs[ch]) > 2;
                    changed += channel(ours, ch) != channel(busy(x, y), ch);
                }
            }
        EXPECT_LE(differing, width * height * 3 / 100);
        // Not the picture itself.
        EXPECT_GT(changed, width * height * 3 / 2);
    }
}

}  // namespace
