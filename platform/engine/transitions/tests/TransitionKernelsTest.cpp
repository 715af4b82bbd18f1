// The fast pixel loops of the transitions against plain per-pixel
// reference forms of the same drawing, in double, on small pictures of odd
// sizes.
#include <engine/transitions/AffineRenderer.h>
#include <engine/transitions/BlocksRenderer.h>
#include <engine/transitions/LineMapRenderer.h>
#include <engine/transitions/PageTurnRenderer.h>
#include <engine/transitions/Pictures.h>
#include <engine/transitions/PixelMath.h>
#include <engine/transitions/RadialBlurRenderer.h>
#include <engine/transitions/Sampling.h>
#include <engine/transitions/SmearRenderer.h>
#include <engine/transitions/SettingsTransitionBlur.h>
#include <engine/transitions/SettingsTransitionCube.h>
#include <engine/transitions/TransitionRenderer.h>
#include <engine/transitions/ThresholdRenderer.h>
#include <engine/transitions/TransitionRenderers.h>
#include <engine/transitions/TwistRenderer.h>
#include <engine/transitions/WarpRenderer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Korvel::FF::TransitionPictures;
using Korvel::FF::WarpRenderer;
namespace Pixels = Korvel::FF::Pixels;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    Image(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4) {}
    Korvel::FF::Picture picture() const { return {bytes.data(), width * 4, width, height}; }
    Korvel::FF::Canvas canvas() { return {bytes.data(), width * 4, width, height}; }
    std::uint8_t at(int x, int y, int c) const { return bytes[(static_cast<std::size_t>(y) * width + x) * 4 + c]; }
};

// Detail everywhere, so that a sample taken from the wrong place shows.
Image paint(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 7 + y * 3 + seed * 50) * 37 % 251);
            p[1] = static_cast<std::uint8_t>((x * x + y * 11 + seed * 90) % 253);
            p[2] = static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) * 120 + seed * 60 + x);
            p[3] = static_cast<std::uint8_t>(255 - seed * 20 - (x + y) % 7);
        }
    return image;
}

Image render(Korvel::FF::TransitionRenderer& renderer, const Image& a, const Image& b, double progress) {
    Image out(a.width, a.height);
    renderer.Render(TransitionPictures{a.picture(), b.picture(), out.canvas()}, progress);
    return out;
}

// Smooth pictures: gradients and soft waves, so that any roughness of the
// output comes from how it is drawn (edges, steps between samples).
Image paintSmooth(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.11 + seed));
            p[1] = static_cast<std::uint8_t>(40 + 170.0 * y / height);
            p[2] = static_cast<std::uint8_t>(200 - 150.0 * x / width + seed * 20);
            p[3] = 255;
        }
    return image;
}

// The colour of `from` at (x, y), bilinear between pixel centres, the edge
// pixels repeated past the picture.
double bilinear(const Image& from, double x, double y, int c) {
    x = std::clamp(x, 0.0, from.width - 1.0);
    y = std::clamp(y, 0.0, from.height - 1.0);
    const int x0 = std::min(static_cast<int>(x), std::max(0, from.width - 2));
    const int y0 = std::min(static_cast<int>(y), std::max(0, from.height - 2));
    const int x1 = std::min(x0 + 1, from.width - 1);
    const int y1 = std::min(y0 + 1, from.height - 1);
    const double tx = x - x0;
    const double ty = y - y0;
    return (from.at(x0, y0, c) * (1 - tx) + from.at(x1, y0, c) * tx) * (1 - ty) +
           (from.at(x0, y1, c) * (1 - tx) + from.at(x1, y1, c) * tx) * ty;
}

// The share of a pixel covered by a shape whose edge lies `inside` pixels
// from its centre (negative outside).
double cover(double inside) { return std::clamp(inside + 0.5, 0.0, 1.0); }

// The pixels of `out` with a channel more than `levels` off `expected`.
int pixelsOffBy(const Image& out, const Image& expected, int levels) {
    int off = 0;
    for (std::size_t i = 0; i < out.bytes.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            if (std::abs(out.bytes[i + k] - expected.bytes[i + k]) > levels) {
                ++off;
                break;
            }
    return off;
}

// How far, at most, a channel of a pixel lies from the mean of its four
// neighbours: large where an edge or a sample jumps.
int roughness(const Image& image) {
    int worst = 0;
    for (int y = 1; y + 1 < image.height; ++y)
        for (int x = 1; x + 1 < image.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = image.at(x - 1, y, c) + image.at(x + 1, y, c) + image.at(x, y - 1, c) +
                                image.at(x, y + 1, c);
                worst = std::max(worst, std::abs(4 * image.at(x, y, c) - sum));
            }
    return (worst + 2) / 4;
}

// A kernel against its plain form, on detailed pictures (every sample in
// its place) and on smooth ones (edges as smooth as the plain form's).
void expectLikeThePlainForm(const std::function<Image(const Image&, const Image&)>& kernel,
                            const std::function<Image(const Image&, const Image&)>& plain, int levels,
                            int allowedOff, const std::string& what) {
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    EXPECT_LE(pixelsOffBy(kernel(a, b), plain(a, b), levels), allowedOff) << what;
    const Image smoothA = paintSmooth(53, 37, 0);
    const Image smoothB = paintSmooth(53, 37, 1);
    const Image out = kernel(smoothA, smoothB);
    const Image expected = plain(smoothA, smoothB);
    EXPECT_LE(pixelsOffBy(out, expected, levels), allowedOff) << what << " (smooth pictures)";
    EXPECT_LE(roughness(out), roughness(expected) + 2) << what;
}

Image fromDoubles(int width, int height, const std::function<double(int x, int y, int c)>& value) {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                out.bytes[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(value(x, y, c)), 0L, 255L));
    return out;
}

// ---- Blur ---------------------------------------------------------------------

// Channel planes in double: width * height * 4 values.
struct Plane {
    int width;
    int height;
    std::vector<double> v;

    Plane(int w, int h) : width(w), height(h), v(static_cast<std::size_t>(w) * h * 4) {}
    double& at(int x, int y, int c) { return v[(static_cast<std::size_t>(y) * width + x) * 4 + c]; }
};

// Means of 4 x 4 blocks (the whole blocks, or what there is of a picture
// smaller than one).
Plane shrunk(const Image& image) {
    Plane small(std::max(1, image.width / 4), std::max(1, image.height / 4));
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                int n = 0;
                for (int dy = 0; dy < 4 && y * 4 + dy < image.height; ++dy)
                    for (int dx = 0; dx < 4 && x * 4 + dx < image.width; ++dx, ++n)
                        sum += image.at(x * 4 + dx, y * 4 + dy, c);
                small.at(x, y, c) = sum / n;
            }
    return small;
}

// Two box passes of radius height / 30 along each axis, ends repeated.
void blurred(Plane& p) {
    const int radius = std::max(1, p.height / 30);
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 2; ++axis) {
            Plane in = p;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        double sum = 0;
                        for (int d = -radius; d <= radius; ++d)
                            sum += axis == 0 ? in.at(std::clamp(x + d, 0, p.width - 1), y, c)
                                             : in.at(x, std::clamp(y + d, 0, p.height - 1), c);
                        p.at(x, y, c) = sum / (2 * radius + 1);
                    }
        }
}

// Bilinear between the pixels' centres, ends repeated.
double enlarged(Plane& small, int x, int y, int width, int height, int c) {
    const double fx = std::clamp((x + 0.5) * small.width / width - 0.5, 0.0, small.width - 1.0);
    const double fy = std::clamp((y + 0.5) * small.height / height - 0.5, 0.0, small.height - 1.0);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, small.width - 1);
    const int y1 = std::min(y0 + 1, small.height - 1);
    const double tx = fx - x0;
    const double ty = fy - y0;
    return (small.at(x0, y0, c) * (1 - tx) + small.at(x1, y0, c) * tx) * (1 - ty) +
           (small.at(x0, y1, c) * (1 - tx) + small.at(x1, y1, c) * tx) * ty;
}

// Each picture mixed with its own blurred copy as far as its blur goes,
// then the two mixed.
std::vector<double> blurReference(const Image& a, const Image& b, bool blurA, bool blurB, double progress) {
    const double weight = Pixels::Weight(Pixels::SmoothStep(progress)) / 256.0;
    const double amountA = blurA ? Pixels::Weight(Pixels::SmoothStep(2 * progress)) / 256.0 : 0;
    const double amountB = blurB ? Pixels::Weight(Pixels::SmoothStep(2 - 2 * progress)) / 256.0 : 0;
    Plane smallA = shrunk(a);
    Plane smallB = shrunk(b);
    blurred(smallA);
    blurred(smallB);
    std::vector<double> out(a.bytes.size());
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const double fromA = (1 - amountA) * a.at(x, y, c) + amountA * enlarged(smallA, x, y, a.width, a.height, c);
                const double fromB = (1 - amountB) * b.at(x, y, c) + amountB * enlarged(smallB, x, y, a.width, a.height, c);
                out[(static_cast<std::size_t>(y) * a.width + x) * 4 + c] = (1 - weight) * fromA + weight * fromB;
            }
    return out;
}

struct BlurCase {
    std::string name;
    int width;
    int height;
};

class BlurKernel : public ::testing::TestWithParam<BlurCase> {};

// Tolerance: 4 levels a channel, from the rounding of the shares to 1/256
// and of each pass to whole levels.
TEST_P(BlurKernel, DrawsThePlainBlurCrossfadeWithinRounding) {
    const BlurCase& c = GetParam();
    const Image a = paint(c.width, c.height, 0);
    const Image b = paint(c.width, c.height, 1);
    for (int type : {0, 1, 2}) {
        Korvel::Proc::SettingsTransitionBlur settings;
        settings.type = type;
        auto renderer = Korvel::FF::CreateTransitionRenderer(settings);
        ASSERT_TRUE(renderer);
        for (double progress : {0.2, 0.5, 0.8}) {
            const Image out = render(*renderer, a, b, progress);
            const std::vector<double> expected = blurReference(a, b, type != 0, type != 1, progress);
            double worst = 0;
            for (std::size_t i = 0; i < expected.size(); ++i)
                worst = std::max(worst, std::abs(out.bytes[i] - expected[i]));
            EXPECT_LE(worst, 4.0) << c.name << " type " << type << " at " << progress;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlurKernel,
                         ::testing::Values(BlurCase{"OddSizes", 37, 23}, BlurCase{"FourTimesAWholeWidth", 44, 27},
                                           BlurCase{"SmallerThanABlock", 3, 2}),
                         [](const auto& info) { return info.param.name; });

// ---- Thresholds -------------------------------------------------------------------

// Each pixel mixed from A to B as the progress passes its threshold, over
// the soft span, in double.
Image thresholdReference(const std::vector<float>& map, double softness, const Image& a, const Image& b,
                         double progress) {
    const double top = 65535;
    const double soft = std::round(softness * (top + 1));
    const double level = std::round(progress * (top + 1 + 2 * soft));
    return fromDoubles(a.width, a.height, [&](int x, int y, int c) {
        const double d = level - std::round(map[static_cast<std::size_t>(y) * a.width + x] * top);
        const double weight = soft > 0 ? std::clamp(d / soft, 0.0, 1.0) : (d > 0 ? 1 : 0);
        return a.at(x, y, c) + (b.at(x, y, c) - a.at(x, y, c)) * weight;
    });
}

struct ThresholdCase {
    std::string name;
    double softness;
};

class ThresholdKernel : public ::testing::TestWithParam<ThresholdCase> {};

// Tolerance: a level, from the weight's steps of 1/256; the last pixels of
// a row, past the last whole four, too.
TEST_P(ThresholdKernel, MixesEachPixelAsThePlainFormWithinALevel) {
    const ThresholdCase& c = GetParam();
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    std::vector<float> map(static_cast<std::size_t>(a.width) * a.height);
    for (std::size_t i = 0; i < map.size(); ++i)
        map[i] = static_cast<float>(Pixels::Hash(static_cast<std::uint32_t>(i)));
    Korvel::FF::ThresholdRenderer renderer([&](std::vector<float>& thresholds, int, int) { thresholds = map; },
                                           c.softness);
    for (double progress : {0.0, 0.2, 0.5, 0.77, 1.0})
        EXPECT_EQ(pixelsOffBy(render(renderer, a, b, progress), thresholdReference(map, c.softness, a, b, progress), 1),
                  0)
            << c.name << " at " << progress;
}

INSTANTIATE_TEST_SUITE_P(Softness, ThresholdKernel,
                         ::testing::Values(ThresholdCase{"Hard", 0}, ThresholdCase{"Narrow", 0.02},
                                           ThresholdCase{"Wide", 0.37}, ThresholdCase{"Whole", 1}),
                         [](const auto& info) { return info.param.name; });

// ---- Warps --------------------------------------------------------------------------

// The field on the corners of 16-pixel cells, interpolated in between in
// double; bilinear samples, the edges repeated past the picture.
Image warpReference(const WarpRenderer::Field& field, const Image& a, const Image& b, double progress) {
    Image out(a.width, a.height);
    auto at = [&](int x, int y) {
        WarpRenderer::Warp w;
        field(x, y, a.width, a.height, progress, w);
        return w;
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int x0 = x / 16 * 16;
            const int y0 = y / 16 * 16;
            const double tx = (x - x0) / 16.0;
            const double ty = (y - y0) / 16.0;
            const WarpRenderer::Warp c00 = at(x0, y0), c10 = at(x0 + 16, y0), c01 = at(x0, y0 + 16),
                                     c11 = at(x0 + 16, y0 + 16);
            auto lerp = [&](double WarpRenderer::Warp::*m) {
                return (c00.*m * (1 - tx) + c10.*m * tx) * (1 - ty) + (c01.*m * (1 - tx) + c11.*m * tx) * ty;
            };
            const double weight = Pixels::Weight(lerp(&WarpRenderer::Warp::weight)) / 256.0;
            for (int c = 0; c < 4; ++c)
                out.bytes[(static_cast<std::size_t>(y) * a.width + x) * 4 + c] = static_cast<std::uint8_t>(std::lround(
                    bilinear(a, x + lerp(&WarpRenderer::Warp::ax), y + lerp(&WarpRenderer::Warp::ay), c) * (1 - weight) +
                    bilinear(b, x + lerp(&WarpRenderer::Warp::bx), y + lerp(&WarpRenderer::Warp::by), c) * weight));
        }
    return out;
}

struct WarpCase {
    std::string name;
    WarpRenderer::Field field;
};

class WarpKernel : public ::testing::TestWithParam<WarpCase> {};

// Tolerance: two levels, from the steps of 1/256 of a pixel between
// samples and of the weights; one pixel of a hundred may be further off,
// where a sample point's fixed-point steps round across a pixel's edge.
TEST_P(WarpKernel, DrawsThePlainInterpolatedFieldWithinRounding) {
    const WarpCase& c = GetParam();
    WarpRenderer renderer(c.field);
    for (double progress : {0.25, 0.6})
        expectLikeThePlainForm([&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                               [&](const Image& a, const Image& b) { return warpReference(c.field, a, b, progress); },
                               2, 53 * 37 / 100, c.name + " at " + std::to_string(progress));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WarpKernel,
    ::testing::Values(
        // Samples partly past the edges, which are clamped, and partly inside.
        WarpCase{"ShiftPastTheEdges",
                 [](double, double, int, int, double p, WarpRenderer::Warp& w) {
                     w = {-7.3 * p, 5.2 * p, 3.1 * (1 - p), -9.6 * (1 - p), p};
                 }},
        // Offsets and weight that change across every cell.
        WarpCase{"Swirl",
                 [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
                     const double dx = x - width / 2.0;
                     const double dy = y - height / 2.0;
                     const double turn = std::sin(3.14159 * p) * 0.8 * std::exp(-std::hypot(dx, dy) / 20);
                     const double rx = dx * std::cos(turn) - dy * std::sin(turn) - dx;
                     const double ry = dx * std::sin(turn) + dy * std::cos(turn) - dy;
                     w = {rx, ry, -rx, -ry, std::clamp(p + (x - width / 2.0) / width, 0.0, 1.0)};
                 }},
        // Both pictures at the same points with one weight, as a ripple:
        // mixed first and sampled once.
        WarpCase{"SameForBoth",
                 [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
                     const double dx = x - width / 3.0;
                     const double dy = y - height / 2.0;
                     const double r = std::hypot(dx, dy);
                     const double wave = 6.3 * std::sin(3.14159 * p) * std::sin(r / 3.1);
                     const double ux = r > 0 ? dx / r : 0;
                     const double uy = r > 0 ? dy / r : 0;
                     w = {ux * wave, uy * wave - 2.7 * p, ux * wave, uy * wave - 2.7 * p, 0.3 + 0.4 * p};
                 }},
        // Up and down only, alike in every row, neighbouring columns many
        // rows apart, partly past the edges: drawn column by column.
        WarpCase{"Columns",
                 [](double x, double, int, int height, double p, WarpRenderer::Warp& w) {
                     const double length = 0.37 * height * (static_cast<int>(std::floor(x / 24)) % 4) + 2.3;
                     w = {0, -length * p, 0, length * (1 - p), std::clamp(p + x / 400, 0.0, 1.0)};
                 }},
        // Sideways only, alike all along each row, changing row by row,
        // partly past the edges: drawn as rows moved whole.
        WarpCase{"Rows",
                 [](double, double y, int width, int, double p, WarpRenderer::Warp& w) {
                     const double length = 0.41 * width * (static_cast<int>(std::floor(y / 12)) % 3) + 1.7;
                     w = {length * p, 0, -0.6 * length * (1 - p), 0, std::clamp(p + y / 300, 0.0, 1.0)};
                 }},
        // A zoom about the middle: inside the picture for A, past it for B.
        WarpCase{"Zoom",
                 [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
                     const double dx = x - (width - 1) / 2.0;
                     const double dy = y - (height - 1) / 2.0;
                     w = {-dx * 0.4137 * p, -dy * 0.3791 * p, dx * 1.0731 * (1 - p), dy * 0.9623 * (1 - p), p};
                 }}),
    [](const auto& info) { return info.param.name; });

// A field whose samples along a row spread over many rows (a steep turn) is
// drawn in strips of columns; a picture wider than a strip, its last strip
// short, draws as the plain form.
TEST(WarpKernel, SteepFieldsDrawInStripsAsThePlainForm) {
    const WarpRenderer::Field steep = [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
        const double dx = x - width / 2.0;
        w = {0.3 * dx * p, 2.1 * dx * p, -0.2 * dx * (1 - p), -1.7 * dx * (1 - p), p};
    };
    WarpRenderer renderer(steep);
    for (int seed : {0, 1}) {
        const Image a = seed ? paintSmooth(601, 97, 0) : paint(601, 97, 0);
        const Image b = seed ? paintSmooth(601, 97, 1) : paint(601, 97, 1);
        EXPECT_LE(pixelsOffBy(render(renderer, a, b, 0.4), warpReference(steep, a, b, 0.4), 2), 601 * 97 / 100);
    }
}

// Rows drawn alone are those of the whole canvas drawn, byte for byte; the
// rows outside are left as they were. Bands at either edge, in the middle,
// empty, past the canvas and the whole.
void expectRowsDrawnAloneAsTheWhole(Korvel::FF::TransitionRenderer& renderer, const Image& a, const Image& b) {
    const Image whole = render(renderer, a, b, 0.4);
    const std::pair<int, int> bands[] = {{0, 1}, {0, 16}, {7, 23}, {30, 37}, {36, 40}, {12, 12}, {-5, 3}, {0, 37}};
    for (const auto& [first, end] : bands) {
        SCOPED_TRACE("rows " + std::to_string(first) + " to " + std::to_string(end));
        Image out(a.width, a.height);
        std::fill(out.bytes.begin(), out.bytes.end(), std::uint8_t{0x5A});
        renderer.RenderRows(TransitionPictures{a.picture(), b.picture(), out.canvas()}, 0.4, first, end);
        for (int y = 0; y < a.height; ++y) {
            const auto row = out.bytes.begin() + static_cast<std::ptrdiff_t>(y) * a.width * 4;
            if (y >= first && y < end)
                EXPECT_TRUE(std::equal(row, row + a.width * 4,
                                       whole.bytes.begin() + static_cast<std::ptrdiff_t>(y) * a.width * 4))
                    << "row " << y;
            else
                EXPECT_TRUE(std::all_of(row, row + a.width * 4, [](std::uint8_t v) { return v == 0x5A; }))
                    << "row " << y;
        }
    }
}

TEST(WarpKernel, RowsDrawnAloneAreThoseOfTheWholeCanvas) {
    const WarpRenderer::Field swirl = [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
        const double dx = x - width / 2.0;
        const double dy = y - height / 2.0;
        const double turn = std::sin(3.14159 * p) * 0.8 * std::exp(-std::hypot(dx, dy) / 20);
        w = {dx * std::cos(turn) - dy * std::sin(turn) - dx, dx * std::sin(turn) + dy * std::cos(turn) - dy, 0.5 * dx,
             -0.5 * dy, std::clamp(p + (x - width / 2.0) / width, 0.0, 1.0)};
    };
    WarpRenderer renderer(swirl);
    expectRowsDrawnAloneAsTheWhole(renderer, paint(53, 37, 0), paint(53, 37, 1));
}

// ---- Smear ---------------------------------------------------------------------------

using Korvel::FF::SmearRenderer;

// Streaks of lengths from 2.3 to 41.9 pixels, in an order of no pattern,
// so that many samples lie past the pictures of the tests.
double streakLength(int n, int) { return 2.3 + 9.9 * ((n * 7 + 100) % 5); }

// Each pixel's streak by the place across, in double; the pictures sampled
// along the direction by its length, bilinear, the edges repeated.
Image smearReference(int dx, int dy, const Image& a, const Image& b, double progress) {
    const double eased = Pixels::SmoothStep(progress);
    const double weight = Pixels::Weight(eased) / 256.0;
    return fromDoubles(a.width, a.height, [&](int x, int y, int c) {
        const double across = -dy * x + dx * y;
        const double length =
            streakLength(static_cast<int>(std::floor(across / SmearRenderer::kStreak)), a.height);
        return bilinear(a, x - dx * length * eased, y - dy * length * eased, c) * (1 - weight) +
               bilinear(b, x + dx * length * (1 - eased), y + dy * length * (1 - eased), c) * weight;
    });
}

class SmearKernel : public ::testing::TestWithParam<std::pair<int, int>> {};

// Tolerance: two levels, from the steps of 1/256 of a pixel of the samples
// and of the weight; one pixel of a hundred may be further off, where a
// point lies within rounding of a pixel's edge. With AVX2 (where there is)
// and without, the same pixels.
TEST_P(SmearKernel, DrawsThePlainStreaksInEveryDirection) {
    const auto [dx, dy] = GetParam();
    SmearRenderer renderer(dx, dy, streakLength);
    for (double progress : {0.0, 0.3, 0.7, 1.0})
        expectLikeThePlainForm([&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                               [&](const Image& a, const Image& b) { return smearReference(dx, dy, a, b, progress); },
                               2, 53 * 37 / 100,
                               "direction " + std::to_string(dx) + ", " + std::to_string(dy) + " at " +
                                   std::to_string(progress));
    // Wide enough for runs of many eight samples.
    const Image a = paint(203, 41, 0);
    const Image b = paint(203, 41, 1);
    const Image out = render(renderer, a, b, 0.45);
    EXPECT_LE(pixelsOffBy(out, smearReference(dx, dy, a, b, 0.45), 2), 203 * 41 / 100);
    if (Pixels::UsesAvx2()) {
        Pixels::AllowAvx2(false);
        const Image plain = render(renderer, a, b, 0.45);
        Pixels::AllowAvx2(true);
        EXPECT_EQ(plain.bytes, out.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, SmearKernel,
                         ::testing::Values(std::pair{0, 1}, std::pair{-1, 0}, std::pair{-1, 1}, std::pair{1, 0},
                                           std::pair{-1, -1}, std::pair{0, -1}, std::pair{1, 1}, std::pair{1, -1}),
                         [](const auto& info) {
                             auto name = [](int v) { return v < 0 ? std::string("Back") : std::to_string(v); };
                             return "X" + name(info.param.first) + "Y" + name(info.param.second);
                         });

TEST(SmearKernel, RowsDrawnAloneAreThoseOfTheWholeCanvas) {
    SmearRenderer renderer(1, 1, streakLength);
    expectRowsDrawnAloneAsTheWhole(renderer, paint(53, 37, 0), paint(53, 37, 1));
}

// Pictures one pixel wide or high, and a single pixel, draw as the plain
// form: no pair of pixels to read in order.
TEST(SmearKernel, DrawsPicturesOnePixelWideOrHigh) {
    const std::pair<int, int> sizes[] = {{1, 9}, {9, 1}, {1, 1}, {2, 2}};
    for (const auto& [width, height] : sizes) {
        const Image a = paint(width, height, 0);
        const Image b = paint(width, height, 1);
        SmearRenderer renderer(1, 1, streakLength);
        EXPECT_EQ(pixelsOffBy(render(renderer, a, b, 0.6), smearReference(1, 1, a, b, 0.6), 2), 0)
            << width << " x " << height;
    }
}

// ---- Twist ---------------------------------------------------------------------------

// Each strip across the direction, at one of 1024 steps along it, turned
// about the middle line: its pixels come from the strip's own line,
// stretched by 1 / |cos| of the turn, sampled bilinearly and shaded; B once
// past the half; black past the picture, its edge smooth.
Image twistReference(double dx, double dy, const Image& a, const Image& b, double progress) {
    const double pi = 3.14159265358979323846;
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
    const double w1 = a.width - 1.0;
    const double h1 = a.height - 1.0;
    const double corners[4] = {0, w1 * dx, h1 * dy, w1 * dx + h1 * dy};
    const double low = *std::min_element(corners, corners + 4);
    const double span = std::max(1.0, *std::max_element(corners, corners + 4) - low);
    const double px = -dy;
    const double py = dx;
    const double middle = (w1 * px + h1 * py) / 2;
    return fromDoubles(a.width, a.height, [&](int x, int y, int k) {
        const double along = std::round((x * dx + y * dy - low) / span * 1024) / 1024;
        const double turn = std::clamp(progress * 1.6 - along * 0.6, 0.0, 1.0) * pi;
        const double c = std::max(std::abs(std::cos(turn)), 1e-6);
        const double shift = (x * px + y * py - middle) * (1 / c - 1);
        const double sx = x + shift * px;
        const double sy = y + shift * py;
        const double covered =
            cover(std::min({sx + 0.5, a.width - 0.5 - sx, sy + 0.5, a.height - 0.5 - sy}) * c);
        const double shade = k == 3 ? 1 : Pixels::Weight(0.5 + 0.5 * c) / 256.0;
        const double black = k == 3 ? 255 : 0;
        return black + (bilinear(turn > pi / 2 ? b : a, sx, sy, k) * shade - black) * covered;
    });
}

// Tolerance: a pixel whose strip lies within rounding of a step's edge
// may differ; one in fifty at most.
TEST(TwistKernel, DrawsThePlainTurnedStripsInEveryDirection) {
    const int directions[8][2] = {{0, 1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, -1}};
    for (const auto& d : directions) {
        Korvel::FF::TwistRenderer renderer(d[0], d[1]);
        for (double progress : {0.3, 0.55, 0.8})
            expectLikeThePlainForm(
                [&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                [&](const Image& a, const Image& b) { return twistReference(d[0], d[1], a, b, progress); }, 2,
                53 * 37 / 50,
                "direction " + std::to_string(d[0]) + "," + std::to_string(d[1]) + " at " + std::to_string(progress));
    }
}

// ---- Moves, turns and scales ------------------------------------------------------------

using Placement = Korvel::FF::AffineRenderer::Placement;

// The front picture's point for each canvas pixel by the inverse of the
// placement, bilinear; over the back picture with the opacity times the
// share of the pixel inside the front picture's edge.
Image affineReference(const Placement& place, const Image& a, const Image& b) {
    const Image& front = place.frontIsB ? b : a;
    const Image& back = place.frontIsB ? a : b;
    const double cx = (a.width - 1) / 2.0;
    const double cy = (a.height - 1) / 2.0;
    const double cosine = std::cos(place.angle) / place.scale;
    const double sine = std::sin(place.angle) / place.scale;
    const double opacity = Pixels::Weight(place.opacity) / 256.0;
    return fromDoubles(a.width, a.height, [&](int x, int y, int c) {
        const double rx = x - cx - place.dx;
        const double ry = y - cy - place.dy;
        const double u = cosine * rx + sine * ry + cx;
        const double v = -sine * rx + cosine * ry + cy;
        const double inside = std::min({u + 0.5, a.width - 0.5 - u, v + 0.5, a.height - 0.5 - v}) * place.scale;
        const double share = opacity * cover(inside);
        return back.at(x, y, c) * (1 - share) + bilinear(front, u, v, c) * share;
    });
}

struct AffineCase {
    std::string name;
    Placement placement;
};

class AffineKernel : public ::testing::TestWithParam<AffineCase> {};

TEST_P(AffineKernel, DrawsThePlainPlacementWithSmoothEdges) {
    const AffineCase& c = GetParam();
    Korvel::FF::AffineRenderer renderer([&](int, int, double, Placement& place) { place = c.placement; });
    expectLikeThePlainForm([&](const Image& a, const Image& b) { return render(renderer, a, b, 0.5); },
                           [&](const Image& a, const Image& b) { return affineReference(c.placement, a, b); }, 2,
                           53 * 37 / 100, c.name);
}

INSTANTIATE_TEST_SUITE_P(Placements, AffineKernel,
                         ::testing::Values(AffineCase{"TurnedAndShrunk", {false, 0.71, 0.52, 3.3, -2.1, 1}},
                                           AffineCase{"EnlargedHalfSeeThrough", {true, 1.37, 0, -4.6, 1.2, 0.55}},
                                           AffineCase{"MovedByAFraction", {false, 1, 0, 2.25, -3.75, 1}},
                                           AffineCase{"TurnedUpsideDown", {true, 0.9, 3.0, 0, 0, 0.8}},
                                           // Below half size, where the rows' uncovered ends are copied
                                           // whole; a quarter turn steps down the columns only.
                                           AffineCase{"SmallAndTurned", {true, 0.3, 1.1, -2.4, 3.1, 0.7}},
                                           AffineCase{"SmallAndQuarterTurned", {false, 0.45, 1.5707963267948966, 1.5, -0.5, 1}}),
                         [](const auto& info) { return info.param.name; });

// ---- Flying pieces --------------------------------------------------------------------

using Flight = Korvel::FF::BlocksRenderer::Flight;

// B, and over it each piece of A in turn, shrunk about its moving middle,
// bilinear within the piece, its edges smooth.
Image blocksReference(int across, const Korvel::FF::BlocksRenderer::Plan& plan, const Image& a, const Image& b,
                      double progress) {
    const int width = a.width;
    const int height = a.height;
    std::vector<double> out(b.bytes.begin(), b.bytes.end());
    const int columns = std::min(across, width);
    const int rows = std::clamp(static_cast<int>(std::lround(static_cast<double>(columns) * height / width)), 1, height);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int top = row * height / rows;
            const int bottom = (row + 1) * height / rows;
            const int left = column * width / columns;
            const int right = (column + 1) * width / columns;
            const Flight flight = plan(column, row, columns, rows);
            const double delay = std::clamp(flight.delay, 0.0, 0.99);
            const double t = std::clamp((progress - delay) / (1 - delay), 0.0, 1.0);
            const double scale = 1 - t;
            if (scale <= 0)
                continue;
            const double cx = (left + right - 1) / 2.0 + flight.vx * height * t * t;
            const double cy = (top + bottom - 1) / 2.0 + flight.vy * height * t * t;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const double u = (left + right - 1) / 2.0 + (x - cx) / scale;
                    const double v = (top + bottom - 1) / 2.0 + (y - cy) / scale;
                    const double share =
                        Pixels::Weight(std::min({u - (left - 0.5), right - 0.5 - u, v - (top - 0.5), bottom - 0.5 - v}) *
                                           scale +
                                       0.5) /
                        256.0;
                    for (int c = 0; c < 4; ++c) {
                        double& o = out[(static_cast<std::size_t>(y) * width + x) * 4 + c];
                        o += (bilinear(a, std::clamp(u, double(left), right - 1.0), std::clamp(v, double(top), bottom - 1.0), c) -
                              o) *
                             share;
                    }
                }
        }
    return fromDoubles(width, height, [&](int x, int y, int c) {
        return out[(static_cast<std::size_t>(y) * width + x) * 4 + c];
    });
}

// Tolerance: each piece is rounded to whole levels where it is drawn,
// the plain form only at the end: a level or two where pieces overlap.
TEST(BlocksKernel, DrawsThePlainShrinkingPiecesWithSmoothEdges) {
    const Korvel::FF::BlocksRenderer::Plan plan = [](int column, int row, int, int) {
        return Flight{0.1 * ((column + row) % 3), 0.13 * (column - 2) + 0.01, 0.07 * row - 0.11};
    };
    Korvel::FF::BlocksRenderer renderer(5, plan);
    for (double progress : {0.15, 0.4, 0.7})
        expectLikeThePlainForm([&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                               [&](const Image& a, const Image& b) { return blocksReference(5, plan, a, b, progress); },
                               2, 53 * 37 / 100, "at " + std::to_string(progress));
}

// ---- Lines stretched across -----------------------------------------------------------

using Line = Korvel::FF::LineMapRenderer::Line;
using Source = Korvel::FF::LineMapRenderer::Source;
using Axis = Korvel::FF::LineMapRenderer::Axis;

// Line i shows its source line u stretched by its extent about the middle,
// bilinear between lines too, shaded; black past its ends, the ends smooth.
Image lineMapReference(Axis axis, bool mirrored, const Korvel::FF::LineMapRenderer::Map& map, const Image& a,
                       const Image& b, double progress) {
    const bool columns = axis == Axis::Columns;
    const int count = columns ? a.width : a.height;
    const int across = columns ? a.height : a.width;
    std::vector<Line> lines(count);
    map(count, progress, lines);
    const double middle = (across - 1) / 2.0;
    return fromDoubles(a.width, a.height, [&](int x, int y, int c) {
        const int i = columns ? x : y;
        const int at = columns ? y : x;
        const Line& line = lines[mirrored ? count - 1 - i : i];
        const double black = c == 3 ? 255 : 0;
        if (line.source == Source::None || line.extent <= 0)
            return black;
        const double u = mirrored ? count - 1 - line.u : line.u;
        const double k = middle + (at - middle) / line.extent;
        const double covered = cover(std::min(k + 0.5, across - 0.5 - k) * line.extent);
        const Image& from = line.source == Source::A ? a : b;
        const double shade = c == 3 ? 1 : Pixels::Weight(line.shade) / 256.0;
        const double colour = (columns ? bilinear(from, u, k, c) : bilinear(from, k, u, c)) * shade;
        return black + (colour - black) * covered;
    });
}

struct LineMapCase {
    std::string name;
    Axis axis;
    bool mirrored;
};

class LineMapKernel : public ::testing::TestWithParam<LineMapCase> {};

TEST_P(LineMapKernel, DrawsThePlainStretchedLinesWithSmoothEnds) {
    const LineMapCase& c = GetParam();
    // Lines of A and B with fractional sources, extents above and below 1
    // (and, from the second shortest, below a half), shades, and a gap of
    // black.
    for (double shortest : {0.58, 0.2}) {
        const Korvel::FF::LineMapRenderer::Map map = [shortest](int n, double p, std::vector<Line>& lines) {
            for (int i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / n;
                if (t > 0.45 && t < 0.5)
                    continue;
                lines[i] = {t < 0.6 ? Source::A : Source::B, std::clamp(i * 0.83 + 3.37 * p, 0.0, n - 1.0),
                            shortest + 0.8 * t * p, 1 - 0.4 * t};
            }
        };
        Korvel::FF::LineMapRenderer renderer(c.axis, c.mirrored, map);
        for (double progress : {0.3, 0.7})
            expectLikeThePlainForm(
                [&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                [&](const Image& a, const Image& b) { return lineMapReference(c.axis, c.mirrored, map, a, b, progress); },
                2, 53 * 37 / 100, c.name + " at " + std::to_string(progress) + " from " + std::to_string(shortest));
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, LineMapKernel,
                         ::testing::Values(LineMapCase{"Columns", Axis::Columns, false},
                                           LineMapCase{"MirroredRows", Axis::Rows, true}),
                         [](const auto& info) { return info.param.name; });

// A cube's face is a flat picture seen in perspective: along a row the
// reciprocal depth, and so the face's height, changes in equal steps, and
// so does the source column times it; a straight stretch of the columns
// would bend the latter.
TEST(CubeKernel, MapsItsFacesInPerspective) {
    const int width = 160;
    const int height = 101;
    // Channel 0 tells the column, 1 the row, 2 the shade.
    Image a(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &a.bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(2 * y);
            p[2] = 250;
            p[3] = 255;
        }
    auto renderer = Korvel::FF::CreateTransitionRenderer(Korvel::Proc::SettingsTransitionCube());
    const Image out = render(*renderer, a, a, 0.35);
    // Face A's columns away from its edges, far apart: its height from
    // the row well above the middle, its source column from the middle row.
    const double middle = (height - 1) / 2.0;
    const int probe = static_cast<int>(middle) - 35;
    std::vector<double> tall;
    std::vector<double> column;
    for (int x : {4, 40, 76}) {
        const double shade = out.at(x, static_cast<int>(middle), 2) / 250.0;
        ASSERT_GT(shade, 0.3) << x;
        const double sourceRow = out.at(x, probe, 1) / shade / 2;
        tall.push_back((probe - middle) / (sourceRow - middle));
        column.push_back(out.at(x, static_cast<int>(middle), 0) / shade);
    }
    // (A straight stretch would be about 9 off in the second.)
    EXPECT_NEAR(tall[0] - 2 * tall[1] + tall[2], 0, 0.02);
    EXPECT_NEAR(column[0] * tall[0] - 2 * column[1] * tall[1] + column[2] * tall[2], 0, 3);
    // And it is turned: the face shrinks towards its far edge.
    EXPECT_LT(tall[0], tall[2] - 0.05);
}

// ---- Page turn ---------------------------------------------------------------------------

// The page lifted from the corner up to `contact` along the diagonal,
// round a cylinder, per pixel: flat A beyond the contact, under the flap
// of its back where that reaches; the cylinder's top (the back) or, where
// the page is too short, its inside (the front); B in the curl's shadow.
Image pageTurnReference(int corner, bool mirroredBack, const Image& a, const Image& b, double progress) {
    const double pi = 3.14159265358979323846;
    const int width = a.width;
    const int height = a.height;
    const double ox = (corner & 1) ? width - 1 : 0;
    const double oy = (corner & 2) ? height - 1 : 0;
    const double length = std::hypot(width - 1.0, height - 1.0);
    const double nx = ((corner & 1) ? -(width - 1.0) : width - 1.0) / length;
    const double ny = ((corner & 2) ? -(height - 1.0) : height - 1.0) / length;
    const double radius = std::max(1.0, 0.05 * length);
    const double shadowWidth = std::max(1.0, 0.04 * length);
    const double contact = progress * (length + radius + shadowWidth + 1);
    const double paper[4] = {236, 240, 242, 255};
    auto weight = [](double v) { return Pixels::Weight(v) / 256.0; };
    return fromDoubles(width, height, [&](int x, int y, int c) {
        const double s = (x - ox) * nx + (y - oy) * ny;
        auto shaded = [&](double value, double light) { return c == 3 ? value : value * weight(light); };
        // The page's point `shift` along the diagonal from this pixel:
        // its share of the pixel and its colour, front or back.
        auto page = [&](double shift, bool back, double& share) {
            const double qx = x + shift * nx;
            const double qy = y + shift * ny;
            share = weight(std::min({qx + 0.5, width - 0.5 - qx, qy + 0.5, height - 0.5 - qy}) + 0.5);
            return back && !mirroredBack ? paper[c] : bilinear(a, qx, qy, c);
        };
        auto mix = [](double under, double over, double share) { return under + (over - under) * share; };
        const double shadowB = shaded(b.at(x, y, c), 0.55 + 0.45 * std::clamp((contact - radius - s) / shadowWidth, 0.0, 1.0));
        if (s >= contact) {
            double share;
            const double back = s - contact;
            const double flap = page(-pi * radius - 2 * back, true, share);
            return mix(a.at(x, y, c), shaded(flap, 0.9 + 0.1 * std::min(1.0, back / shadowWidth)), share);
        }
        if (s < contact - radius - 0.5)
            return shadowB;
        const double onCylinder = std::max(s, contact - radius);
        const double low = std::asin(std::min(1.0, (contact - onCylinder) / radius));
        const double high = pi - low;
        const double edge = weight(s - (contact - radius) + 0.5);
        double colour = shadowB;
        double share;
        const double inner = page(contact - radius * low - s, false, share);
        colour = mix(colour, shaded(inner, 0.4 + 0.3 * std::cos(low)), share * edge);
        const double outer = page(contact - radius * high - s, true, share);
        const double highlight = std::exp(-std::pow((high - 0.75 * pi) / 0.2, 2));
        return mix(colour, shaded(outer, 0.5 - 0.4 * std::cos(high) + 0.1 * highlight), share * edge);
    });
}

// Tolerance: the kernel rounds each layer to whole levels, the plain form
// only the result: a few levels where the layers pile up.
TEST(PageTurnKernel, DrawsThePlainCurlFromEveryCorner) {
    for (int corner = 0; corner < 4; ++corner)
        for (bool mirroredBack : {false, true}) {
            Korvel::FF::PageTurnRenderer renderer(corner, mirroredBack);
            for (double progress : {0.2, 0.5, 0.8})
                expectLikeThePlainForm(
                    [&](const Image& a, const Image& b) { return render(renderer, a, b, progress); },
                    [&](const Image& a, const Image& b) {
                        return pageTurnReference(corner, mirroredBack, a, b, progress);
                    },
                    3, 53 * 37 / 100,
                    "corner " + std::to_string(corner) + (mirroredBack ? " mirrored" : " paper") + " at " +
                        std::to_string(progress));
        }
}

// Rows wide enough that the flap's runs of mirrored A are sampled many
// pixels at a time.
TEST(PageTurnKernel, DrawsLongRunsOfTheFlapAsThePlainForm) {
    const Image a = paint(181, 47, 0);
    const Image b = paint(181, 47, 1);
    for (int corner = 0; corner < 4; ++corner)
        for (double progress : {0.35, 0.6}) {
            Korvel::FF::PageTurnRenderer renderer(corner, true);
            EXPECT_LE(pixelsOffBy(render(renderer, a, b, progress), pageTurnReference(corner, true, a, b, progress), 3),
                      181 * 47 / 100)
                << "corner " << corner << " at " << progress;
        }
}

// ---- Radial blur -------------------------------------------------------------------------

// A renderer that draws picture A as it is, at any size.
class Still final : public Korvel::FF::TransitionRenderer {
public:
    void Render(const TransitionPictures& pictures, double) override {
        for (int y = 0; y < pictures.out.height; ++y)
            std::copy_n(pictures.a.Row(y), pictures.out.width * 4, pictures.out.Row(y));
    }
};

// Mean distance of the channels from those of `other`, over the pixels
// farther than `from` from the middle.
double meanChange(const Image& one, const Image& other, double from) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x) {
            if (std::hypot(x - (one.width - 1) / 2.0, y - (one.height - 1) / 2.0) < from)
                continue;
            for (int c = 0; c < 3; ++c)
                sum += std::abs(one.at(x, y, c) - other.at(x, y, c));
            ++count;
        }
    return sum / (3 * count);
}

// A radial blur smears along the lines through the middle: stripes along
// them (spokes) stay, rings across them melt; the middle stays sharp.
TEST(RadialBlurKernel, SmearsAlongTheLinesThroughTheMiddleOnly) {
    const int width = 160;
    const int height = 120;
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    const double pi = 3.14159265358979323846;
    auto pattern = [&](const std::function<double(double r, double angle)>& f) {
        return fromDoubles(width, height, [&](int x, int y, int c) {
            return c == 3 ? 255.0 : 128 + 120 * f(std::hypot(x - cx, y - cy), std::atan2(y - cy, x - cx));
        });
    };
    const Image spokes = pattern([&](double, double angle) { return std::sin(6 * angle); });
    const Image rings = pattern([&](double r, double) { return std::sin(2 * pi * r / 9); });
    for (const Image* picture : {&spokes, &rings}) {
        Korvel::FF::RadialBlurRenderer renderer(std::make_unique<Still>(), [](double p) { return 0.3 * p; });
        const Image out = render(renderer, *picture, *picture, 1);
        // The middle, where the streaks are shorter than a pixel, is as drawn.
        for (int y = static_cast<int>(cy) - 1; y <= static_cast<int>(cy) + 1; ++y)
            for (int x = static_cast<int>(cx) - 1; x <= static_cast<int>(cx) + 1; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(out.at(x, y, c), picture->at(x, y, c));
        if (picture == &spokes)
            EXPECT_LT(meanChange(out, *picture, 30), 12) << "spokes";
        else
            EXPECT_GT(meanChange(out, *picture, 30), 50) << "rings";
    }
    // No streak, no blur.
    Korvel::FF::RadialBlurRenderer none(std::make_unique<Still>(), [](double) { return 0.0; });
    EXPECT_EQ(render(none, rings, rings, 0.5).bytes, rings.bytes);
}

// The blur is drawn from the transition drawn small between the pictures
// shrunk, where it was once drawn from the sharp transition shrunk: for a
// zoom, as the cross zoom's, the two differ by under two levels on average.
// They differ most where the picture drawn smaller repeats its edge past
// the frame: shrunk, that edge is the mean of four columns (of three, with
// the last column left out, at this odd width).
TEST(RadialBlurKernel, TheTransitionDrawnSmallBlursAsTheSharpOneShrunk) {
    const WarpRenderer::Field zoom = [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
        const double dx = x - (width - 1) / 2.0;
        const double dy = y - (height - 1) / 2.0;
        const double scaleA = 1 + 1.5 * p * p;
        const double scaleB = 1 / (1 + (1 - p));
        w = {dx / scaleA - dx, dy / scaleA - dy, dx / scaleB - dx, dy / scaleB - dy, std::clamp(2 * p - 0.5, 0.0, 1.0)};
    };
    const auto streak = [](double p) { return 0.25 * std::sin(3.14159265358979323846 * p); };
    const Image a = paintSmooth(161, 97, 0);
    const Image b = paintSmooth(161, 97, 1);
    for (double progress : {0.05, 0.3, 0.5, 0.8}) {
        SCOPED_TRACE("at " + std::to_string(progress));
        Korvel::FF::RadialBlurRenderer blurred(std::make_unique<WarpRenderer>(zoom), streak);
        WarpRenderer sharp(zoom);
        const Image drawn = render(sharp, a, b, progress);
        Korvel::FF::RadialBlurRenderer ofTheSharp(std::make_unique<Still>(), streak);
        const Image out = render(blurred, a, b, progress);
        const Image expected = render(ofTheSharp, drawn, drawn, progress);
        EXPECT_LT(meanChange(out, expected, 0), 2.0);
        EXPECT_EQ(pixelsOffBy(out, expected, 32), 0);
    }
}

// Rows of samples, from (x, y) in steps of (dx, dy), 16.16: inside, past
// every edge, backwards, steep, and of counts that are no whole eights.
struct SampleRun {
    std::string name;
    int x;
    int y;
    int dx;
    int dy;
    int count;
};

class SampledRows : public ::testing::TestWithParam<SampleRun> {};

// Each sample of a row, and of the same points given one by one, is the
// single sample at its point; mixed with another picture's samples, at the
// same points or others, the single samples mixed; samples down columns
// side by side (the run's rows from its first column on) likewise; with
// AVX2 (where there is) and without.
TEST_P(SampledRows, AreTheSingleSamplesWithAndWithoutAvx2) {
    const SampleRun& r = GetParam();
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    const Image other = paint(41, 29, 2);
    const Pixels::Sampler fromA(a.picture());
    const Pixels::Sampler fromB(b.picture());
    const Pixels::Sampler fromOther(other.picture());
    const int room = (r.count + 7) / 8 * 8;
    std::vector<int> xs(room);
    std::vector<int> ys(room);
    // Other points: the same row backwards, a little off.
    std::vector<int> otherXs(room);
    std::vector<int> otherYs(room);
    std::vector<int> weights(room);
    // Rows of the columns, from the run's first row.
    std::vector<int> ays(room);
    std::vector<int> bys(room);
    for (int k = 0; k < room; ++k) {
        xs[k] = r.x + k * r.dx;
        ys[k] = r.y + k * r.dy;
        otherXs[k] = r.x + (r.count - 1 - k) * r.dx + 12345;
        otherYs[k] = r.y + (r.count - 1 - k) * r.dy - 23456;
        weights[k] = k % 3 == 0 ? 256 * (k % 2) : (k * 37) % 257;
        ays[k] = ys[k] - r.y;
        bys[k] = otherYs[k] - r.y;
    }
    const int column = std::max(0, r.x >> 16);
    for (bool avx2 : {false, true}) {
        Pixels::AllowAvx2(avx2);
        if (avx2 && !Pixels::UsesAvx2())
            continue;
        std::vector<std::uint32_t> row(room);
        std::vector<std::uint32_t> points(room);
        std::vector<std::uint32_t> together(r.count);
        std::vector<std::uint32_t> apart(r.count);
        std::vector<std::uint32_t> sized(r.count);
        std::vector<std::uint32_t> columns(r.count);
        fromA.Row(r.x, r.y, r.dx, r.dy, r.count, row.data());
        fromA.Points(xs.data(), ys.data(), r.count, points.data());
        auto bytes = [](std::vector<std::uint32_t>& pixels) { return reinterpret_cast<std::uint8_t*>(pixels.data()); };
        fromA.MixedPoints(fromB, xs.data(), ys.data(), xs.data(), ys.data(), weights.data(), r.count, bytes(together));
        fromA.MixedPoints(fromB, xs.data(), ys.data(), otherXs.data(), otherYs.data(), weights.data(), r.count,
                          bytes(apart));
        fromA.MixedPoints(fromOther, xs.data(), ys.data(), xs.data(), ys.data(), weights.data(), r.count,
                          bytes(sized));
        fromA.MixedColumns(fromB, column, r.y, ays.data(), bys.data(), weights.data(), r.count, bytes(columns));
        auto mixedFrom = [&](int ax, int ay, const Pixels::Sampler& second, int k, int x, int y) {
            const std::uint32_t mine = fromA.Pixel(ax, ay);
            const std::uint32_t theirs = second.Pixel(x, y);
            std::uint32_t result;
            Pixels::Mix(reinterpret_cast<std::uint8_t*>(&result), reinterpret_cast<const std::uint8_t*>(&mine),
                        reinterpret_cast<const std::uint8_t*>(&theirs), weights[k]);
            return result;
        };
        auto mixed = [&](const Pixels::Sampler& second, int k, int x, int y) {
            return mixedFrom(xs[k], ys[k], second, k, x, y);
        };
        for (int k = 0; k < r.count; ++k) {
            const std::string where = r.name + (avx2 ? " with" : " without") + " AVX2, sample " + std::to_string(k);
            EXPECT_EQ(row[k], fromA.Pixel(xs[k], ys[k])) << where;
            EXPECT_EQ(points[k], fromA.Pixel(xs[k], ys[k])) << where;
            EXPECT_EQ(together[k], mixed(fromB, k, xs[k], ys[k])) << where;
            EXPECT_EQ(apart[k], mixed(fromB, k, otherXs[k], otherYs[k])) << where;
            EXPECT_EQ(sized[k], mixed(fromOther, k, xs[k], ys[k])) << where;
            const int x = (column + k) * 65536;
            EXPECT_EQ(columns[k], mixedFrom(x, ys[k], fromB, k, x, otherYs[k])) << where;
        }
    }
    Pixels::AllowAvx2(true);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SampledRows,
    ::testing::Values(SampleRun{"Inside", 3 * 65536 + 1234, 5 * 65536 + 40000, 54321, 3210, 41},
                      SampleRun{"PastEveryEdge", -9 * 65536, -4 * 65536 + 777, 4 * 65536 + 999, 65536 + 4321, 23},
                      SampleRun{"Backwards", 52 * 65536 - 5, 36 * 65536 - 77, -65536 - 3333, -45678, 35},
                      SampleRun{"Steep", 20 * 65536 + 100, 1000, 2345, 65536 + 33333, 22},
                      SampleRun{"OnThePixels", 0, 0, 65536, 65536, 30},
                      SampleRun{"One", 10 * 65536 + 32768, 7 * 65536 + 16384, 0, 0, 1},
                      SampleRun{"SixOfEight", 65536 / 3, 65536 / 7, 65536 * 5 / 3, 65536 / 5, 14}),
    [](const auto& info) { return info.param.name; });

struct ShiftedRun {
    std::string name;
    int x;
    int y;
    int ax;
    int ay;
    int bx;
    int by;
    int weight;
    int count;
};

class ShiftedRows : public ::testing::TestWithParam<ShiftedRun> {};

// Each sample of a row moved whole, mixed with the other picture's, is the
// single samples at its points mixed; with a picture of the same size and
// with a smaller one; with AVX2 (where there is) and without.
TEST_P(ShiftedRows, AreTheSingleSamplesMixed) {
    const ShiftedRun& r = GetParam();
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    const Image smaller = paint(41, 29, 2);
    const Pixels::Sampler fromA(a.picture());
    for (const Image* other : {&b, &smaller}) {
        const Pixels::Sampler fromB(other->picture());
        for (bool avx2 : {false, true}) {
            Pixels::AllowAvx2(avx2);
            if (avx2 && !Pixels::UsesAvx2())
                continue;
            std::vector<std::uint32_t> out(static_cast<std::size_t>(r.count));
            fromA.MixedShifted(fromB, r.x, r.y, r.ax, r.ay, r.bx, r.by, r.weight, r.count,
                               reinterpret_cast<std::uint8_t*>(out.data()));
            for (int k = 0; k < r.count; ++k) {
                const int at = (r.x + k) * 65536;
                const std::uint32_t mine = fromA.Pixel(at + r.ax, r.y * 65536 + r.ay);
                const std::uint32_t theirs = fromB.Pixel(at + r.bx, r.y * 65536 + r.by);
                std::uint32_t expected;
                Pixels::Mix(reinterpret_cast<std::uint8_t*>(&expected), reinterpret_cast<const std::uint8_t*>(&mine),
                            reinterpret_cast<const std::uint8_t*>(&theirs), r.weight);
                EXPECT_EQ(out[k], expected) << r.name << (avx2 ? " with" : " without") << " AVX2, "
                                            << other->width << " wide, sample " << k;
            }
        }
    }
    Pixels::AllowAvx2(true);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ShiftedRows,
    ::testing::Values(
        ShiftedRun{"Inside", 3, 5, 1234, 2 * 65536 + 40000, -65536 - 5000, 4 * 65536 + 7, 100, 31},
        // From past the left edge to past the right one, each picture its own
        // way.
        ShiftedRun{"PastBothEnds", 0, 9, -7 * 65536 - 300, 700, 9 * 65536 + 65000, -3 * 65536, 77, 53},
        ShiftedRun{"BackwardsFromTheRight", 20, 30, -20 * 65536 + 17, -30 * 65536 + 65535, 32 * 65536, 6 * 65536 + 9,
                   200, 33},
        // Rows above, on the last one and below the pictures: read one by
        // one.
        ShiftedRun{"RowAbove", 2, 0, 4 * 65536, -100, 65536, -65536, 128, 40},
        ShiftedRun{"OnTheLastRow", 1, 35, 2 * 65536 + 300, 65536, 3 * 65536, 65536 + 65535, 60, 40},
        ShiftedRun{"RowBelow", 1, 36, 0, 65536, 0, 90000, 190, 40},
        // On the pixels themselves, with each picture alone.
        ShiftedRun{"OnThePixelsAllA", 4, 4, 0, 0, 65536, 65536, 0, 45},
        ShiftedRun{"OnThePixelsAllB", 4, 4, 65536, -65536, 0, 0, 256, 45},
        // Fractions that round to a whole pixel.
        ShiftedRun{"FractionsRoundedUp", 0, 3, 2 * 65536 + 65500, 65450, -5 * 65536 + 65535, 65408, 99, 48},
        ShiftedRun{"Short", 10, 10, 32768, 16384, -32768, -16384, 128, 3},
        ShiftedRun{"EightAndFour", 7, 11, 5000, 6000, 7000, 8000, 31, 12},
        ShiftedRun{"None", 7, 11, 5000, 6000, 7000, 8000, 31, 0}),
    [](const auto& info) { return info.param.name; });

// A sample a little right of and between dark pixels, with one bright pixel
// at the lower right, stays dark: at these places the lower right weight was
// -1 once, which turned the sample full bright. One by one and four at once.
TEST(Sampling, ASampleBesideABrightCornerStaysDark) {
    Image square(2, 2);
    std::fill(square.bytes.begin() + 12, square.bytes.end(), 255);
    const Pixels::Sampler sampler(square.picture());
    const std::pair<int, int> places[] = {{1, 128}, {2, 64}, {4, 32}, {8, 16}, {16, 8}, {32, 4}, {64, 2}, {128, 1}};
    for (const auto& [fx, fy] : places) {
        std::uint32_t four[4];
        sampler.Row(fx * 256, fy * 256, 0, 0, 4, four);
        for (const std::uint32_t pixel : {sampler.Pixel(fx * 256, fy * 256), four[0], four[3]})
            for (int c = 0; c < 4; ++c)
                EXPECT_LE((pixel >> (8 * c)) & 0xFF, 1u) << fx << "/256 across, " << fy << "/256 down, byte " << c;
    }
}

}  // namespace
