// The kernels that draw over the picture: film strip, retro artefacts, lens
// flare, light leaks, flying objects.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectFilmStrip.h"
#include "engine/effects/SettingsEffectFlyingObjects.h"
#include "engine/effects/SettingsEffectLensFlare.h"
#include "engine/effects/SettingsEffectLightLeaks.h"
#include "engine/effects/SettingsEffectRetroArtefacts.h"

namespace Korvel::FF {

using namespace Pixels;

namespace {

void fillRect(const MutableBgraRows& out, int x0, int y0, int x1, int y1, std::uint8_t grey) {
    for (int y = std::max(y0, 0); y < std::min(y1, out.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, out.width); ++x) {
            std::uint8_t* t = At(out, x, y);
            t[0] = t[1] = t[2] = grey;
            t[3] = 255;
        }
}

// A soft light of colour (B, G, R) round (cx, cy) out to `reach` pixels,
// added in screen mode; `strength` 0 to 1.
struct Glow {
    double cx, cy, reach;
    double b, g, r;
    double strength;
};

void shine(const MutableBgraRows& out, const Glow* glows, int count) {
    ForEachRow(out.height, [&](int y) {
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < out.width; ++x, t += 4) {
            double b = 0, g = 0, r = 0;
            for (int i = 0; i < count; ++i) {
                const Glow& glow = glows[i];
                const double d = ((x - glow.cx) * (x - glow.cx) + (y - glow.cy) * (y - glow.cy)) / (glow.reach * glow.reach);
                if (d >= 1)
                    continue;
                const double w = (1 - d) * (1 - d) * glow.strength;
                b += glow.b * w, g += glow.g * w, r += glow.r * w;
            }
            if (b > 0 || g > 0 || r > 0)
                Screen(t, b, g, r);
        }
    });
}

}  // namespace

void Render(const Proc::SettingsEffectFilmStrip& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch&) {
    Copy(in, out);
    const int w = in.width, h = in.height;
    switch (settings.type) {
    case Proc::SettingsEffectFilmStrip::TOP_AND_BOTTOM: {
        const int bar = std::max(1, h / 10), hole = std::max(1, bar / 2), step = std::max(2, w / 16);
        fillRect(out, 0, 0, w, bar, 16);
        fillRect(out, 0, h - bar, w, h, 16);
        for (int x = step / 4; x < w; x += step) {
            fillRect(out, x, bar / 4, x + step / 2, bar / 4 + hole, 235);
            fillRect(out, x, h - bar + bar / 4, x + step / 2, h - bar + bar / 4 + hole, 235);
        }
        break;
    }
    case Proc::SettingsEffectFilmStrip::SLIDE: {
        const int frame = std::max(1, std::min(w, h) / 8);
        fillRect(out, 0, 0, w, frame, 220);
        fillRect(out, 0, h - frame, w, h, 220);
        fillRect(out, 0, 0, frame, h, 220);
        fillRect(out, w - frame, 0, w, h, 220);
        break;
    }
    default: {
        const int bar = std::max(1, w / 12), hole = std::max(1, bar / 2), step = std::max(2, h / 8);
        fillRect(out, 0, 0, bar, h, 16);
        fillRect(out, w - bar, 0, w, h, 16);
        for (int y = step / 4; y < h; y += step) {
            fillRect(out, bar / 4, y, bar / 4 + hole, y + step / 2, 235);
            fillRect(out, w - bar + bar / 4, y, w - bar + bar / 4 + hole, y + step / 2, 235);
        }
        break;
    }
    }
}

void Render(const Proc::SettingsEffectRetroArtefacts& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    const auto tick = static_cast<std::uint32_t>(at.Tick());
    const int lift = settings.shake ? static_cast<int>((Unit(tick, 7) - 0.5) * in.height * 0.02) : 0;
    const double grain = Clamp(settings.grain, 0, 100) * 1.0;
    const double roll = Clamp(settings.rollerTrack, 0, 100) / 100.0;
    const double rollAt = roll > 0 ? std::fmod(tick * roll * 0.02, 1.0) * in.height : -1e9;
    ForEachRow(in.height, [&](int y) {
        const std::uint8_t* s = At(in, 0, Clamp(y + lift, 0, in.height - 1));
        std::uint8_t* t = At(out, 0, y);
        const double darken = std::abs(y - rollAt) < in.height * 0.04 ? 1 - 0.5 * roll : 1;
        const double dy = (y + 0.5) / in.height - 0.5;
        for (int x = 0; x < in.width; ++x, s += 4, t += 4) {
            double factor = darken;
            if (settings.vignetting) {
                const double dx = (x + 0.5) / in.width - 0.5;
                factor *= 1 - 1.6 * (dx * dx + dy * dy);
            }
            const double noise = grain > 0 ? (Unit(x, y, tick) - 0.5) * grain : 0;
            t[0] = Byte(s[0] * factor + noise);
            t[1] = Byte(s[1] * factor + noise);
            t[2] = Byte(s[2] * factor + noise);
            t[3] = s[3];
        }
    });
    // Light scratches down the whole frame, a new set every frame.
    const int scratches = Clamp(settings.scratches, 0, 100) / 10;
    for (int i = 0; i < scratches; ++i) {
        const int x = static_cast<int>(Unit(tick, i, 3) * in.width);
        for (int y = 0; y < in.height; ++y) {
            std::uint8_t* t = At(out, x, y);
            t[0] = t[1] = t[2] = static_cast<std::uint8_t>(std::max<int>(t[1], 200));
        }
    }
}

void Render(const Proc::SettingsEffectLensFlare& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    Copy(in, out);
    const int preset = settings.preset;
    if (preset < 0 || preset > 5)
        return;
    // Each preset: where the light is (fractions of the frame) and its colour.
    struct Look {
        double x, y, b, g, r;
    };
    static const Look looks[] = {{0.3, 0.25, 230, 240, 255}, {0.2, 0.2, 180, 230, 255}, {0.8, 0.15, 255, 220, 180},
                                 {0.5, 0.1, 200, 255, 255},  {0.15, 0.7, 120, 180, 255}, {0.85, 0.8, 255, 160, 200}};
    const Look& look = looks[preset];
    const double drift = 0.02 * std::sin(at.Seconds());
    const double lx = (look.x + drift) * in.width, ly = look.y * in.height;
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    const double size = in.height;
    // The light, then ghosts along the line through the centre.
    const Glow glows[] = {{lx, ly, size * 0.35, look.b, look.g, look.r, 1.0},
                          {lx, ly, size * 0.06, 255, 255, 255, 1.0},
                          {2 * cx - lx * 0.6 - cx * 0.4, 2 * cy - ly * 0.6 - cy * 0.4, size * 0.08, look.b, look.g, look.r, 0.35},
                          {2 * cx - lx, 2 * cy - ly, size * 0.14, look.r, look.g, look.b, 0.25}};
    shine(out, glows, 4);
}

void Render(const Proc::SettingsEffectLightLeaks& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    Copy(in, out);
    const int preset = Clamp(settings.preset, 0, 15);
    // A warm or coloured light from one corner, wandering slowly.
    const double hue = preset / 16.0 * 2 * PI;
    const double r = 200 + 55 * std::cos(hue), g = 120 + 80 * std::cos(hue - 2.1), b = 60 + 60 * std::cos(hue + 2.1);
    const double corner = preset % 4;
    const double fx = (corner == 1 || corner == 2) ? 1 : 0, fy = corner >= 2 ? 1 : 0;
    const double wander = 0.1 * std::sin(at.Seconds() * 0.7 + preset);
    const Glow glows[] = {{(fx + wander) * in.width, (fy - wander) * in.height, in.width * 0.8, b, g, r, 0.85}};
    shine(out, glows, 1);
}

void Render(const Proc::SettingsEffectFlyingObjects& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment& at, Scratch&) {
    Copy(in, out);
    const Proc::ImageHandler* image = settings.image.get();
    if (!image || !image->data || image->width <= 0 || image->height <= 0)
        return;
    const double seconds = at.Seconds();
    const int count = Clamp(settings.count, 0, 1000);
    const double direction = settings.direction * PI / 180;
    const double ux = std::cos(direction), uy = -std::sin(direction);
    const double fit = in.height / 1080.0;
    const double margin = std::max(image->width, image->height) * Clamp(settings.scale, 0.0, 100.0) * fit;
    const double spanX = in.width + 2 * margin, spanY = in.height + 2 * margin;
    for (int i = 0; i < count; ++i) {
        const double size = Clamp(settings.scale, 0.0, 100.0) * fit * (0.6 + 0.4 * Unit(i, 3));
        if (size * image->width < 1 || size * image->height < 1)
            continue;
        const double travel = Clamp(settings.speed, -100.0, 100.0) * in.height * seconds * (0.7 + 0.6 * Unit(i, 4));
        double px = std::fmod(Unit(i, 1) * spanX + ux * travel, spanX);
        double py = std::fmod(Unit(i, 2) * spanY + uy * travel, spanY);
        px = (px < 0 ? px + spanX : px) - margin;
        py = (py < 0 ? py + spanY : py) - margin;
        const double degrees = settings.startAngle + Unit(i, 5) * settings.angleSpread + settings.rotation * 360 * seconds +
                               settings.swingAngle * std::sin(2 * PI * settings.swing * seconds + Unit(i, 6) * 2 * PI);
        const double c = std::cos(degrees * PI / 180), s = std::sin(degrees * PI / 180);
        const double halfW = image->width * size / 2, halfH = image->height * size / 2;
        const double reach = std::hypot(halfW, halfH);
        for (int y = std::max(0, static_cast<int>(py - reach)); y < std::min(in.height, static_cast<int>(py + reach) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(px - reach)); x < std::min(in.width, static_cast<int>(px + reach) + 1); ++x) {
                // The image pixel under (x, y), turning back by the angle.
                const double dx = x + 0.5 - px, dy = y + 0.5 - py;
                const int ix = static_cast<int>(std::floor((dx * c + dy * s) / size + image->width / 2.0));
                const int iy = static_cast<int>(std::floor((-dx * s + dy * c) / size + image->height / 2.0));
                if (ix < 0 || iy < 0 || ix >= image->width || iy >= image->height)
                    continue;
                const std::uint8_t* p = image->data + (static_cast<std::size_t>(iy) * image->width + ix) * 4;
                if (p[3] == 0)
                    continue;
                std::uint8_t* t = At(out, x, y);
                const double a = p[3] / 255.0;
                Mix(t, p[0], p[1], p[2], a);
                t[3] = Byte(p[3] + t[3] * (1 - a));
            }
    }
}

}  // namespace Korvel::FF
