// The kernels that repaint the picture: oil paint, half-tone, colour brush,
// tilt-shift, VHS.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectColorBrush.h"
#include "engine/effects/SettingsEffectHalfTone.h"
#include "engine/effects/SettingsEffectOilPaint.h"
#include "engine/effects/SettingsEffectTiltShiftRMK.h"
#include "engine/effects/SettingsEffectVHS.h"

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

}  // namespace

void Render(const Proc::SettingsEffectOilPaint& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    // Each pixel takes the mean colour of the most common of 16 brightness
    // bands round it.
    const int r = static_cast<int>(std::lround(Clamp(double(settings.radius) * in.height / 1080.0, 1.0, 16.0)));
    constexpr int BANDS = 16;
    // The counts of the bands, then their sums of blue, green and red: one
    // block per column over the rows round the current one, and one over the
    // window.
    constexpr int BLOCK = BANDS * 4;
    // Exact division of a window's sum by a count through multiplying.
    const int most = (2 * r + 1) * (2 * r + 1);
    std::vector<std::uint64_t> reciprocals(most + 1);
    for (int n = 1; n <= most; ++n)
        reciprocals[n] = (std::uint64_t{1} << 32) / n + 1;
    const int w = in.width;
    scratch.sums.assign(static_cast<std::size_t>(w) * BLOCK, 0u);
    const std::uint32_t* columns = scratch.sums.data();
    std::uint32_t window[BLOCK];
    auto addRow = [&](int y, std::uint32_t sign) {
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < w; ++x, p += 4) {
            std::uint32_t* bin = scratch.sums.data() + x * BLOCK + (Luma(p) * BANDS >> 8);
            bin[0] += sign, bin[BANDS] += sign * p[0], bin[BANDS * 2] += sign * p[1], bin[BANDS * 3] += sign * p[2];
        }
    };
    auto addColumn = [&](int x) {
        const std::uint32_t* column = columns + x * BLOCK;
        for (int i = 0; i < BLOCK; ++i)
            window[i] += column[i];
    };
    auto takeColumn = [&](int x) {
        const std::uint32_t* column = columns + x * BLOCK;
        for (int i = 0; i < BLOCK; ++i)
            window[i] -= column[i];
    };
    for (int y = 0; y < std::min(r, in.height); ++y)
        addRow(y, 1);
    for (int y = 0; y < in.height; ++y) {
        if (y + r < in.height)
            addRow(y + r, 1);
        if (y - r - 1 >= 0)
            addRow(y - r - 1, ~0u);
        std::fill(std::begin(window), std::end(window), 0u);
        for (int x = 0; x < std::min(r, w); ++x)
            addColumn(x);
        std::uint8_t* t = At(out, 0, y);
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < w; ++x, t += 4, p += 4) {
            if (x + r < w)
                addColumn(x + r);
            if (x - r - 1 >= 0)
                takeColumn(x - r - 1);
            // The first band of the highest count, without branches.
            int best = 0;
            std::uint32_t bestCount = window[0];
            for (int band = 1; band < BANDS; ++band) {
                const bool more = window[band] > bestCount;
                best = more ? band : best;
                bestCount = more ? window[band] : bestCount;
            }
            const std::uint32_t* bin = window + best;
            const std::uint64_t reciprocal = reciprocals[std::max(bin[0], 1u)];
            for (int ch = 0; ch < 3; ++ch)
                t[ch] = static_cast<std::uint8_t>(bin[BANDS * (ch + 1)] * reciprocal >> 32);
            t[3] = p[3];
        }
    }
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
    const auto& bg = settings.background;
    const auto& dot = settings.dot;
    std::uint8_t mixed[2][3][256];
    for (int level = 0; level < 256; ++level) {
        std::uint8_t p[4] = {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                             static_cast<std::uint8_t>(level), 0};
        std::uint8_t q[4] = {p[0], p[1], p[2], 0};
        Mix(p, bg.blue, bg.green, bg.red, opacity);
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
    ForEach(in, out, [&](int x, int y, const std::uint8_t* p, std::uint8_t* t) {
        const int line = lineOf(x, y) - first;
        const std::size_t at = static_cast<std::size_t>(line) * length * 2;
        std::uint64_t sum[3] = {0, 0, 0};
        if (whole[line] && x >= margin && y >= margin && x < in.width - margin && y < in.height - margin) {
            const std::ptrdiff_t* jump = &jumps[static_cast<std::size_t>(line) * length];
            for (int i = 0; i < length; ++i) {
                const std::uint8_t* q = p + jump[i];
                sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
            }
        } else if (whole[line]) {
            const int* offset = &offsets[at];
            for (int i = 0; i < length; ++i) {
                const std::uint8_t* q = At(in, Clamp(x + offset[i * 2], 0, in.width - 1),
                                           Clamp(y + offset[i * 2 + 1], 0, in.height - 1));
                sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
            }
        } else {
            const double* step = &steps[at];
            for (int i = 0; i < length; ++i) {
                const std::uint8_t* q = At(in, Clamp(Floor(x + step[i * 2]), 0, in.width - 1),
                                           Clamp(Floor(y + step[i * 2 + 1]), 0, in.height - 1));
                sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
            }
        }
        for (int ch = 0; ch < 3; ++ch)
            t[ch] = static_cast<std::uint8_t>(sum[ch] * reciprocal >> 32);
        if (settings.pType == 1)
            t[0] = t[1] = t[2] = static_cast<std::uint8_t>(std::min(255, Luma(t) + 40));
        t[3] = p[3];
    });
}

void Render(const Proc::SettingsEffectTiltShiftRMK& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    const int radius = Clamp(static_cast<int>(std::lround(Clamp(settings.blur, 0.0, 1.0) * in.height / 2)), 0, 200);
    boxBlur(in, radius, scratch);
    const double saturation = Clamp(settings.saturation, 0.0, 4.0);
    // The signed distance from a line a * x + b * y + c = 0, as fractions of
    // the frame.
    struct Line {
        double a, b, c;
        Line(double a, double b, double c) : a(a), b(b), c(c) {
            const double norm = std::hypot(a, b);
            if (norm > 0)
                this->a /= norm, this->b /= norm, this->c /= norm;
        }
    };
    const Line upperLine(settings.upperA, settings.upperB, settings.upperC);
    const Line lowerLine(settings.lowerA, settings.lowerB, settings.lowerC);
    // The lines' terms in x, per column.
    std::vector<double> upperX(in.width), lowerX(in.width);
    for (int x = 0; x < in.width; ++x) {
        const double fx = (x + 0.5) / in.width;
        upperX[x] = upperLine.a * fx, lowerX[x] = lowerLine.a * fx;
    }
    for (int y = 0; y < in.height; ++y) {
        const double fy = (y + 0.5) / in.height;
        const double upperY = upperLine.b * fy, lowerY = lowerLine.b * fy;
        const std::uint8_t* blurred = scratch.pixels.data() + static_cast<std::size_t>(y) * in.width * 4;
        std::uint8_t* t = At(out, 0, y);
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4, p += 4, blurred += 4) {
            // Sharp between the lines, blurred more the farther beyond them.
            const double upper = upperX[x] + upperY + upperLine.c;
            const double lower = lowerX[x] + lowerY + lowerLine.c;
            const bool between = (upper < 0) != (lower < 0);
            const double amount = between ? 0 : Clamp(std::min(std::abs(upper), std::abs(lower)) / 0.15, 0.0, 1.0);
            double colour[3];
            for (int c = 0; c < 3; ++c)
                colour[c] = p[c] + (blurred[c] - p[c]) * amount;
            const double grey = colour[0] * 0.114 + colour[1] * 0.587 + colour[2] * 0.299;
            for (int c = 0; c < 3; ++c)
                t[c] = Byte(grey + (colour[c] - grey) * saturation);
            t[3] = p[3];
        }
    }
}

void Render(const Proc::SettingsEffectVHS& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const double seconds = at.Seconds();
    const auto tick = static_cast<std::uint32_t>(at.Tick());
    const double band = (seconds * settings.speed - std::floor(seconds * settings.speed)) * in.height;
    const double shift = Clamp(settings.shift, 0.0, 1.0) * in.width;
    const int bleed = Clamp(static_cast<int>(Clamp(settings.smoothness, 0.0, 10.0) * in.width * 0.003), 0, in.width);
    const double relief = Clamp(settings.relief, 0.0, 4.0);
    for (int y = 0; y < in.height; ++y) {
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
    }
}

}  // namespace Korvel::FF
