// The kernels that change colours pixel by pixel, in place of their
// position: posterize, colour burn and exchange, stripes, vignette, pop art.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectColorMixBurn.h"
#include "engine/effects/SettingsEffectColorMixExchange.h"
#include "engine/effects/SettingsEffectPopArt.h"
#include "engine/effects/SettingsEffectPosterize.h"
#include "engine/effects/SettingsEffectStripes.h"
#include "engine/effects/SettingsEffectVignetteFilter.h"

#include <array>
#include <string>
#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

using Table = std::array<std::uint8_t, 256>;

// Each of `levels` (2 to 256) bands of values maps to one evenly spread level.
Table posterized(int levels) {
    levels = Clamp(levels, 2, 256);
    Table table;
    for (int v = 0; v < 256; ++v) {
        const int band = v * levels / 256;
        table[v] = Byte(band * 255.0 / (levels - 1));
    }
    return table;
}

void applyTable(const ConstBgraRows& in, const MutableBgraRows& out, const Table& table) {
    ForEach(in, out, [&](int, int, const std::uint8_t* s, std::uint8_t* t) {
        t[0] = table[s[0]];
        t[1] = table[s[1]];
        t[2] = table[s[2]];
        t[3] = s[3];
    });
}

// Red, green and blue (0 to 1) of a hue in turns at full saturation.
void hueColour(double hue, double& r, double& g, double& b) {
    hue -= std::floor(hue);
    auto channel = [&](double offset) {
        const double k = std::fmod(hue * 6 + offset, 6.0);
        return 1 - std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    r = channel(5);
    g = channel(3);
    b = channel(1);
}

}  // namespace

void Render(const Proc::SettingsEffectPosterize& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    const Table table = posterized(settings.colorsNumber);
    if (!settings.grey) {
        applyTable(in, out, table);
        return;
    }
    ForEach(in, out, [&](int, int, const std::uint8_t* s, std::uint8_t* t) {
        t[0] = t[1] = t[2] = table[Luma(s)];
        t[3] = s[3];
    });
}

void Render(const Proc::SettingsEffectColorMixBurn& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // Colour burn of the picture over itself, mixed in by the strength.
    const double strength = Clamp(settings.strength, 0.0, 1.0);
    Table table;
    for (int v = 0; v < 256; ++v) {
        const double burnt = v == 0 ? 0 : std::max(0.0, 255 - (255.0 - v) * 255 / v);
        table[v] = Byte(v + (burnt - v) * strength);
    }
    applyTable(in, out, table);
}

void Render(const Proc::SettingsEffectColorMixExchange& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    // The colour in the brightness of each pixel: black stays black, white
    // takes the colour at full brightness.
    const auto& c = settings.color;
    ForEach(in, out, [&](int, int, const std::uint8_t* s, std::uint8_t* t) {
        const int light = Luma(s);
        const int shade = light < 128 ? 0 : (light - 128) * 2;
        t[0] = Byte((c.blue * light + (255 - c.blue) * shade) / 255.0);
        t[1] = Byte((c.green * light + (255 - c.green) * shade) / 255.0);
        t[2] = Byte((c.red * light + (255 - c.red) * shade) / 255.0);
        t[3] = s[3];
    });
}

void Render(const Proc::SettingsEffectStripes& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    const int count = Clamp(settings.count, 1, in.height);
    const int keep = Byte((1 - Clamp(settings.deep, 0.0, 1.0)) * 256);
    for (int y = 0; y < in.height; ++y) {
        // The second half of each stripe is dark.
        const bool dark = (static_cast<long long>(y) * count * 2 / in.height) % 2 == 1;
        const std::uint8_t* s = At(in, 0, y);
        std::uint8_t* t = At(out, 0, y);
        if (!dark) {
            std::memcpy(t, s, static_cast<std::size_t>(in.width) * 4);
            continue;
        }
        for (int x = 0; x < in.width; ++x, s += 4, t += 4) {
            t[0] = static_cast<std::uint8_t>(s[0] * keep >> 8);
            t[1] = static_cast<std::uint8_t>(s[1] * keep >> 8);
            t[2] = static_cast<std::uint8_t>(s[2] * keep >> 8);
            t[3] = s[3];
        }
    }
}

void Render(const Proc::SettingsEffectVignetteFilter& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    const double radius = std::max(Clamp(settings.radius, 0.0, 4.0), 1e-3);
    const double soft = std::max(Clamp(settings.softness, 0.0, 4.0), 1e-3);
    const double strength = settings.color.alpha / 255.0;
    const double aspect = settings.fit ? 1.0 : static_cast<double>(in.width) / std::max(in.height, 1);
    // Shapes: how far a point (dx, dy from the centre, in frame heights) lies
    // from the centre, 1 at the radius.
    const int shape = Clamp(settings.shape, 0, 5);
    auto distance = [&](double dx, double dy) {
        switch (shape) {
        case 1:
            return std::hypot(dx * aspect, dy);
        case 2:
            return std::hypot(dx * 0.7, dy * 1.2);
        case 3:
            return std::pow(std::pow(std::abs(dx), 4) + std::pow(std::abs(dy), 4), 0.25) * 1.1;
        case 4:
            return std::hypot(dx * 1.3, dy * 0.8);
        case 5:
            return std::max(std::abs(dx), std::abs(dy)) * 1.05;
        default:
            return std::hypot(dx, dy);
        }
    };
    // The shading of each pixel is the same for every frame of a size: one
    // row of weights per row, computed once into the scratch table.
    const std::string key = std::to_string(in.width) + " " + std::to_string(in.height) + " " +
                            std::to_string(shape) + " " + std::to_string(settings.invert) + " " +
                            std::to_string(settings.fit) + " " + std::to_string(settings.color.alpha) + " " +
                            std::to_string(radius) + " " + std::to_string(soft) + " " +
                            std::to_string(settings.centerX) + " " + std::to_string(settings.centerY);
    if (scratch.key != key) {
    scratch.key = key;
    scratch.pixels.resize(static_cast<std::size_t>(in.width) * in.height);
    for (int y = 0; y < in.height; ++y) {
        std::uint8_t* weights = scratch.pixels.data() + static_cast<std::size_t>(y) * in.width;
        const double dy = (y + 0.5) / in.height - settings.centerY;
        for (int x = 0; x < in.width; ++x) {
            const double dx = (x + 0.5) / in.width - settings.centerX;
            double edge = Clamp((distance(dx, dy) - radius) / soft + 0.5, 0.0, 1.0);
            edge = edge * edge * (3 - 2 * edge);
            weights[x] = Byte((settings.invert ? 1 - edge : edge) * strength * 255);
        }
    }
    }
    ForEach(in, out, [&](int x, int y, const std::uint8_t* s, std::uint8_t* t) {
        const int w = scratch.pixels[static_cast<std::size_t>(y) * in.width + x];
        t[0] = static_cast<std::uint8_t>((s[0] * (255 - w) + settings.color.blue * w + 127) / 255);
        t[1] = static_cast<std::uint8_t>((s[1] * (255 - w) + settings.color.green * w + 127) / 255);
        t[2] = static_cast<std::uint8_t>((s[2] * (255 - w) + settings.color.red * w + 127) / 255);
        t[3] = s[3];
    });
}

void Render(const Proc::SettingsEffectPopArt& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    const int tiles = Clamp(settings.tiles, 1, 16);
    const Table levels = posterized(settings.levels);
    const double saturation = Clamp(settings.saturation, 0.0, 1.0);
    const double contrast = Clamp(settings.contrast, 0.0, 1.0);
    // Per column its tile and the column of the picture it shows.
    std::vector<int> tileOf(in.width), sourceOf(in.width);
    for (int x = 0; x < in.width; ++x) {
        tileOf[x] = x * tiles / in.width;
        sourceOf[x] = Clamp(x * tiles - tileOf[x] * in.width, 0, in.width - 1);
    }
    // Per tile of the current row of tiles, the colour that each brightness
    // turns into.
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(tiles) * 256 * 3);
    int coloursRow = -1;
    for (int y = 0; y < in.height; ++y) {
        const int row = y * tiles / in.height;
        const double sy = (y * tiles - row * in.height) + 0.5;
        if (row != coloursRow) {
            for (int column = 0; column < tiles; ++column) {
                double r, g, b;
                hueColour(settings.hueStart + settings.hueStep * (row * tiles + column), r, g, b);
                for (int luma = 0; luma < 256; ++luma) {
                    // The tile's picture in posterized brightness.
                    double light = levels[luma] / 255.0;
                    light = Clamp((light - 0.5) * (1 + contrast) + 0.5, 0.0, 1.0);
                    // Dark levels in the tile's colour, light ones towards white.
                    auto tint = [&](double c) {
                        const double base = (1 - saturation) * 0.5 + saturation * c;
                        return 255 * (base + (1 - base) * light);
                    };
                    std::uint8_t* colour = &colours[(static_cast<std::size_t>(column) * 256 + luma) * 3];
                    colour[0] = Byte(tint(b));
                    colour[1] = Byte(tint(g));
                    colour[2] = Byte(tint(r));
                }
            }
            coloursRow = row;
        }
        const std::uint8_t* source = At(in, 0, Clamp(static_cast<int>(sy), 0, in.height - 1));
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, t += 4) {
            const std::uint8_t* s = source + sourceOf[x] * 4;
            const std::uint8_t* colour = &colours[(static_cast<std::size_t>(tileOf[x]) * 256 + Luma(s)) * 3];
            t[0] = colour[0];
            t[1] = colour[1];
            t[2] = colour[2];
            t[3] = s[3];
        }
    }
}

}  // namespace Korvel::FF
