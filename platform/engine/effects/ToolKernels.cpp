// The kernels of the editing tools' effects: part of the picture in part of
// the frame, opacity, colour correction, the vertical-video fix and masks.
#include "engine/effects/MatrixInverse.h"
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/RowSlices.h"
#include "engine/effects/SettingsEffectFixVertVideo.h"
#include "engine/effects/SettingsEffectMagicEnhance.h"
#include "engine/effects/SettingsEffectMask.h"
#include "engine/effects/SettingsEffectOpacity.h"
#include "engine/effects/SettingsEffectSubFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// The pixels [x0, x1) x [y0, y1) of a frame.
struct PixelBox {
    int x0, y0, x1, y1;
};

// Running sums of each byte of `in` over [x0, x) x [y0, y) of an area, for
// box means within it. The sums wrap past 2^32, as their differences do.
class BoxSums {
public:
    // Slices of rows are summed at once, each as if nothing lay above it;
    // then each slice's rows take the totals of the slices above.
    BoxSums(const ConstBgraRows& in, const PixelBox& area, std::vector<std::uint32_t>& sums)
        : sums_(sums), area_(area), columns_(area.x1 - area.x0 + 1) {
        const std::size_t rowSize = static_cast<std::size_t>(columns_) * 4;
        const int rows = area.y1 - area.y0;
        sums_.resize(rowSize * (rows + 1));
        std::fill(row(0), row(1), 0);
        const std::vector<std::uint32_t> zeros(rowSize, 0);
        std::vector<int> starts;
        std::mutex startsMutex;
        ForRowSlices(rows, [&](int from, int to) {
            {
                const std::lock_guard<std::mutex> lock(startsMutex);
                starts.push_back(from);
            }
            for (int j = from; j < to; ++j) {
                const std::uint8_t* p = At(in, area.x0, area.y0 + j);
                std::uint32_t running[4] = {0, 0, 0, 0};
                const std::uint32_t* above = j == from ? zeros.data() : row(j);
                std::uint32_t* here = row(j + 1);
                std::fill(here, here + 4, 0);
                for (int i = 1; i < columns_; ++i, p += 4)
                    for (int c = 0; c < 4; ++c) {
                        running[c] += p[c];
                        here[i * 4 + c] = above[i * 4 + c] + running[c];
                    }
            }
        });
        std::sort(starts.begin(), starts.end());
        if (starts.size() < 2)
            return;
        // The totals above each slice: those above the slice before it and
        // that slice's own last row.
        std::vector<std::uint32_t> carries(rowSize * starts.size(), 0);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            const std::uint32_t* before = &carries[rowSize * (k - 1)];
            const std::uint32_t* last = row(starts[k]);
            std::uint32_t* carry = &carries[rowSize * k];
            for (std::size_t i = 0; i < rowSize; ++i)
                carry[i] = before[i] + last[i];
        }
        ForRowSlices(rows, [&](int from, int to) {
            for (int j = std::max(from, starts[1]); j < to; ++j) {
                const auto slice = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), j) -
                                                            starts.begin() - 1);
                const std::uint32_t* carry = &carries[rowSize * slice];
                std::uint32_t* here = row(j + 1);
                for (std::size_t i = 0; i < rowSize; ++i)
                    here[i] += carry[i];
            }
        });
    }

    // The mean B, G, R and A of the box [x0, x1) x [y0, y1), clipped to the
    // area.
    void Mean(int x0, int y0, int x1, int y1, double mean[4]) const {
        x0 = Clamp(x0, area_.x0, area_.x1) - area_.x0, x1 = Clamp(x1, area_.x0, area_.x1) - area_.x0;
        y0 = Clamp(y0, area_.y0, area_.y1) - area_.y0, y1 = Clamp(y1, area_.y0, area_.y1) - area_.y0;
        const double size = static_cast<double>(x1 - x0) * (y1 - y0);
        const std::uint32_t *topLeft = row(y0) + x0 * 4, *topRight = row(y0) + x1 * 4;
        const std::uint32_t *bottomLeft = row(y1) + x0 * 4, *bottomRight = row(y1) + x1 * 4;
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t total = bottomRight[c] - bottomLeft[c] - topRight[c] + topLeft[c];
            mean[c] = size <= 0 ? 0 : total / size;
        }
    }

private:
    const std::uint32_t* row(int j) const { return &sums_[static_cast<std::size_t>(j) * columns_ * 4]; }
    std::uint32_t* row(int j) { return &sums_[static_cast<std::size_t>(j) * columns_ * 4]; }

    std::vector<std::uint32_t>& sums_;
    PixelBox area_;
    int columns_;
};

void MixColour(std::uint8_t* p, const double colour[3], double amount) {
    Mix(p, colour[0], colour[1], colour[2], amount);
}

}  // namespace

void Render(const Proc::SettingsEffectSubFrame& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    const auto& source = settings.source;
    const auto& target = settings.target;
    const double left = target.left * in.width, right = target.right * in.width;
    const double top = target.top * in.height, bottom = target.bottom * in.height;
    const bool shown = right > left && bottom > top;
    for (int y = 0; y < in.height; ++y) {
        std::uint8_t* t = At(out, 0, y);
        const double py = y + 0.5;
        for (int x = 0; x < in.width; ++x, t += 4) {
            const double px = x + 0.5;
            if (!shown || px < left || px >= right || py < top || py >= bottom) {
                t[0] = t[1] = t[2] = t[3] = 0;
                continue;
            }
            const double u = source.left + (px - left) / (right - left) * (source.right - source.left);
            const double v = source.top + (py - top) / (bottom - top) * (source.bottom - source.top);
            Sample(in, u * in.width, v * in.height, t);
        }
    }
}

void Render(const Proc::SettingsEffectOpacity& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    const double opacity = Clamp(settings.opacity, 0.0, 1.0);
    ForEach(in, out, [opacity](int, int, const std::uint8_t* s, std::uint8_t* t) {
        t[0] = s[0], t[1] = s[1], t[2] = s[2];
        t[3] = Byte(s[3] * opacity);
    });
}

// Tone first (white balance, levels, brightness, contrast, shadows and
// highlights, gamma; a table per channel), then colour (temperature, tint,
// hue turn and saturation, in YIQ).
void Render(const Proc::SettingsEffectMagicEnhance& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // What the automatic corrections need: channel totals and luma
    // percentiles, counted in slices of rows at once.
    std::array<long long, 256> histogram{};
    long long totals[3] = {0, 0, 0};
    if (settings.autoWhiteBalance || settings.autoContrast > 0) {
        std::mutex merge;
        ForRowSlices(in.height, [&](int from, int to) {
            std::array<long long, 256> counted{};
            long long summed[3] = {0, 0, 0};
            for (int y = from; y < to; ++y) {
                const std::uint8_t* p = At(in, 0, y);
                for (int x = 0; x < in.width; ++x, p += 4) {
                    ++counted[Luma(p)];
                    for (int c = 0; c < 3; ++c)
                        summed[c] += p[c];
                }
            }
            const std::lock_guard<std::mutex> lock(merge);
            for (int level = 0; level < 256; ++level)
                histogram[level] += counted[level];
            for (int c = 0; c < 3; ++c)
                totals[c] += summed[c];
        });
    }
    const double count = std::max(1.0, static_cast<double>(in.width) * in.height);
    auto percentile = [&](double share) {
        long long seen = 0;
        for (int level = 0; level < 256; ++level)
            if ((seen += histogram[level]) >= share * count)
                return level;
        return 255;
    };
    double gains[3] = {1, 1, 1};
    if (settings.autoWhiteBalance) {
        const double grey = static_cast<double>(totals[0] + totals[1] + totals[2]) / 3;
        for (int c = 0; c < 3; ++c)
            gains[c] = totals[c] > 0 ? Clamp(grey / static_cast<double>(totals[c]), 0.5, 2.0) : 1.0;
    }
    double low = 0, high = 255;
    if (settings.autoContrast > 0) {
        const double share = settings.autoContrast >= 2 ? 1.0 : 0.5;
        low = percentile(0.01) * share;
        high = 255 - (255 - percentile(0.99)) * share;
        if (high - low < 16)
            low = 0, high = 255;
    }
    const double brightness = Clamp(static_cast<double>(settings.brightness), -100.0, 100.0) / 200;
    const double contrast = 1 + Clamp(static_cast<double>(settings.contrast), -100.0, 100.0) / 100;
    const double shadows = Clamp(static_cast<double>(settings.shadows), -100.0, 100.0) / 400;
    const double highlights = Clamp(static_cast<double>(settings.highlights), -100.0, 100.0) / 400;
    const double gamma = Clamp(settings.gamma, 0.1, 10.0);
    std::uint8_t tone[3][256];
    for (int c = 0; c < 3; ++c)
        for (int level = 0; level < 256; ++level) {
            double v = (Clamp(level * gains[c], 0.0, 255.0) - low) / (high - low);
            v = Clamp(v, 0.0, 1.0);
            v = (v + brightness - 0.5) * contrast + 0.5;
            v = Clamp(v, 0.0, 1.0);
            v += shadows * (1 - v) * (1 - v) * 4 * v + highlights * v * v * 4 * (1 - v);
            v = std::pow(Clamp(v, 0.0, 1.0), 1 / gamma);
            tone[c][level] = Byte(v * 255);
        }
    const double warm = Clamp(static_cast<double>(settings.temperature), -100.0, 100.0) * 0.2;
    const double tint = Clamp(static_cast<double>(settings.tint), -100.0, 100.0) * 0.2;
    const double boost = settings.autoSaturation >= 2 ? 1.4 : settings.autoSaturation == 1 ? 1.2 : 1.0;
    const double saturation = Clamp(settings.saturation, 0.0, 4.0) * boost;
    // Hue grows from red to yellow to green: the other way round in (I, Q).
    const double turn = -settings.hue * PI / 180;
    const double cosine = std::cos(turn) * saturation, sine = std::sin(turn) * saturation;
    const bool colour = warm != 0 || tint != 0 || saturation != 1 || settings.hue % 360 != 0;
    ForEach(in, out, [&](int, int, const std::uint8_t* s, std::uint8_t* t) {
        double b = tone[0][s[0]], g = tone[1][s[1]], r = tone[2][s[2]];
        t[3] = s[3];
        if (colour) {
            r += warm, b -= warm, g -= tint;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            const double i0 = 0.596 * r - 0.274 * g - 0.322 * b;
            const double q0 = 0.211 * r - 0.523 * g + 0.312 * b;
            const double i = i0 * cosine - q0 * sine, q = i0 * sine + q0 * cosine;
            r = luma + 0.956 * i + 0.621 * q;
            g = luma - 0.272 * i - 0.647 * q;
            b = luma - 1.106 * i + 1.703 * q;
        }
        t[0] = Byte(b), t[1] = Byte(g), t[2] = Byte(r);
    });
}

// A tall picture fitted into a wide frame leaves empty bars (transparent or
// black) at its sides, or at top and bottom for the reverse: they are filled
// with the picture itself, enlarged to cover the frame, blurred and dimmed.
void Render(const Proc::SettingsEffectFixVertVideo&, const ConstBgraRows& in, const MutableBgraRows& out, const Moment&,
            Scratch& scratch) {
    Copy(in, out);
    auto empty = [&](int x, int y) {
        const std::uint8_t* p = At(in, x, y);
        return p[3] < 8 || (p[0] < 12 && p[1] < 12 && p[2] < 12);
    };
    int left = in.width, right = 0, top = in.height, bottom = 0;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            if (!empty(x, y)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    if (left >= right || (left == 0 && top == 0 && right == in.width && bottom == in.height))
        return;
    const int width = right - left, height = bottom - top;
    // The picture in cells of about a twelfth of its shorter side: their
    // means, drawn with linear steps between them, are the blurred copy.
    const int cell = std::max(1, std::min(width, height) / 12);
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    const BoxSums sums(in, {0, 0, in.width, in.height}, scratch.sums);
    std::vector<double> means(static_cast<std::size_t>(columns) * rows * 3);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            double mean[4];
            sums.Mean(left + i * cell, top + j * cell, std::min(right, left + (i + 1) * cell),
                      std::min(bottom, top + (j + 1) * cell), mean);
            std::copy(mean, mean + 3, &means[(static_cast<std::size_t>(j) * columns + i) * 3]);
        }
    const double scale = std::max(static_cast<double>(in.width) / width, static_cast<double>(in.height) / height);
    constexpr double DIM = 0.7;
    for (int y = 0; y < in.height; ++y) {
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            if (x >= left && x < right && y >= top && y < bottom)
                continue;
            const double gx =
                Clamp(((x + 0.5 - in.width / 2.0) / scale + width / 2.0) / cell - 0.5, 0.0, columns - 1.0);
            const double gy = Clamp(((y + 0.5 - in.height / 2.0) / scale + height / 2.0) / cell - 0.5, 0.0, rows - 1.0);
            const int i0 = static_cast<int>(gx), j0 = static_cast<int>(gy);
            const int i1 = std::min(i0 + 1, columns - 1), j1 = std::min(j0 + 1, rows - 1);
            const double fx = gx - i0, fy = gy - j0;
            for (int c = 0; c < 3; ++c) {
                auto mean = [&](int i, int j) { return means[(static_cast<std::size_t>(j) * columns + i) * 3 + c]; };
                const double value = (mean(i0, j0) * (1 - fx) + mean(i1, j0) * fx) * (1 - fy) +
                                     (mean(i0, j1) * (1 - fx) + mean(i1, j1) * fx) * fy;
                t[c] = Byte(value * DIM);
            }
            t[3] = 255;
        }
    }
}

namespace {

// One region of a mask: the unit square or circle placed by its matrix.
struct Region {
    std::optional<Proc::Matrix3x3> inverse;
    const Proc::SettingsEffectMask::FrameMask* frame;

    // How deep the frame point (u, v) lies inside: 0 on the border, 0.5 at
    // the centre, below 0 outside (in the region's own units).
    double Depth(double u, double v) const {
        if (!inverse)
            return -1;
        const Proc::Matrix3x3& m = *inverse;
        const double w = u * m.m13 + v * m.m23 + m.m33;
        if (w <= 0)
            return -1;
        const double a = (u * m.m11 + v * m.m21 + m.m31) / w;
        const double b = (u * m.m12 + v * m.m22 + m.m32) / w;
        if (frame->shape == 1) {
            // std::hypot's care for overflow costs more than the rest; a
            // point far enough out to overflow is outside all the same.
            const double da = a - 0.5, db = b - 0.5;
            return 0.5 - std::sqrt(da * da + db * db);
        }
        return std::min({a, 1 - a, b, 1 - b});
    }
};

// The pixels a region can reach: the box around the corners it is placed
// at, a pixel wider each way; the whole frame where a corner does not lie
// in front.
PixelBox ReachOf(const Proc::Matrix3x3& m, int width, int height) {
    constexpr double far = std::numeric_limits<double>::infinity();
    double left = far, top = far, right = -far, bottom = -far;
    for (const double a : {0.0, 1.0})
        for (const double b : {0.0, 1.0}) {
            const double w = a * m.m13 + b * m.m23 + m.m33;
            const double u = (a * m.m11 + b * m.m21 + m.m31) / w;
            const double v = (a * m.m12 + b * m.m22 + m.m32) / w;
            if (!(w > 0) || !std::isfinite(u) || !std::isfinite(v))
                return {0, 0, width, height};
            left = std::min(left, u), right = std::max(right, u);
            top = std::min(top, v), bottom = std::max(bottom, v);
        }
    const auto edge = [](double at, int size) { return static_cast<int>(Clamp(at, 0.0, static_cast<double>(size))); };
    return {edge(std::floor(left * width) - 1, width), edge(std::floor(top * height) - 1, height),
            edge(std::ceil(right * width) + 1, width), edge(std::ceil(bottom * height) + 1, height)};
}

// 1 well inside, 0 outside, a ramp as wide as `softness` of the half size.
double Cover(double depth, double softness) {
    if (softness <= 0)
        return depth >= 0 ? 1 : 0;
    return Clamp(depth / (softness * 0.5), 0.0, 1.0);
}

// Whether the point lies inside the region less than (du, dv) from its border.
bool OnOutline(const Region& region, double u, double v, double du, double dv) {
    return region.Depth(u, v) >= 0 && (region.Depth(u - du, v) < 0 || region.Depth(u + du, v) < 0 ||
                                       region.Depth(u, v - dv) < 0 || region.Depth(u, v + dv) < 0);
}

}  // namespace

// Conceal: each region is matted, blurred or pixelated by its method, mixed
// by its opacity. Highlight: what lies outside every region is matted or
// blurred by the mask's method, mixed by the mask's opacity. Outlines of
// the regions that ask for one are drawn in the frame colour.
void Render(const Proc::SettingsEffectMask& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    std::vector<Region> regions;
    for (const auto& frame : settings.frames)
        regions.push_back({InverseOf(frame.transform), &frame});
    if (regions.empty()) {
        Copy(in, out);
        return;
    }
    const double matte[3] = {settings.background[2] * 255.0, settings.background[1] * 255.0,
                             settings.background[0] * 255.0};
    const double line[3] = {settings.frameColour[2] * 255.0, settings.frameColour[1] * 255.0,
                            settings.frameColour[0] * 255.0};
    const int shorter = std::min(in.width, in.height);
    const int block = std::max(2, static_cast<int>(std::lround(Clamp(settings.pixelSize, 0.0, 1.0) * shorter / 2)));
    const int radius = std::max(2, shorter / 40);
    // The outline: a quarter of its width in the frame's shorter side, a pixel at least.
    const double band = std::max(1.0, Clamp(settings.outlineWidth, 0.0, 1.0) / 4 * shorter);
    const double du = band / in.width, dv = band / in.height;
    const bool highlight = settings.mode == Proc::SettingsEffectMask::MODE_HIGHLIGHT;
    const double strength = Clamp(settings.opacity, 0.0, 1.0);
    // A conceal changes nothing beyond its regions, a highlight all around them.
    PixelBox reach{0, 0, in.width, in.height};
    if (!highlight) {
        reach = {in.width, in.height, 0, 0};
        for (const auto& frame : settings.frames) {
            const PixelBox box = ReachOf(frame.transform, in.width, in.height);
            reach = {std::min(reach.x0, box.x0), std::min(reach.y0, box.y0), std::max(reach.x1, box.x1),
                     std::max(reach.y1, box.y1)};
        }
    }
    // Box means for the pixelation and the blurs, over the blocks and the
    // blur's reach around what changes; a matte needs none.
    const auto smudged = [](const Proc::SettingsEffectMask::FrameMask& frame) { return frame.method != 0; };
    const bool blurs =
        std::any_of(settings.frames.begin(), settings.frames.end(), smudged) || (highlight && settings.method == 1);
    std::optional<BoxSums> sums;
    if (blurs && reach.x0 < reach.x1 && reach.y0 < reach.y1) {
        const auto around = [&](int from, int to, int size) {
            return std::pair{std::max(0, std::min(from / block * block, from - radius)),
                             std::min(size, std::max((to + block - 1) / block * block, to + radius + 1))};
        };
        const auto [x0, x1] = around(reach.x0, reach.x1, in.width);
        const auto [y0, y1] = around(reach.y0, reach.y1, in.height);
        sums.emplace(in, PixelBox{x0, y0, x1, y1}, scratch.sums);
    }
    auto blurred = [&](int x, int y, double mean[4]) {
        sums->Mean(x - radius, y - radius, x + radius + 1, y + radius + 1, mean);
    };
    for (int y = 0; y < in.height; ++y)
        if (y < reach.y0 || y >= reach.y1)
            std::memcpy(At(out, 0, y), At(in, 0, y), static_cast<std::size_t>(in.width) * 4);
    // Rows are independent: each reads the source and the sums only.
    ForEachRow(std::max(0, reach.y1 - reach.y0), [&](int row) {
        const int y = reach.y0 + row;
        std::memcpy(At(out, 0, y), At(in, 0, y), static_cast<std::size_t>(in.width) * 4);
        std::uint8_t* t = At(out, reach.x0, y);
        const double v = (y + 0.5) / in.height;
        // The pixelation's block along the row and its mean, taken once a block.
        int meanBlock = -1;
        double blockMean[4];
        for (int x = reach.x0; x < reach.x1; ++x, t += 4) {
            const double u = (x + 0.5) / in.width;
            double inside = 0;
            bool outlined = false;
            for (const Region& region : regions) {
                const double depth = region.Depth(u, v);
                outlined = outlined || (region.frame->outline && OnOutline(region, u, v, du, dv));
                if (highlight) {
                    inside = std::max(inside, Cover(depth, Clamp(settings.smoothness, 0.0, 1.0)));
                    continue;
                }
                const double amount = Cover(depth, Clamp(region.frame->smoothness, 0.0, 1.0)) *
                                      Clamp(region.frame->opacity, 0.0, 1.0);
                if (amount <= 0)
                    continue;
                double mean[4];
                const double* colour = matte;
                if (region.frame->method == 2) {
                    if (x / block != meanBlock) {
                        meanBlock = x / block;
                        sums->Mean(meanBlock * block, y / block * block, (meanBlock + 1) * block,
                                   (y / block + 1) * block, blockMean);
                    }
                    colour = blockMean;
                } else if (region.frame->method == 1) {
                    blurred(x, y, mean);
                    colour = mean;
                }
                MixColour(t, colour, amount);
            }
            if (highlight && inside < 1) {
                double mean[4];
                if (settings.method == 1)
                    blurred(x, y, mean);
                MixColour(t, settings.method == 1 ? mean : matte, strength * (1 - inside));
            }
            if (outlined)
                MixColour(t, line, 1);
        }
    });
}

}  // namespace Korvel::FF
