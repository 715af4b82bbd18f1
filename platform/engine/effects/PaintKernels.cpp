// The kernels that repaint the picture: oil paint, half-tone, colour brush,
// tilt-shift, VHS.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectColorBrush.h"
#include "engine/effects/SettingsEffectHalfTone.h"
#include "engine/effects/SettingsEffectOilPaint.h"
#include "engine/effects/SettingsEffectTiltShiftRMK.h"
#include "engine/effects/SettingsEffectVHS.h"

namespace Korvel::FF {

using namespace Pixels;

namespace {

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
        auto add = [&](int x, int sign) {
            const std::uint8_t* p = row + Clamp(x, 0, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * p[c];
        };
        for (int x = -radius; x <= radius; ++x)
            add(x, 1);
        std::uint32_t* target = across + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            std::memcpy(target + x * 4, sum, sizeof sum);
            add(x + radius + 1, 1);
            add(x - radius, -1);
        }
    }
    const std::uint32_t area = static_cast<std::uint32_t>(2 * radius + 1) * (2 * radius + 1);
    std::uint32_t* sum = across + static_cast<std::size_t>(w) * h * 4;
    std::fill(sum, sum + static_cast<std::size_t>(w) * 4, 0u);
    auto addRow = [&](int y, int sign) {
        const std::uint32_t* row = across + static_cast<std::size_t>(Clamp(y, 0, h - 1)) * w * 4;
        for (int i = 0; i < w * 4; ++i)
            sum[i] += sign * row[i];
    };
    for (int y = -radius; y <= radius; ++y)
        addRow(y, 1);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* target = scratch.pixels.data() + static_cast<std::size_t>(y) * w * 4;
        for (int i = 0; i < w * 4; ++i)
            target[i] = static_cast<std::uint8_t>((sum[i] + area / 2) / area);
        addRow(y + radius + 1, 1);
        addRow(y - radius, -1);
    }
}

}  // namespace

void Render(const Proc::SettingsEffectOilPaint& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // Each pixel takes the mean colour of the most common of 16 brightness
    // bands round it.
    const int r = static_cast<int>(std::lround(Clamp(double(settings.radius) * in.height / 1080.0, 1.0, 16.0)));
    constexpr int BANDS = 16;
    for (int y = 0; y < in.height; ++y) {
        int count[BANDS] = {};
        int sums[BANDS][3] = {};
        auto column = [&](int x, int sign) {
            if (x < 0 || x >= in.width)
                return;
            for (int sy = std::max(0, y - r); sy <= std::min(in.height - 1, y + r); ++sy) {
                const std::uint8_t* p = At(in, x, sy);
                const int band = Luma(p) * BANDS >> 8;
                count[band] += sign;
                sums[band][0] += sign * p[0];
                sums[band][1] += sign * p[1];
                sums[band][2] += sign * p[2];
            }
        };
        for (int x = 0; x < r; ++x)
            column(x, 1);
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            column(x + r, 1);
            column(x - r - 1, -1);
            int best = 0;
            for (int band = 1; band < BANDS; ++band)
                if (count[band] > count[best])
                    best = band;
            const int n = std::max(count[best], 1);
            t[0] = static_cast<std::uint8_t>(sums[best][0] / n);
            t[1] = static_cast<std::uint8_t>(sums[best][1] / n);
            t[2] = static_cast<std::uint8_t>(sums[best][2] / n);
            t[3] = At(in, x, y)[3];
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
    const auto& bg = settings.background;
    const auto& dot = settings.dot;
    ForEach(in, out, [&](int x, int y, const std::uint8_t* p, std::uint8_t* t) {
        const double u = x * c + y * s, v = -x * s + y * c;
        const double cu = (std::floor(u / cell) + 0.5) * cell, cv = (std::floor(v / cell) + 0.5) * cell;
        std::uint8_t centre[4];
        Sample(in, cu * c - cv * s, cu * s + cv * c, centre);
        const double dark = 1 - Luma(centre) / 255.0;
        const double reach = cell * 0.7071 * std::sqrt(dark);
        const bool inDot = dark >= 1 - threshold && std::hypot(u - cu, v - cv) < reach;
        std::memcpy(t, p, 4);
        Mix(t, inDot ? dot.blue : bg.blue, inDot ? dot.green : bg.green, inDot ? dot.red : bg.red,
            inDot ? std::max(opacity, 0.5) : opacity);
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
    ForEach(in, out, [&](int x, int y, const std::uint8_t* p, std::uint8_t* t) {
        const int line = static_cast<int>(std::floor((y * dx - x * dy) / 2));
        const double jitter = (Unit(static_cast<std::uint32_t>(line)) - 0.5) * length * rough;
        int sum[3] = {0, 0, 0};
        for (int i = 0; i < length; ++i) {
            const double along = i - length / 2.0 + jitter;
            std::uint8_t q[4];
            Sample(in, x + dx * along, y + dy * along, q);
            sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
        }
        for (int ch = 0; ch < 3; ++ch)
            t[ch] = static_cast<std::uint8_t>(sum[ch] / length);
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
        double Side(double fx, double fy) const { return a * fx + b * fy + c; }
    };
    const Line upperLine(settings.upperA, settings.upperB, settings.upperC);
    const Line lowerLine(settings.lowerA, settings.lowerB, settings.lowerC);
    for (int y = 0; y < in.height; ++y) {
        const double fy = (y + 0.5) / in.height;
        const std::uint8_t* blurred = scratch.pixels.data() + static_cast<std::size_t>(y) * in.width * 4;
        std::uint8_t* t = At(out, 0, y);
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4, p += 4, blurred += 4) {
            const double fx = (x + 0.5) / in.width;
            // Sharp between the lines, blurred more the farther beyond them.
            const double upper = upperLine.Side(fx, fy);
            const double lower = lowerLine.Side(fx, fy);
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
