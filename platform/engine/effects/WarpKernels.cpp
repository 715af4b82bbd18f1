// The kernels that move pixels: mirror, twirl, vertigo, camera shake, glass
// mosaic, diffuse, fish-eye.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectCameraShake.h"
#include "engine/effects/SettingsEffectDiffuse.h"
#include "engine/effects/SettingsEffectFishEye.h"
#include "engine/effects/SettingsEffectGlassMosaic.h"
#include "engine/effects/SettingsEffectMirror.h"
#include "engine/effects/SettingsEffectTwirl.h"
#include "engine/effects/SettingsEffectVertigo.h"

#include <limits>
#include <string>
#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// Where position i of n comes from when `mode` reflects one half onto the
// other (1: the first half onto the second, 2: the second onto the first).
int reflected(int i, int n, int mode) {
    if (mode == 1 && i >= n / 2)
        return n - 1 - i;
    if (mode == 2 && i < n / 2)
        return n - 1 - i;
    return i;
}

// Draws `in` through the affine map from output (x, y) to the source
// (ax * x + bx * y + cx, ay * x + by * y + cy), clamped at the edges.
void affine(const ConstBgraRows& in, const MutableBgraRows& out, double ax, double bx, double cx, double ay,
            double by, double cy) {
    ForEachRow(out.height, [&](int y) {
        double sx = bx * y + cx;
        double sy = by * y + cy;
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < out.width; ++x, sx += ax, sy += ay, t += 4)
            Sample(in, sx, sy, t);
    });
}

// A smooth wobble from -1 to 1 over time: octaves of sines, each weighed by
// `persistence` times the one before.
double wobble(double seconds, double frequency, double persistence, std::uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        const double phase = Unit(seed, octave) * 2 * PI;
        sum += weight * std::sin(2 * PI * frequency * (1 << octave) * seconds + phase);
        total += weight;
        weight *= persistence;
    }
    return total > 0 ? sum / total : 0;
}

}  // namespace

void Render(const Proc::SettingsEffectMirror& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    ForEachRow(in.height, [&](int y) {
        const std::uint8_t* row = At(in, 0, reflected(y, in.height, settings.horizontal));
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4)
            std::memcpy(t, row + reflected(x, in.width, settings.vertical) * 4, 4);
    });
}

void Render(const Proc::SettingsEffectTwirl& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const double seconds = at.Seconds();
    const double rotate = settings.startRotate + settings.speedRotate * seconds;
    const double twist = settings.startTwirl + settings.speedTwirl * seconds;
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    const double radius = std::max(std::min(cx, cy), 1.0);
    // The turn depends only on the distance from the centre: a table of it.
    constexpr int STEPS = 1024;
    double cosines[STEPS + 1], sines[STEPS + 1];
    for (int i = 0; i <= STEPS; ++i) {
        const double r = static_cast<double>(i) / STEPS;
        const double turn = 2 * PI * (rotate * (1 - r) + twist * (1 - r) * (1 - r));
        cosines[i] = std::cos(turn);
        sines[i] = std::sin(turn);
    }
    ForEachRow(in.height, [&](int y) {
        std::uint8_t* t = At(out, 0, y);
        const double dy = y + 0.5 - cy;
        for (int x = 0; x < in.width; ++x, t += 4) {
            const double dx = x + 0.5 - cx;
            const double r = std::sqrt(dx * dx + dy * dy) / radius;
            if (r >= 1) {
                std::memcpy(t, At(in, x, y), 4);
                continue;
            }
            const int i = static_cast<int>(r * STEPS);
            Sample(in, cx + dx * cosines[i] - dy * sines[i], cy + dx * sines[i] + dy * cosines[i], t);
        }
    });
}

void Render(const Proc::SettingsEffectVertigo& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    // The picture zoomed now, half mixed with it zoomed three frames ago.
    const double scale = Clamp(settings.scale, 0.0, 4.0);
    auto zoomAt = [&](long long tick) { return 1 + scale * (1 + std::sin(2 * PI * settings.speed * tick)) / 2; };
    const double now = 1 / zoomAt(at.Tick()), before = 1 / zoomAt(at.Tick() - 3);
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    ForEachRow(in.height, [&](int y) {
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            std::uint8_t a[4], b[4];
            Sample(in, cx + (x + 0.5 - cx) * now, cy + (y + 0.5 - cy) * now, a);
            Sample(in, cx + (x + 0.5 - cx) * before, cy + (y + 0.5 - cy) * before, b);
            for (int c = 0; c < 4; ++c)
                t[c] = static_cast<std::uint8_t>((a[c] + b[c] + 1) / 2);
        }
    });
}

void Render(const Proc::SettingsEffectCameraShake& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const double seconds = at.Seconds();
    const double frequency = Clamp(settings.frequency, 0.0, 100.0) * 5;
    const double persistence = Clamp(settings.persistence, 0.0, 1.0);
    // Shifts of up to a tenth of the frame per unit, turns up to a tenth of a
    // radian per unit; a small zoom hides most of the edges.
    const double dx = Clamp(settings.shiftX, -10.0, 10.0) * 0.1 * in.width * wobble(seconds, frequency, persistence, 1);
    const double dy = Clamp(settings.shiftY, -10.0, 10.0) * 0.1 * in.height * wobble(seconds, frequency, persistence, 2);
    const double angle = Clamp(settings.rotate, -10.0, 10.0) * 0.1 * wobble(seconds, frequency, persistence, 3);
    const double zoom = 1 / (1 + std::abs(settings.shiftX) * 0.05 + std::abs(settings.rotate) * 0.05);
    const double c = std::cos(angle) * zoom, s = std::sin(angle) * zoom;
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    // Source = centre + R * (out - centre) - shift.
    affine(in, out, c, -s, cx - c * cx + s * cy - dx, s, c, cy - s * cx - c * cy - dy);
}

void Render(const Proc::SettingsEffectGlassMosaic& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    auto count = [](double repeats) {
        return Clamp(static_cast<int>(std::lround(1 / std::max(std::abs(repeats), 1e-3))), 1, 256);
    };
    const int columns = count(settings.repeatsH), rows = count(settings.repeatsV);
    const double tileW = static_cast<double>(in.width) / columns, tileH = static_cast<double>(in.height) / rows;
    const double turn = 2 * PI * settings.angle;
    const double c = std::cos(turn), s = std::sin(turn);
    const double curve = Clamp(settings.curve, -1.0, 1.0);
    // Per column its tile and its place across the tile.
    std::vector<int> columnOf(in.width);
    std::vector<double> uOf(in.width);
    for (int x = 0; x < in.width; ++x) {
        columnOf[x] = Clamp(static_cast<int>(x / tileW), 0, columns - 1);
        uOf[x] = (x + 0.5) / tileW - columnOf[x] - 0.5;
    }
    ForEachRow(in.height, [&](int y) {
        const int row = Clamp(static_cast<int>(y / tileH), 0, rows - 1);
        const double v = (y + 0.5) / tileH - row - 0.5;
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            const int column = columnOf[x];
            const double u = uOf[x];
            // Each tile shows its own part of the picture turned and bulged.
            const double bulge = 1 - curve * (u * u + v * v) * 2;
            const double su = (u * c - v * s) * bulge, sv = (u * s + v * c) * bulge;
            Sample(in, (column + 0.5 + su) * tileW, (row + 0.5 + sv) * tileH, t);
        }
    });
}

void Render(const Proc::SettingsEffectDiffuse& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const double reach = Clamp(settings.level, 0.0, 1.0) * in.height;
    const std::uint32_t chance = static_cast<std::uint32_t>(Clamp(settings.prob, 0.0, 1.0) * 4294967295.0);
    const auto tick = static_cast<std::uint32_t>(at.Tick());
    ForEachRow(in.height, [&](int y) {
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            const std::uint32_t h = Hash(x, y, tick);
            if (h >= chance || chance == 0) {
                std::memcpy(t, At(in, x, y), 4);
                continue;
            }
            const double ox = ((h & 0xFFFF) / 65535.0 - 0.5) * 2 * reach;
            const double oy = ((Hash(h) & 0xFFFF) / 65535.0 - 0.5) * 2 * reach;
            Sample(in, x + ox, y + oy, t);
        }
    });
}

void Render(const Proc::SettingsEffectFishEye& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    // A lens: the source of a point at distance r from the centre lies at
    // r * (1 + k1 * r^2 + k2 * r^4), r in half diagonals, and is read half a
    // pixel right of and below that; points whose source is off the picture
    // are clear.
    const double k1 = Clamp(settings.deviation * 5, -1.0, 1.0), k2 = k1 / 2;
    const int w = in.width, h = in.height;
    constexpr auto OFF = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::min());
    // Per pixel: the bytes (signed) to its source's top-left neighbour, or OFF, and
    // the weights of the right and lower neighbours in 256ths. The same for
    // every frame of a size.
    const std::string key = "fish-eye " + std::to_string(w) + " " + std::to_string(h) + " " +
                            std::to_string(in.stride) + " " + std::to_string(k1);
    if (scratch.key != key) {
        scratch.key = key;
        scratch.sums.resize(static_cast<std::size_t>(w) * h * 2);
        const double centreX = w / 2, centreY = h / 2;
        const double reach = (double(w) * w + double(h) * h) / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = x - centreX, dy = y - centreY;
                const double r2 = (dx * dx + dy * dy) / reach;
                const double scale = 1 + k1 * r2 + k2 * r2 * r2;
                const double sx = centreX + dx * scale + 0.5, sy = centreY + dy * scale + 0.5;
                std::uint32_t* entry = &scratch.sums[(static_cast<std::size_t>(y) * w + x) * 2];
                if (!(sx >= 0 && sy >= 0 && sx < w && sy < h)) {
                    entry[0] = OFF;
                    continue;
                }
                // The last column and row read from the one before.
                const int left = std::min(Floor(sx), std::max(w - 2, 0)), top = std::min(Floor(sy), std::max(h - 2, 0));
                const auto right = static_cast<std::uint32_t>(Clamp(static_cast<int>(std::lround((sx - left) * 256)), 0, 256));
                const auto down = static_cast<std::uint32_t>(Clamp(static_cast<int>(std::lround((sy - top) * 256)), 0, 256));
                entry[0] = static_cast<std::uint32_t>(static_cast<std::int32_t>(top * in.stride + left * 4));
                entry[1] = right | down << 16;
            }
    }
    const std::ptrdiff_t across = w > 1 ? 4 : 0, below = h > 1 ? in.stride : 0;
    ForEachRow(h, [&](int y) {
        const std::uint32_t* entry = &scratch.sums[static_cast<std::size_t>(y) * w * 2];
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < w; ++x, entry += 2, t += 4) {
            if (entry[0] == OFF) {
                std::memset(t, 0, 4);
                continue;
            }
            const std::uint8_t* p = in.data + static_cast<std::int32_t>(entry[0]);
            const std::uint32_t right = entry[1] & 0xFFFF, down = entry[1] >> 16;
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t upper = p[c] * (256 - right) + p[c + across] * right;
                const std::uint32_t lower = p[c + below] * (256 - right) + p[c + below + across] * right;
                t[c] = static_cast<std::uint8_t>((upper * (256 - down) + lower * down + 32768) >> 16);
            }
        }
    });
}

}  // namespace Korvel::FF
