// The fast pixel loops of the transitions against plain per-pixel
// reference forms of the same drawing, in double, on small pictures of odd
// sizes.
#include <engine/transitions/Pictures.h>
#include <engine/transitions/PixelMath.h>
#include <engine/transitions/SettingsTransitionBlur.h>
#include <engine/transitions/TransitionRenderer.h>
#include <engine/transitions/TransitionRenderers.h>
#include <engine/transitions/TwistRenderer.h>
#include <engine/transitions/WarpRenderer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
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

// ---- Warps --------------------------------------------------------------------------

// The pixels of `out` with a channel more than one level off `expected`.
int pixelsOffByMoreThanOne(const Image& out, const Image& expected) {
    int off = 0;
    for (std::size_t i = 0; i < out.bytes.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            if (std::abs(out.bytes[i + k] - expected.bytes[i + k]) > 1) {
                ++off;
                break;
            }
    return off;
}

// The field on the corners of 16-pixel cells, interpolated in between in
// double; the nearest samples, clamped to the picture.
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
            auto sample = [&](const Image& from, double sx, double sy, int c) {
                return from.at(std::clamp(static_cast<int>(std::floor(x + sx + 0.5)), 0, a.width - 1),
                               std::clamp(static_cast<int>(std::floor(y + sy + 0.5)), 0, a.height - 1), c);
            };
            const int weight = Pixels::Weight(lerp(&WarpRenderer::Warp::weight));
            for (int c = 0; c < 4; ++c)
                out.bytes[(static_cast<std::size_t>(y) * a.width + x) * 4 + c] = static_cast<std::uint8_t>(
                    (sample(a, lerp(&WarpRenderer::Warp::ax), lerp(&WarpRenderer::Warp::ay), c) * (256 - weight) +
                     sample(b, lerp(&WarpRenderer::Warp::bx), lerp(&WarpRenderer::Warp::by), c) * weight + 128) >>
                    8);
        }
    return out;
}

struct WarpCase {
    std::string name;
    WarpRenderer::Field field;
};

class WarpKernel : public ::testing::TestWithParam<WarpCase> {};

// Tolerance: a sample that lies within rounding of half-way between two
// pixels may be taken from either, and a weight may be a step off, in one
// pixel of a hundred at most; all others are the reference's.
TEST_P(WarpKernel, DrawsThePlainInterpolatedFieldWithinRounding) {
    const WarpCase& c = GetParam();
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    WarpRenderer renderer(c.field);
    for (double progress : {0.25, 0.6}) {
        const Image out = render(renderer, a, b, progress);
        const Image expected = warpReference(c.field, a, b, progress);
        const int off = pixelsOffByMoreThanOne(out, expected);
        EXPECT_LE(off, 53 * 37 / 100) << c.name << " at " << progress;
    }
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
        // A zoom about the middle: inside the picture for A, past it for B.
        // (Scales that put many samples at exact halves would count their
        // rounding as faults.)
        WarpCase{"Zoom",
                 [](double x, double y, int width, int height, double p, WarpRenderer::Warp& w) {
                     const double dx = x - (width - 1) / 2.0;
                     const double dy = y - (height - 1) / 2.0;
                     w = {-dx * 0.4137 * p, -dy * 0.3791 * p, dx * 1.0731 * (1 - p), dy * 0.9623 * (1 - p), p};
                 }}),
    [](const auto& info) { return info.param.name; });

// ---- Twist ---------------------------------------------------------------------------

// Each strip across the direction, at one of 1024 steps along it, turned
// about the middle line: its pixels come from the strip's own line,
// stretched by 1 / |cos| of the turn and shaded; B once past the half.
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
    Image out(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const double along = std::round((x * dx + y * dy - low) / span * 1024) / 1024;
            const double turn = std::clamp(progress * 1.6 - along * 0.6, 0.0, 1.0) * pi;
            const double c = std::abs(std::cos(turn));
            const double shift = (x * px + y * py - middle) * (c > 1e-6 ? 1 / c - 1 : 1e6);
            const int sx = static_cast<int>(std::lround(x + shift * px));
            const int sy = static_cast<int>(std::lround(y + shift * py));
            std::uint8_t* o = &out.bytes[(static_cast<std::size_t>(y) * a.width + x) * 4];
            if (sx < 0 || sy < 0 || sx >= a.width || sy >= a.height) {
                o[0] = o[1] = o[2] = 0;
                o[3] = 255;
                continue;
            }
            const Image& from = turn > pi / 2 ? b : a;
            const int shade = Pixels::Weight(0.5 + 0.5 * c);
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<std::uint8_t>((from.at(sx, sy, k) * shade + 128) >> 8);
            o[3] = from.at(sx, sy, 3);
        }
    return out;
}

// Tolerance: a pixel whose strip lies within rounding of a step's edge,
// or whose sample lies within rounding of half-way between two pixels, may
// differ; one in fifty at most.
TEST(TwistKernel, DrawsThePlainTurnedStripsInEveryDirection) {
    const Image a = paint(53, 37, 0);
    const Image b = paint(53, 37, 1);
    const int directions[8][2] = {{0, 1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, -1}};
    for (const auto& d : directions) {
        Korvel::FF::TwistRenderer renderer(d[0], d[1]);
        for (double progress : {0.3, 0.55, 0.8}) {
            const Image out = render(renderer, a, b, progress);
            const Image expected = twistReference(d[0], d[1], a, b, progress);
            const int off = pixelsOffByMoreThanOne(out, expected);
            EXPECT_LE(off, 53 * 37 / 50) << "direction " << d[0] << "," << d[1] << " at " << progress;
        }
    }
}

}  // namespace
