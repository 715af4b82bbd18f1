// The kernels that repaint the picture: oil paint, half-tone, colour brush,
// tilt-shift, VHS.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectColorBrush.h"
#include "engine/effects/SettingsEffectHalfTone.h"
#include "engine/effects/SettingsEffectOilPaint.h"
#include "engine/effects/SettingsEffectTiltShiftRMK.h"
#include "engine/effects/SettingsEffectVHS.h"
#include "engine/frames/TargetClones.h"

#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// Adds, or takes, `n` numbers of `row` to those of `sum`.
void addTo(std::uint32_t* __restrict sum, const std::uint32_t* __restrict row, int n) {
    for (int i = 0; i < n; ++i)
        sum[i] += row[i];
}
void takeFrom(std::uint32_t* __restrict sum, const std::uint32_t* __restrict row, int n) {
    for (int i = 0; i < n; ++i)
        sum[i] -= row[i];
}

// A box blur of `in` over `radius` pixels each way into scratch.pixels
// (rows of width * 4 bytes).
void boxBlur(const ConstBgraRows& in, int radius, Scratch& scratch) {
    const int w = in.width, h = in.height;
    scratch.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // Sums across each row, then one running sum down the columns.
    scratch.sums.resize(static_cast<std::size_t>(w) * (h + 1) * 4);
    std::uint32_t* across = scratch.sums.data();
    for (int y = 0; y < h; ++y) {
        std::uint32_t sum[4] = {0, 0, 0, 0};
        const std::uint8_t* row = At(in, 0, y);
        auto pixel = [&](int x) { return row + Clamp(x, 0, w - 1) * 4; };
        for (int x = -radius; x <= radius; ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += pixel(x)[c];
        std::uint32_t* target = across + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            std::memcpy(target + x * 4, sum, sizeof sum);
            const std::uint8_t* entering = pixel(x + radius + 1);
            const std::uint8_t* leaving = pixel(x - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += entering[c] - leaving[c];
        }
    }
    const std::uint32_t area = static_cast<std::uint32_t>(2 * radius + 1) * (2 * radius + 1);
    // Rounded division by the area through multiplying: exact for areas
    // below 2^20 and sums up to 256 times the area.
    const std::uint64_t reciprocal = (std::uint64_t{1} << 48) / area + 1;
    std::uint32_t* sum = across + static_cast<std::size_t>(w) * h * 4;
    std::fill(sum, sum + static_cast<std::size_t>(w) * 4, 0u);
    auto rowOf = [&](int y) { return across + static_cast<std::size_t>(Clamp(y, 0, h - 1)) * w * 4; };
    for (int y = -radius; y <= radius; ++y)
        addTo(sum, rowOf(y), w * 4);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* target = scratch.pixels.data() + static_cast<std::size_t>(y) * w * 4;
        for (int i = 0; i < w * 4; ++i)
            target[i] = static_cast<std::uint8_t>((sum[i] + area / 2) * reciprocal >> 48);
        addTo(sum, rowOf(y + radius + 1), w * 4);
        takeFrom(sum, rowOf(y - radius), w * 4);
    }
}

// `in` made `factor` times smaller, each pixel the rounded mean of its
// block (those at the right and bottom edges may be smaller), kept in
// `buffer`; `in` itself at factor 1.
ConstBgraRows reduce(const ConstBgraRows& in, int factor, std::vector<std::uint8_t>& buffer) {
    if (factor <= 1)
        return in;
    const int w = (in.width + factor - 1) / factor, h = (in.height + factor - 1) / factor;
    buffer.resize(static_cast<std::size_t>(w) * h * 4);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(in.width) * 4);
    for (int y = 0; y < h; ++y) {
        const int top = y * factor, bottom = std::min(in.height, top + factor);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int row = top; row < bottom; ++row) {
            const std::uint8_t* source = At(in, 0, row);
            for (int i = 0; i < in.width * 4; ++i)
                sums[i] += source[i];
        }
        std::uint8_t* target = buffer.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int left = x * factor, right = std::min(in.width, left + factor);
            const std::uint32_t count = static_cast<std::uint32_t>((right - left) * (bottom - top));
            for (int c = 0; c < 4; ++c) {
                std::uint32_t sum = 0;
                for (int column = left; column < right; ++column)
                    sum += sums[column * 4 + c];
                target[x * 4 + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return {buffer.data(), static_cast<std::ptrdiff_t>(w) * 4, w, h};
}

// Oil paint: each pixel takes the mean colour of the most common of 16
// brightness bands within `r` pixels, the first such band on a tie. Each
// column keeps the counts of the bands (times 16) and their sums of blue,
// green and red over the rows round the current one; the window slides
// along the row by one column in and one out.
constexpr int BANDS = 16;
constexpr int BLOCK = BANDS * 4;

// A column's sums of one kind for the 16 bands, and the window's, in 16 or
// 32 bits.
using Narrow = std::uint16_t __attribute__((vector_size(BANDS * 2)));
using Wide = std::uint32_t __attribute__((vector_size(BANDS * 4)));

template <class V>
inline __attribute__((always_inline)) void oilPaint(const ConstBgraRows& in, const MutableBgraRows& out, int r,
                                                    Scratch& scratch) {
    const int w = in.width;
    // Exact division of a window's sum by a count through multiplying.
    const int most = (2 * r + 1) * (2 * r + 1);
    std::vector<std::uint64_t> reciprocals(most + 1);
    for (int n = 1; n <= most; ++n)
        reciprocals[n] = (std::uint64_t{1} << 32) / n + 1;
    // Columns -r - 1 to w + r - 1, those outside the picture empty.
    const int pad = r + 1;
    scratch.narrowSums.assign(static_cast<std::size_t>(w + 2 * r + 1) * BLOCK, 0);
    std::uint16_t* columns = scratch.narrowSums.data() + static_cast<std::size_t>(pad) * BLOCK;
    auto addRow = [&](int y, std::uint32_t sign) {
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < w; ++x, p += 4) {
            std::uint16_t* bin = columns + x * BLOCK + (Luma(p) * BANDS >> 8);
            bin[0] = static_cast<std::uint16_t>(bin[0] + sign * 16);
            for (int c = 0; c < 3; ++c)
                bin[BANDS * (c + 1)] = static_cast<std::uint16_t>(bin[BANDS * (c + 1)] + sign * p[c]);
        }
    };
    // Each band's rank from the last, below the count times 16: the greatest
    // of count and rank is the first band of the highest count.
    const V rank = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int y = 0; y < std::min(r, in.height); ++y)
        addRow(y, 1);
    for (int y = 0; y < in.height; ++y) {
        if (y + r < in.height)
            addRow(y + r, 1);
        if (y - r - 1 >= 0)
            addRow(y - r - 1, ~0u);
        // Counts, blues, greens and reds of columns -r - 1 to r - 1: the
        // window before the first step.
        V window[4] = {};
        // Adds (or takes) a column's sums to the window's.
        auto slide = [&window](const std::uint16_t* column, bool add) {
            for (int k = 0; k < 4; ++k) {
                Narrow sums;
                std::memcpy(&sums, column + k * BANDS, sizeof sums);
                if (add)
                    window[k] += __builtin_convertvector(sums, V);
                else
                    window[k] -= __builtin_convertvector(sums, V);
            }
        };
        for (int x = -pad; x < r; ++x)
            slide(columns + x * BLOCK, true);
        std::uint8_t* t = At(out, 0, y);
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < w; ++x, t += 4, p += 4) {
            slide(columns + (x + r) * BLOCK, true);
            slide(columns + (x - pad) * BLOCK, false);
            // The greatest lane, by halving.
            V top = window[0] | rank;
            V other = __builtin_shufflevector(top, top, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7);
            top = top > other ? top : other;
            other = __builtin_shufflevector(top, top, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3);
            top = top > other ? top : other;
            other = __builtin_shufflevector(top, top, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1);
            top = top > other ? top : other;
            other = __builtin_shufflevector(top, top, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0);
            top = top > other ? top : other;
            const unsigned highest = top[0];
            const int best = BANDS - 1 - static_cast<int>(highest & (BANDS - 1));
            const std::uint64_t reciprocal = reciprocals[std::max(highest >> 4, 1u)];
            for (int ch = 0; ch < 3; ++ch)
                t[ch] = static_cast<std::uint8_t>(window[ch + 1][best] * reciprocal >> 32);
            t[3] = p[3];
        }
    }
}

KORVEL_TARGET_CLONES void oilPaintNarrow(const ConstBgraRows& in, const MutableBgraRows& out, int r, Scratch& scratch) {
    oilPaint<Narrow>(in, out, r, scratch);
}
KORVEL_TARGET_CLONES void oilPaintWide(const ConstBgraRows& in, const MutableBgraRows& out, int r, Scratch& scratch) {
    oilPaint<Wide>(in, out, r, scratch);
}

}  // namespace

void Render(const Proc::SettingsEffectOilPaint& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    const int r = static_cast<int>(std::lround(Clamp(double(settings.radius) * in.height / 1080.0, 1.0, 16.0)));
    // A window's sums fit in 16 bits up to a radius of 7.
    if ((2 * r + 1) * (2 * r + 1) * 255 < 65536)
        oilPaintNarrow(in, out, r, scratch);
    else
        oilPaintWide(in, out, r, scratch);
}

void Render(const Proc::SettingsEffectHalfTone& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // Dots on a turned grid, one per cell, as large as the cell's centre is
    // dark; cells lighter than the threshold stay background.
    const double cell = std::max(4.0, std::min(Clamp(settings.scale, 0.0, 1.0) * in.height * 8, in.height / 2.0));
    const double angle = settings.angle * PI / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    const double opacity = Clamp(settings.opacity, 0.0, 1.0);
    const double threshold = Clamp(settings.threshold, 0.0, 1.0);
    // The grid coordinates' terms per column and per row.
    std::vector<double> uColumn(in.width), vColumn(in.width), uRow(in.height), vRow(in.height);
    for (int x = 0; x < in.width; ++x)
        uColumn[x] = x * c, vColumn[x] = -x * s;
    for (int y = 0; y < in.height; ++y)
        uRow[y] = y * s, vRow[y] = y * c;
    // Every cell the picture touches, with its dot's reach (negative where
    // the cell stays background).
    auto cellOf = [&](double coordinate) { return Floor(coordinate / cell); };
    int firstU = cellOf(uColumn[0] + uRow[0]), lastU = firstU, firstV = cellOf(vColumn[0] + vRow[0]), lastV = firstV;
    for (int x : {0, in.width - 1})
        for (int y : {0, in.height - 1}) {
            firstU = std::min(firstU, cellOf(uColumn[x] + uRow[y])), lastU = std::max(lastU, cellOf(uColumn[x] + uRow[y]));
            firstV = std::min(firstV, cellOf(vColumn[x] + vRow[y])), lastV = std::max(lastV, cellOf(vColumn[x] + vRow[y]));
        }
    const int cellsU = lastU - firstU + 1;
    std::vector<double> reaches(static_cast<std::size_t>(cellsU) * (lastV - firstV + 1));
    for (int iv = firstV; iv <= lastV; ++iv)
        for (int iu = firstU; iu <= lastU; ++iu) {
            const double cu = (iu + 0.5) * cell, cv = (iv + 0.5) * cell;
            std::uint8_t centre[4];
            Sample(in, cu * c - cv * s, cu * s + cv * c, centre);
            const double dark = 1 - Luma(centre) / 255.0;
            reaches[static_cast<std::size_t>(iv - firstV) * cellsU + iu - firstU] =
                dark >= 1 - threshold ? cell * 0.7071 * std::sqrt(dark) : -1;
        }
    // The mixed value of each channel's every level, over background and dot.
    // Dots of the background's own colour would not show: they keep the
    // picture's colours instead.
    const auto& bg = settings.background;
    const auto& dot = settings.dot;
    const bool colourDots = dot.red == bg.red && dot.green == bg.green && dot.blue == bg.blue;
    std::uint8_t mixed[2][3][256];
    for (int level = 0; level < 256; ++level) {
        std::uint8_t p[4] = {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                             static_cast<std::uint8_t>(level), 0};
        std::uint8_t q[4] = {p[0], p[1], p[2], 0};
        Mix(p, bg.blue, bg.green, bg.red, opacity);
        if (!colourDots)
            Mix(q, dot.blue, dot.green, dot.red, std::max(opacity, 0.5));
        for (int ch = 0; ch < 3; ++ch)
            mixed[0][ch][level] = p[ch], mixed[1][ch][level] = q[ch];
    }
    ForEach(in, out, [&](int x, int y, const std::uint8_t* p, std::uint8_t* t) {
        const double u = uColumn[x] + uRow[y], v = vColumn[x] + vRow[y];
        const int iu = cellOf(u), iv = cellOf(v);
        const double reach = reaches[static_cast<std::size_t>(iv - firstV) * cellsU + iu - firstU];
        bool inDot = false;
        if (reach > 0) {
            const double du = u - (iu + 0.5) * cell, dv = v - (iv + 0.5) * cell;
            // The squared distance decides unless it is within rounding of
            // the reach.
            const double distance = du * du + dv * dv, limit = reach * reach;
            inDot = distance < limit * (1 - 1e-9) || (distance <= limit * (1 + 1e-9) && std::hypot(du, dv) < reach);
        }
        const auto& table = mixed[inDot];
        t[0] = table[0][p[0]], t[1] = table[1][p[1]], t[2] = table[2][p[2]], t[3] = p[3];
    });
}

void Render(const Proc::SettingsEffectColorBrush& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // Each pixel is the mean along a stroke through it; the strokes of one
    // line along the direction share their jitter.
    const int length = Clamp(settings.size, 1, 32);
    const double angle = settings.angle * PI / 180;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double rough = Clamp(settings.rough, 0, 100) / 100.0;
    // The terms of the line's formula per row and per column, and the steps
    // of the stroke per line, worked out once a frame.
    std::vector<double> rowTerm(in.height), columnTerm(in.width);
    for (int y = 0; y < in.height; ++y)
        rowTerm[y] = y * dx;
    for (int x = 0; x < in.width; ++x)
        columnTerm[x] = x * dy;
    auto lineOf = [&](int x, int y) { return Floor((rowTerm[y] - columnTerm[x]) / 2); };
    const int first = std::min({lineOf(0, 0), lineOf(in.width - 1, 0), lineOf(0, in.height - 1),
                                lineOf(in.width - 1, in.height - 1)});
    const int last = std::max({lineOf(0, 0), lineOf(in.width - 1, 0), lineOf(0, in.height - 1),
                               lineOf(in.width - 1, in.height - 1)});
    std::vector<double> steps(static_cast<std::size_t>(last - first + 1) * length * 2);
    // Where no step lies just below a whole number, floor(x + step) is
    // x + floor(step) for every pixel: such lines keep whole offsets.
    std::vector<int> offsets(steps.size());
    std::vector<char> whole(static_cast<std::size_t>(last - first + 1));
    // And the offsets in bytes, for pixels that no stroke takes outside.
    std::vector<std::ptrdiff_t> jumps(static_cast<std::size_t>(last - first + 1) * length);
    const int margin = length + 1;
    for (int line = first; line <= last; ++line) {
        const double jitter = (Unit(static_cast<std::uint32_t>(line)) - 0.5) * length * rough;
        const std::size_t at = static_cast<std::size_t>(line - first) * length * 2;
        bool exact = true;
        for (int i = 0; i < length; ++i) {
            const double along = i - length / 2.0 + jitter;
            steps[at + i * 2] = dx * along;
            steps[at + i * 2 + 1] = dy * along;
        }
        for (std::size_t k = at; k < at + length * 2; ++k) {
            offsets[k] = Floor(steps[k]);
            const double fraction = steps[k] - offsets[k];
            exact = exact && (fraction == 0 || fraction < 1 - 1e-9);
        }
        whole[line - first] = exact;
        for (int i = 0; i < length; ++i)
            jumps[static_cast<std::size_t>(line - first) * length + i] =
                offsets[at + i * 2 + 1] * in.stride + offsets[at + i * 2] * 4;
    }
    // Division of a sum by the length through multiplying, exact for sums
    // this small.
    const std::uint64_t reciprocal = (std::uint64_t{1} << 32) / length + 1;
    auto paint = [&](std::uint8_t* t, const std::uint8_t* p, const std::uint64_t (&sum)[3]) {
        for (int ch = 0; ch < 3; ++ch)
            t[ch] = static_cast<std::uint8_t>(sum[ch] * reciprocal >> 32);
        if (settings.pType == 1)
            t[0] = t[1] = t[2] = static_cast<std::uint8_t>(std::min(255, Luma(t) + 40));
        t[3] = p[3];
    };
    // Bytes 0 and 2 of each pixel (of one or a pair): the sums of a stroke's
    // blue and red, and of its green and alpha after a shift, fit in 16 bits
    // each.
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFull;
    ForEachRow(in.height, [&](int y) {
        // Each pixel's line in the row, and one past the end that is none.
        std::vector<int> lines(static_cast<std::size_t>(in.width) + 1, -1);
        for (int x = 0; x < in.width; ++x)
            lines[x] = lineOf(x, y) - first;
        const bool rowInside = y >= margin && y < in.height - margin;
        const std::uint8_t* p = At(in, 0, y);
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width;) {
            const int line = lines[x];
            const bool inside = whole[line] && rowInside && x >= margin && x < in.width - margin;
            const std::ptrdiff_t* jump = &jumps[static_cast<std::size_t>(line) * length];
            if (inside && lines[x + 1] == line && x + 1 < in.width - margin) {
                // Two neighbours on one line: their strokes read pairs of
                // pixels side by side.
                std::uint64_t low = 0, high = 0;
                for (int i = 0; i < length; ++i) {
                    std::uint64_t pair;
                    std::memcpy(&pair, p + x * 4 + jump[i], sizeof pair);
                    low += pair & EVEN_BYTES;
                    high += pair >> 8 & EVEN_BYTES;
                }
                for (int half = 0; half < 2; ++half, low >>= 32, high >>= 32) {
                    const std::uint64_t sum[3] = {low & 0xFFFF, high & 0xFFFF, low >> 16 & 0xFFFF};
                    paint(t + (x + half) * 4, p + (x + half) * 4, sum);
                }
                x += 2;
                continue;
            }
            std::uint64_t sum[3] = {0, 0, 0};
            if (inside) {
                std::uint32_t low = 0, high = 0;
                for (int i = 0; i < length; ++i) {
                    std::uint32_t pixel;
                    std::memcpy(&pixel, p + x * 4 + jump[i], sizeof pixel);
                    low += pixel & static_cast<std::uint32_t>(EVEN_BYTES);
                    high += pixel >> 8 & static_cast<std::uint32_t>(EVEN_BYTES);
                }
                sum[0] = low & 0xFFFF, sum[1] = high & 0xFFFF, sum[2] = low >> 16;
            } else if (whole[line]) {
                const int* offset = &offsets[static_cast<std::size_t>(line) * length * 2];
                for (int i = 0; i < length; ++i) {
                    const std::uint8_t* q = At(in, Clamp(x + offset[i * 2], 0, in.width - 1),
                                               Clamp(y + offset[i * 2 + 1], 0, in.height - 1));
                    sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
                }
            } else {
                const double* step = &steps[static_cast<std::size_t>(line) * length * 2];
                for (int i = 0; i < length; ++i) {
                    const std::uint8_t* q = At(in, Clamp(Floor(x + step[i * 2]), 0, in.width - 1),
                                               Clamp(Floor(y + step[i * 2 + 1]), 0, in.height - 1));
                    sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
                }
            }
            paint(t + x * 4, p + x * 4, sum);
            ++x;
        }
    });
}

void Render(const Proc::SettingsEffectTiltShiftRMK& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    const int w = in.width;
    const int radius = Clamp(static_cast<int>(std::lround(Clamp(settings.blur, 0.0, 1.0) * in.height / 2)), 0, 200);
    // The blur runs on a picture `factor` times smaller and comes back to
    // full size bilinearly: of the factors that leave it 4 to 8 pixels, the
    // one whose box, `factor` times as wide, comes nearest the full box.
    int factor = 1, reducedRadius = radius;
    for (int f = std::max(1, radius / 8); f <= std::max(1, radius / 4); ++f) {
        const int r = static_cast<int>(std::lround(((2.0 * radius + 1) / f - 1) / 2));
        if (f == std::max(1, radius / 8) ||
            std::abs((2 * r + 1) * f - (2 * radius + 1)) <= std::abs((2 * reducedRadius + 1) * factor - (2 * radius + 1)))
            factor = f, reducedRadius = r;
    }
    boxBlur(reduce(in, factor, scratch.reduced), reducedRadius, scratch);
    const int rw = (w + factor - 1) / factor, rh = (in.height + factor - 1) / factor;
    // Each column's and row's two nearest reduced pixels and the weight of
    // the second, in 256ths.
    struct Tap {
        int first, second, weight;
    };
    auto tapsOf = [&](int size, int reducedSize) {
        std::vector<Tap> taps(size);
        for (int i = 0; i < size; ++i) {
            const double at = std::max((i + 0.5) / factor - 0.5, 0.0);
            const int first = std::min(Floor(at), reducedSize - 1);
            taps[i] = {first, std::min(first + 1, reducedSize - 1), static_cast<int>(std::lround((at - first) * 256))};
        }
        return taps;
    };
    const std::vector<Tap> columns = tapsOf(w, rw), rows = tapsOf(in.height, rh);
    // The blurred rows brought to full width (the reduced picture is no
    // longer needed).
    std::vector<std::uint8_t>& wide = scratch.reduced;
    wide.resize(static_cast<std::size_t>(rh) * w * 4);
    for (int y = 0; y < rh; ++y) {
        const std::uint8_t* source = scratch.pixels.data() + static_cast<std::size_t>(y) * rw * 4;
        std::uint8_t* target = wide.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const Tap& tap = columns[x];
            for (int c = 0; c < 4; ++c)
                target[x * 4 + c] = static_cast<std::uint8_t>(
                    (source[tap.first * 4 + c] * (256 - tap.weight) + source[tap.second * 4 + c] * tap.weight + 128) >> 8);
        }
    }
    // The signed distance from a line a * x + b * y + c = 0, as fractions of
    // the frame; a line with a coefficient that is not a number is all 0.
    struct Line {
        double a, b, c;
        Line(double a, double b, double c) : a(a), b(b), c(c) {
            const double norm = std::hypot(a, b);
            if (norm > 0)
                this->a /= norm, this->b /= norm, this->c /= norm;
            if (!std::isfinite(this->a + this->b + this->c))
                this->a = this->b = this->c = 0;
        }
    };
    const Line upperLine(settings.upperA, settings.upperB, settings.upperC);
    const Line lowerLine(settings.lowerA, settings.lowerB, settings.lowerC);
    std::vector<double> across(w);
    for (int x = 0; x < w; ++x)
        across[x] = (x + 0.5) / w;
    const int saturation = static_cast<int>(std::lround(Clamp(settings.saturation, 0.0, 4.0) * 256));
    ForEachRow(in.height, [&](int y) {
        // Per byte of the row: how much of the blur it takes, in 128ths
        // (none for alpha), and the blurred row.
        std::vector<std::int16_t> amounts(static_cast<std::size_t>(w) * 4);
        std::vector<std::uint8_t> blurred(static_cast<std::size_t>(w) * 4);
        // Sharp between the lines, blurred more the farther beyond them.
        const double down = (y + 0.5) / in.height;
        const double upperY = upperLine.b * down + upperLine.c, lowerY = lowerLine.b * down + lowerLine.c;
        int any = 0;
        for (int x = 0; x < w; ++x) {
            const double upper = upperLine.a * across[x] + upperY, lower = lowerLine.a * across[x] + lowerY;
            const double distance = std::min(std::abs(upper), std::abs(lower)) / 0.15;
            const int amount = (upper < 0) != (lower < 0) ? 0 : distance < 1 ? static_cast<int>(distance * 128 + 0.5) : 128;
            amounts[x * 4] = amounts[x * 4 + 1] = amounts[x * 4 + 2] = static_cast<std::int16_t>(amount);
            amounts[x * 4 + 3] = 0;
            any |= amount;
        }
        std::uint8_t* t = At(out, 0, y);
        const std::uint8_t* p = At(in, 0, y);
        if (any) {
            const Tap& row = rows[y];
            const std::uint8_t* top = wide.data() + static_cast<std::size_t>(row.first) * w * 4;
            const std::uint8_t* bottom = wide.data() + static_cast<std::size_t>(row.second) * w * 4;
            for (int i = 0; i < w * 4; ++i)
                blurred[i] = static_cast<std::uint8_t>((top[i] * (256 - row.weight) + bottom[i] * row.weight + 128) >> 8);
            for (int i = 0; i < w * 4; ++i)
                t[i] = static_cast<std::uint8_t>(p[i] + (((blurred[i] - p[i]) * amounts[i] + 64) >> 7));
        } else {
            std::memcpy(t, p, static_cast<std::size_t>(w) * 4);
        }
        if (saturation != 256)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* q = t + x * 4;
                const int grey = (q[0] * 29 + q[1] * 150 + q[2] * 77 + 128) >> 8;
                for (int c = 0; c < 3; ++c)
                    q[c] = static_cast<std::uint8_t>(Clamp(grey + (((q[c] - grey) * saturation + 128) >> 8), 0, 255));
            }
    });
}

void Render(const Proc::SettingsEffectVHS& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const double seconds = at.Seconds();
    const auto tick = static_cast<std::uint32_t>(at.Tick());
    const double band = (seconds * settings.speed - std::floor(seconds * settings.speed)) * in.height;
    const double shift = Clamp(settings.shift, 0.0, 1.0) * in.width;
    const int bleed = Clamp(static_cast<int>(Clamp(settings.smoothness, 0.0, 10.0) * in.width * 0.003), 0, in.width);
    const double relief = Clamp(settings.relief, 0.0, 4.0);
    ForEachRow(in.height, [&](int y) {
        const bool inBand = std::abs(y - band) < in.height * 0.05;
        const int offset = static_cast<int>((Unit(y / 4, tick) - 0.5) * shift * (inBand ? 1.0 : 0.2));
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            const int sx = Clamp(x + offset, 0, in.width - 1);
            const std::uint8_t* p = At(in, sx, y);
            const std::uint8_t* left = At(in, Clamp(sx - bleed, 0, in.width - 1), y);
            const std::uint8_t* right = At(in, Clamp(sx + bleed, 0, in.width - 1), y);
            const std::uint8_t* before = At(in, Clamp(sx - 1, 0, in.width - 1), y);
            const double edge = (Luma(p) - Luma(before)) * relief;
            t[0] = Byte(right[0] + edge);
            t[1] = Byte(p[1] + edge);
            t[2] = Byte(left[2] + edge);
            t[3] = p[3];
        }
    });
}

}  // namespace Korvel::FF
