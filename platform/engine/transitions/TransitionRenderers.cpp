#include "engine/transitions/TransitionRenderers.h"

#include "engine/Settings.h"
#include "engine/transitions/AffineRenderer.h"
#include "engine/transitions/BlocksRenderer.h"
#include "engine/transitions/BlurRenderer.h"
#include "engine/transitions/LineMapRenderer.h"
#include "engine/transitions/MosaicRenderer.h"
#include "engine/transitions/PageTurnRenderer.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/RadialBlurRenderer.h"
#include "engine/transitions/ShiftRenderer.h"
#include "engine/transitions/SmearRenderer.h"
#include "engine/transitions/ThresholdRenderer.h"
#include "engine/transitions/TintRenderer.h"
#include "engine/transitions/TwistRenderer.h"
#include "engine/transitions/WarpRenderer.h"
#include "engine/transitions/SettingsTransitionBarnDoor.h"
#include "engine/transitions/SettingsTransitionBlinds.h"
#include "engine/transitions/SettingsTransitionBlur.h"
#include "engine/transitions/SettingsTransitionCircle.h"
#include "engine/transitions/SettingsTransitionCross.h"
#include "engine/transitions/SettingsTransitionCube.h"
#include "engine/transitions/SettingsTransitionDisintegrate.h"
#include "engine/transitions/SettingsTransitionFadeInFadeOut.h"
#include "engine/transitions/SettingsTransitionFlash.h"
#include "engine/transitions/SettingsTransitionKenBurns.h"
#include "engine/transitions/SettingsTransitionLens.h"
#include "engine/transitions/SettingsTransitionMatrix.h"
#include "engine/transitions/SettingsTransitionMosaic.h"
#include "engine/transitions/SettingsTransitionOrigamiFlips.h"
#include "engine/transitions/SettingsTransitionOrigamiPleats.h"
#include "engine/transitions/SettingsTransitionOrigamiValley.h"
#include "engine/transitions/SettingsTransitionPageturn.h"
#include "engine/transitions/SettingsTransitionPieces.h"
#include "engine/transitions/SettingsTransitionPinwheel.h"
#include "engine/transitions/SettingsTransitionPixels.h"
#include "engine/transitions/SettingsTransitionPush.h"
#include "engine/transitions/SettingsTransitionPuzzle.h"
#include "engine/transitions/SettingsTransitionRadial.h"
#include "engine/transitions/SettingsTransitionRipple.h"
#include "engine/transitions/SettingsTransitionRippleSmooth.h"
#include "engine/transitions/SettingsTransitionRoll.h"
#include "engine/transitions/SettingsTransitionScale.h"
#include "engine/transitions/SettingsTransitionShatter.h"
#include "engine/transitions/SettingsTransitionSlide.h"
#include "engine/transitions/SettingsTransitionSlidingDoor.h"
#include "engine/transitions/SettingsTransitionSmear.h"
#include "engine/transitions/SettingsTransitionSnake.h"
#include "engine/transitions/SettingsTransitionSpin.h"
#include "engine/transitions/SettingsTransitionSpiral.h"
#include "engine/transitions/SettingsTransitionTwist.h"
#include "engine/transitions/SettingsTransitionWaterbrush.h"
#include "engine/transitions/SettingsTransitionWipe.h"
#include "engine/transitions/SettingsTransitionZoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Korvel::FF {

namespace {

using Proc::Settings;
using Pixels::Hash;
using Pixels::SmoothStep;
using Renderer = std::unique_ptr<TransitionRenderer>;
using Line = LineMapRenderer::Line;
using Source = LineMapRenderer::Source;

constexpr double kPi = 3.14159265358979323846;

// ---- Pixels that turn at their own time -----------------------------------

// A threshold map from a function of the pixel.
Renderer thresholds(std::function<double(int x, int y, int width, int height)> at, double softness) {
    return std::make_unique<ThresholdRenderer>(
        [at = std::move(at)](std::vector<float>& map, int width, int height) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    map[static_cast<std::size_t>(y) * width + x] = static_cast<float>(at(x, y, width, height));
        },
        softness);
}

// x and y as fractions 0 to 1 of the frame.
double fx(int x, int width) { return width > 1 ? static_cast<double>(x) / (width - 1) : 0; }
double fy(int y, int height) { return height > 1 ? static_cast<double>(y) / (height - 1) : 0; }

Renderer wipe(const Proc::SettingsTransitionWipe& s) {
    const int direction = s.direction;
    const double softness = 0.02 + std::clamp(s.smoothWidth, 0, 100) / 100.0;
    return thresholds(
        [direction](int x, int y, int width, int height) {
            const double u = fx(x, width);
            const double v = fy(y, height);
            switch (direction) {
            case 0: return 1 - v;
            case 1: return v;
            case 2: return 1 - u;
            case 4: return (2 - u - v) / 2;
            case 5: return (1 - u + v) / 2;
            case 6: return (u + 1 - v) / 2;
            case 7: return (u + v) / 2;
            case 8: return std::hypot(u, v) / std::sqrt(2.0);
            case 9: return std::hypot(u - 0.5, v - 0.5) / std::sqrt(0.5);
            default: return u;
            }
        },
        softness);
}

Renderer circle(const Proc::SettingsTransitionCircle& s) {
    const bool out = s.direction == 1;
    const double cx = s.center.x;
    const double cy = s.center.y;
    return thresholds(
        [=](int x, int y, int width, int height) {
            // Distances in pixels, relative to the farthest corner.
            const double px = (fx(x, width) - cx) * width;
            const double py = (fy(y, height) - cy) * height;
            const double far = std::hypot(std::max(cx, 1 - cx) * width, std::max(cy, 1 - cy) * height);
            const double r = std::hypot(px, py) / far;
            return out ? r : 1 - r;
        },
        0.02);
}

Renderer radial(const Proc::SettingsTransitionRadial& s) {
    const bool counter = s.direction == 1;
    return thresholds(
        [counter](int x, int y, int width, int height) {
            // Angle from twelve o'clock, clockwise on screen.
            double a = std::atan2(x - (width - 1) / 2.0, (height - 1) / 2.0 - y) / (2 * kPi);
            if (a < 0)
                a += 1;
            return counter ? 1 - a : a;
        },
        0.01);
}

Renderer barnDoor(const Proc::SettingsTransitionBarnDoor& s) {
    const int direction = s.direction;
    return thresholds(
        [direction](int x, int y, int width, int height) {
            const double u = std::abs(2 * fx(x, width) - 1);
            const double v = std::abs(2 * fy(y, height) - 1);
            switch (direction) {
            case 1: return 1 - u;
            case 2: return 1 - v;
            case 3: return v;
            case 4: return 1 - (u + v) / 2;
            case 5: return (u + v) / 2;
            default: return u;
            }
        },
        0.02);
}

Renderer blinds(const Proc::SettingsTransitionBlinds&) {
    return thresholds(
        [](int, int y, int, int height) {
            const double slat = std::max(1.0, height / 10.0);
            return std::fmod(y, slat) / slat;
        },
        0.02);
}

Renderer matrix(const Proc::SettingsTransitionMatrix& s) {
    const int across = static_cast<int>(std::clamp(s.blockCount, 1u, 256u));
    const double softness = std::min(0.6, 0.02 + s.smoothness * 0.05);
    return thresholds(
        [across](int x, int y, int width, int height) {
            const int size = std::max(1, (width + across - 1) / across);
            const auto block = static_cast<std::uint32_t>((y / size) * 4096 + x / size);
            // Leave room for the soft span: every block has turned at the end.
            return Hash(block);
        },
        softness);
}

Renderer snake(const Proc::SettingsTransitionSnake& s) {
    const int bands = static_cast<int>(std::clamp(s.thickness, 1u, 64u));
    const double softness = std::min(0.5, 0.01 + s.smoothness * 0.01);
    return thresholds(
        [bands](int x, int y, int width, int height) {
            const int band = std::min(bands - 1, y * bands / std::max(1, height));
            const double along = band % 2 == 0 ? fx(x, width) : 1 - fx(x, width);
            return (band + along) / bands;
        },
        softness);
}

Renderer cross(const Proc::SettingsTransitionCross& s) {
    const bool diagonal = s.cross2;
    return thresholds(
        [diagonal](int x, int y, int width, int height) {
            const double u = 2 * fx(x, width) - 1;
            const double v = 2 * fy(y, height) - 1;
            if (diagonal)
                return std::min(std::abs(u - v), std::abs(u + v));
            return std::min(std::abs(u), std::abs(v));
        },
        0.02);
}

Renderer pixels(const Proc::SettingsTransitionPixels& s) {
    const bool blocks = s.type == 1;
    return thresholds(
        [blocks](int x, int y, int, int height) {
            const int size = blocks ? std::max(2, height / 135) : 1;
            return Hash(static_cast<std::uint32_t>((y / size) * 65536 + x / size));
        },
        0);
}

Renderer disintegrate(const Proc::SettingsTransitionDisintegrate& s) {
    const unsigned int grain = std::clamp(s.num, 1u, 256u);
    return thresholds(
        [grain](int x, int y, int, int height) {
            const int size = std::max(1, static_cast<int>(std::lround(grain * height / 1080.0)));
            const double noise = Hash(static_cast<std::uint32_t>((y / size) * 65536 + x / size));
            // The grains at the top go first.
            return 0.7 * noise + 0.3 * fy(y, height);
        },
        0.05);
}

Renderer waterbrush(const Proc::SettingsTransitionWaterbrush& s) {
    const double angle = s.angle * kPi / 180;
    const double brush = std::clamp(s.size, 1u, 100u) / 100.0;
    const double rough = std::clamp(s.rough, 0u, 100u) / 100.0;
    const bool roughType = s.type == 1;
    return thresholds(
        [=](int x, int y, int width, int height) {
            // Strokes run along the angle, back and forth, one below the other.
            const double px = fx(x, width) - 0.5;
            const double py = fy(y, height) - 0.5;
            const double along = px * std::cos(angle) + py * std::sin(angle);
            const double across = -px * std::sin(angle) + py * std::cos(angle);
            const double reach = 0.75;
            const int strokes = std::max(1, static_cast<int>(std::ceil(2 * reach / brush)));
            const int stroke = std::clamp(static_cast<int>((across + reach) / brush), 0, strokes - 1);
            double s = std::clamp((along + reach) / (2 * reach), 0.0, 1.0);
            if (stroke % 2 == 1)
                s = 1 - s;
            const double edge = roughType ? Hash(static_cast<std::uint32_t>((y / 3) * 65536 + x / 3))
                                          : 0.5 + 0.5 * std::sin(across * 90 + along * 7);
            return std::clamp((stroke + s) / strokes + (edge - 0.5) * rough * 0.08, 0.0, 1.0);
        },
        roughType ? 0.03 : 0.08);
}

Renderer pinwheel(const Proc::SettingsTransitionPinwheel& s) {
    const int blades = std::clamp(s.num, 1, 64);
    const double waviness = std::clamp(s.ampl, 0, 100) / 100.0;
    const double waves = std::clamp(s.freq, 0, 1000) / 10.0;
    const double softness = 0.01 + std::clamp(s.smoothness, 0, 100) / 1000.0;
    return thresholds(
        [=](int x, int y, int width, int height) {
            const double dx = x - (width - 1) / 2.0;
            const double dy = y - (height - 1) / 2.0;
            const double r = std::hypot(dx, dy) / std::hypot(width / 2.0, height / 2.0);
            double a = std::atan2(dy, dx) / (2 * kPi) + 0.5;
            a = a * blades + waviness * 0.15 * std::sin(2 * kPi * waves * r);
            return a - std::floor(a);
        },
        softness);
}

Renderer puzzle(const Proc::SettingsTransitionPuzzle& s) {
    const int mode = s.mode;
    return thresholds(
        [mode](int x, int y, int width, int height) {
            const int size = std::max(1, width / 8);
            const int column = x / size;
            const int row = y / size;
            const int columns = (width + size - 1) / size;
            const int rows = (height + size - 1) / size;
            const double jitter = 0.8 * Hash(static_cast<std::uint32_t>(row * 4096 + column));
            switch (mode) {
            case 1: return (columns - 1 - column + jitter) / columns;
            case 2: return (std::abs(row - (rows - 1) / 2.0) * 2 + jitter) / (rows + 1);
            case 3: {
                const double r = std::hypot(column - (columns - 1) / 2.0, row - (rows - 1) / 2.0);
                const double far = std::hypot((columns - 1) / 2.0, (rows - 1) / 2.0) + 1;
                return std::clamp(1 - (r + jitter) / (far + 1), 0.0, 1.0);
            }
            default: return (column + jitter) / columns;
            }
        },
        0.03);
}

// ---- Bent pictures -----------------------------------------------------------

using Warp = WarpRenderer::Warp;

// Both pictures displaced by (dx, dy), blended smoothly.
void displaced(Warp& w, double dx, double dy, double progress) {
    w.ax = w.bx = dx;
    w.ay = w.by = dy;
    w.weight = SmoothStep(progress);
}

Renderer ripple(const Proc::SettingsTransitionRipple& s) {
    const double amplitude = s.amplitude;
    const double fading = std::min(s.ampMode, 255u) / 255.0 * 3;
    const double period = std::max(1u, s.period) * 4.0;
    const double waves = std::max(1u, s.waveCount);
    const double px = s.point.x;
    const double py = s.point.y;
    const bool warp = s.mode == 1;
    return std::make_unique<WarpRenderer>([=](double x, double y, int width, int height, double p, Warp& w) {
        const double scale = height / 1080.0;
        const double dx = x - px * (width - 1);
        const double dy = y - py * (height - 1);
        const double r = std::hypot(dx, dy);
        const double diagonal = std::hypot(width, height);
        const double envelope = std::sin(kPi * p) * amplitude * scale * std::exp(-fading * r / diagonal);
        const double wave = envelope * std::sin(2 * kPi * (r / (period * scale) - waves * p));
        const double ux = r > 0 ? dx / r : 0;
        const double uy = r > 0 ? dy / r : 0;
        // A ripple pushes along the radius, a warp across it.
        if (warp)
            displaced(w, -uy * wave, ux * wave, p);
        else
            displaced(w, ux * wave, uy * wave, p);
    });
}

Renderer rippleSmooth(const Proc::SettingsTransitionRippleSmooth& s) {
    const double rings = std::max(1, s.freq) / 10.0;
    const double strength = std::max(0, s.ampl);
    return std::make_unique<WarpRenderer>([=](double x, double y, int width, int height, double p, Warp& w) {
        const double dx = x - (width - 1) / 2.0;
        const double dy = y - (height - 1) / 2.0;
        const double r = std::hypot(dx, dy);
        const double reach = std::hypot(width / 2.0, height / 2.0);
        const double wave = std::sin(kPi * p) * strength * height / 1080.0 * std::sin(2 * kPi * (rings * r / reach - 2 * p));
        displaced(w, r > 0 ? dx / r * wave : 0, r > 0 ? dy / r * wave : 0, p);
    });
}

Renderer lens(const Proc::SettingsTransitionLens& s) {
    const int type = s.type;
    return std::make_unique<WarpRenderer>([=](double x, double y, int width, int height, double p, Warp& w) {
        double cx = (width - 1) / 2.0;
        double cy = (height - 1) / 2.0;
        double radius = 0.35 * height;
        if (type == 0) {
            cx = p * (width - 1);
            cy = p * (height - 1);
        } else if (type == 1) {
            cx = p * (width - 1);
            cy = (1 - p) * (height - 1);
        } else {
            radius = 0.6 * height * std::sin(kPi * p) + 1;
        }
        const double dx = x - cx;
        const double dy = y - cy;
        const double r2 = (dx * dx + dy * dy) / (radius * radius);
        const double pull = r2 < 1 ? -0.5 * std::sin(kPi * p) * (1 - r2) : 0;
        displaced(w, dx * pull, dy * pull, p);
    });
}

Renderer spiral(const Proc::SettingsTransitionSpiral& s) {
    const int type = s.type;
    return std::make_unique<WarpRenderer>([=](double x, double y, int width, int height, double p, Warp& w) {
        double t = type == 0 ? p : type == 1 ? 1 - p : 0.5;
        const double cx = (0.25 + 0.5 * t) * (width - 1);
        const double cy = (0.25 + 0.5 * t) * (height - 1);
        const double dx = x - cx;
        const double dy = y - cy;
        const double reach = 0.75 * std::hypot(width, height) / 2;
        const double r = std::hypot(dx, dy) / reach;
        const double turn = r < 1 ? std::sin(kPi * p) * 2 * kPi * (1 - r) * (1 - r) : 0;
        const double c = std::cos(turn);
        const double n = std::sin(turn);
        displaced(w, dx * c - dy * n - dx, dx * n + dy * c - dy, p);
    });
}

Renderer zoom(const Proc::SettingsTransitionZoom& s) {
    const int type = s.type;
    auto sharp = std::make_unique<WarpRenderer>([=](double x, double y, int width, int height, double p, Warp& w) {
        // Scale of each picture about the middle.
        const double in = 1 + 1.5 * p * p;
        const double out = 1 / (1 + p);
        const double inB = 1 + 1.5 * (1 - p) * (1 - p);
        const double outB = 1 / (1 + (1 - p));
        const double scaleA = type == 1 ? out : in;
        const double scaleB = type == 0 ? inB : outB;
        const double dx = x - (width - 1) / 2.0;
        const double dy = y - (height - 1) / 2.0;
        w.ax = dx / scaleA - dx;
        w.ay = dy / scaleA - dy;
        w.bx = dx / scaleB - dx;
        w.by = dy / scaleB - dy;
        w.weight = SmoothStep(2 * p - 0.5);
    });
    // A cross zoom blurs along the lines through the middle, the most
    // while it is fastest.
    return std::make_unique<RadialBlurRenderer>(std::move(sharp), [](double p) { return 0.25 * std::sin(kPi * p); });
}

Renderer smear(const Proc::SettingsTransitionSmear& s) {
    static const int directions[8][2] = {{0, 1}, {-1, 0}, {-1, 1}, {1, 0}, {-1, -1}, {0, -1}, {1, 1}, {1, -1}};
    const int* direction = directions[std::clamp(s.direction, 0, 7)];
    // Each streak pulled its own length, from 0.15 to 0.3 of the height.
    return std::make_unique<SmearRenderer>(direction[0], direction[1], [](int n, int height) {
        return (0.5 + 0.5 * Hash(static_cast<std::uint32_t>(n + 100000))) * 0.3 * height;
    });
}

// ---- Pictures moved, scaled or turned whole ------------------------------------

Renderer kenBurns(const Proc::SettingsTransitionKenBurns& s) {
    const int direction = std::clamp(s.direction, 0, 8);
    const double fade = std::min(s.fade, 100u) / 100.0;
    const double zoom = std::min(s.zoom, 1000u) / 100.0;
    return std::make_unique<AffineRenderer>([=](int width, int height, double p, AffineRenderer::Placement& place) {
        place.scale = 1 + zoom * p;
        // The point of the grid cell that the zoom heads for stays in place.
        const double tx = (direction % 3 - 1) * (width - 1) / 2.0;
        const double ty = (direction / 3 - 1) * (height - 1) / 2.0;
        place.dx = tx * (1 - place.scale);
        place.dy = ty * (1 - place.scale);
        place.opacity = fade > 0 ? 1 - std::clamp((p - (1 - fade)) / fade, 0.0, 1.0) : (p < 1 ? 1 : 0);
    });
}

Renderer scale(const Proc::SettingsTransitionScale& s) {
    const bool out = s.type == 1;
    return std::make_unique<AffineRenderer>([out](int, int, double p, AffineRenderer::Placement& place) {
        place.frontIsB = !out;
        place.scale = out ? 1 - p : p;
    });
}

Renderer spin(const Proc::SettingsTransitionSpin& s) {
    const bool out = s.mode == 1;
    return std::make_unique<AffineRenderer>([out](int, int, double p, AffineRenderer::Placement& place) {
        place.frontIsB = !out;
        place.scale = out ? 1 - p : p;
        place.angle = 2 * kPi * (out ? p : 1 - p);
    });
}

using Piece = ShiftRenderer::Piece;

Renderer slide(const Proc::SettingsTransitionSlide& s) {
    static const int directions[8][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const int vx = directions[std::clamp(s.direction, 0, 7)][0];
    const int vy = directions[std::clamp(s.direction, 0, 7)][1];
    return std::make_unique<ShiftRenderer>([=](int width, int height, double p, std::vector<Piece>& pieces) {
        const int dx = static_cast<int>(std::lround(-(1 - p) * vx * width));
        const int dy = static_cast<int>(std::lround(-(1 - p) * vy * height));
        pieces.push_back({false, 0, 0, width, height, 0, 0});
        pieces.push_back({true, 0, 0, width, height, dx, dy});
    });
}

Renderer push(const Proc::SettingsTransitionPush& s) {
    static const int directions[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    const int vx = directions[std::clamp(s.dir, 0, 3)][0];
    const int vy = directions[std::clamp(s.dir, 0, 3)][1];
    return std::make_unique<ShiftRenderer>([=](int width, int height, double p, std::vector<Piece>& pieces) {
        const int dx = static_cast<int>(std::lround(p * vx * width));
        const int dy = static_cast<int>(std::lround(p * vy * height));
        pieces.push_back({false, 0, 0, width, height, dx, dy});
        pieces.push_back({true, 0, 0, width, height, dx - vx * width, dy - vy * height});
    });
}

Renderer slidingDoor(const Proc::SettingsTransitionSlidingDoor& s) {
    const bool horizontal = s.direction == 1;
    return std::make_unique<ShiftRenderer>([=](int width, int height, double p, std::vector<Piece>& pieces) {
        pieces.push_back({true, 0, 0, width, height, 0, 0});
        if (horizontal) {
            const int half = height / 2;
            const int move = static_cast<int>(std::lround(p * (height - half)));
            pieces.push_back({false, 0, 0, width, half, 0, -move});
            pieces.push_back({false, 0, half, width, height, 0, move});
        } else {
            const int half = width / 2;
            const int move = static_cast<int>(std::lround(p * (width - half)));
            pieces.push_back({false, 0, 0, half, height, -move, 0});
            pieces.push_back({false, half, 0, width, height, move, 0});
        }
    });
}

// ---- Folds, turns and rolls -----------------------------------------------------

Renderer lineMap(LineMapRenderer::Axis axis, bool mirrored, LineMapRenderer::Map map) {
    return std::make_unique<LineMapRenderer>(axis, mirrored, std::move(map));
}

// A flat strip of a picture seen in perspective, across the main axis:
// its source line u0 + t lies at x0 + t * ex pixels from the middle of the
// axis and z0 + t * ez behind the frame, for t from `low` to `high`.
struct Strip {
    Source source;
    double u0;
    double x0;
    double z0;
    double ex;
    double ez;
    double low;
    double high;
    double shade;
};

// The eye's distance from the frame, in lengths of the main axis.
constexpr double kEye = 1.5;

// Each line shows the nearest strip that it meets, as the eye in front of
// the middle of the frame sees it: the source line and the extent follow
// the perspective (the extent shrinks with the depth), not a straight
// stretch. Lines that meet none show `behind` (Source::None for black).
void perspectiveLines(int n, const std::vector<Strip>& strips, Source behind, std::vector<Line>& lines) {
    const double eye = kEye * n;
    for (int x = 0; x < n; ++x) {
        const double xs = x - (n - 1) / 2.0;
        double nearest = 0;
        Line& line = lines[x];
        line = {behind, static_cast<double>(x), 1, 1};
        bool met = false;
        for (const Strip& strip : strips) {
            // The point of the strip on the eye's ray through xs.
            const double denominator = eye * strip.ex - xs * strip.ez;
            if (std::abs(denominator) < 1e-9)
                continue;
            const double t = (xs * (eye + strip.z0) - eye * strip.x0) / denominator;
            if (t < strip.low || t > strip.high)
                continue;
            const double z = strip.z0 + t * strip.ez;
            if (met && z >= nearest)
                continue;
            met = true;
            nearest = z;
            line = {strip.source, strip.u0 + t, eye / (eye + z), strip.shade};
        }
    }
}

Renderer cube(const Proc::SettingsTransitionCube&) {
    return lineMap(LineMapRenderer::Axis::Columns, false, [](int n, double p, std::vector<Line>& lines) {
        // A on the front face turns to the left, B on the right face comes
        // to the front; the cube moves back as far as its shared edge comes
        // forward, so that the edge keeps the frame's height.
        const double turn = p * kPi / 2;
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const double h = n / 2.0;
        const double back = h * (c + s - 1);
        const double middle = (n - 1) / 2.0;
        const std::vector<Strip> faces = {
            {Source::A, middle, -h * s, h + back - h * c, c, -s, -h, h, 0.5 + 0.5 * c},
            {Source::B, middle, h * c, h + back - h * s, s, c, -h, h, 0.5 + 0.5 * s},
        };
        perspectiveLines(n, faces, Source::None, lines);
    });
}

// A folded in pleats of equal width like a fan, the first going away from
// the eye, pushed together from the left edge at `start` (pixels from the
// middle of the axis) until each pleat spans `spread` of its width; B
// behind.
void pleated(int n, int pleats, double start, double spread, const std::function<double(int pleat)>& shade,
             std::vector<Line>& lines) {
    std::vector<Strip> strips;
    if (spread > 0) {
        const double width = static_cast<double>(n) / pleats;
        const double depth = std::sqrt(std::max(0.0, 1 - spread * spread));
        for (int k = 0; k < pleats; ++k) {
            const bool away = k % 2 == 0;
            strips.push_back({Source::A, k * width - 0.5, start + k * width * spread, away ? 0 : width * depth, spread,
                              away ? depth : -depth, 0, width, shade(k)});
        }
    }
    perspectiveLines(n, strips, Source::B, lines);
}

Renderer origamiPleats(const Proc::SettingsTransitionOrigamiPleats& s) {
    const int pleats = static_cast<int>(std::clamp(s.num, 1u, 64u));
    return lineMap(LineMapRenderer::Axis::Columns, s.dir == 1, [pleats](int n, double p, std::vector<Line>& lines) {
        // The pleats facing away from the light are darker.
        pleated(n, pleats, -n / 2.0, 1 - p, [p](int k) { return 1 - 0.6 * p * (k % 2); }, lines);
    });
}

Renderer origamiValley(const Proc::SettingsTransitionOrigamiValley&) {
    return lineMap(LineMapRenderer::Axis::Columns, false, [](int n, double p, std::vector<Line>& lines) {
        // Two halves folding into a valley whose middle sinks away.
        pleated(n, 2, -(1 - p) * n / 2.0, 1 - p, [p](int) { return 1 - 0.4 * p; }, lines);
    });
}

Renderer origamiFlips(const Proc::SettingsTransitionOrigamiFlips& s) {
    const int flaps = static_cast<int>(std::clamp(s.num, 1u, 64u));
    return lineMap(LineMapRenderer::Axis::Columns, false, [flaps](int n, double p, std::vector<Line>& lines) {
        const double width = static_cast<double>(n) / flaps;
        const double spread = 0.3;
        std::vector<Strip> strips;
        for (int flap = 0; flap < flaps; ++flap) {
            const double centre = (flap + 0.5) * width - 0.5;
            // The flaps turn about their middle lines one after another,
            // from the left; B is on their backs, the right way round.
            const double start = flaps > 1 ? spread * flap / (flaps - 1) : 0;
            const double turn = std::clamp((p - start) / (1 - spread * (flaps > 1)), 0.0, 1.0) * kPi;
            const double c = std::cos(turn);
            const double sine = std::sin(turn);
            const double sign = c >= 0 ? 1 : -1;
            strips.push_back({c >= 0 ? Source::A : Source::B, centre, centre - (n - 1) / 2.0, 0, std::abs(c),
                              sign * sine, -width / 2, width / 2, 1 - 0.5 * sine});
        }
        perspectiveLines(n, strips, Source::None, lines);
    });
}

// The rolled-up picture's lines: the flat part stays, the roll of `band`
// lines squeezes what has rolled up, the rest shows `behind`.
void rollLines(int n, double p, double thickness, Source front, Source behind, std::vector<Line>& lines) {
    const double end = (1 - p) * n;
    const double band = thickness * n * std::min(1.0, 4 * p);
    const double start = end - band;
    for (int x = 0; x < n; ++x) {
        if (x >= end || p >= 1) {
            lines[x] = {behind, static_cast<double>(x), 1, 1};
        } else if (x < start) {
            lines[x] = {front, static_cast<double>(x), 1, 1};
        } else {
            const double t = (x - start) / band;
            lines[x] = {front, start + t * (n - start), 1, 0.6 + 0.4 * std::sin(kPi * t)};
        }
    }
}

Renderer roll(const Proc::SettingsTransitionRoll& s) {
    const double thickness = std::clamp(s.size, 1u, 100u) / 100.0;
    const bool unroll = s.type == 1;
    const auto axis = s.dir >= 2 ? LineMapRenderer::Axis::Rows : LineMapRenderer::Axis::Columns;
    return lineMap(axis, s.dir % 2 == 1, [=](int n, double p, std::vector<Line>& lines) {
        if (unroll)
            rollLines(n, 1 - p, thickness, Source::B, Source::A, lines);
        else
            rollLines(n, p, thickness, Source::A, Source::B, lines);
    });
}

// ---- Pieces flying off -------------------------------------------------------------

Renderer shatter(const Proc::SettingsTransitionShatter& s) {
    const int dir = s.dir;
    return std::make_unique<BlocksRenderer>(
        static_cast<int>(std::clamp(s.num, 1u, 64u)) * 3, [dir](int column, int row, int columns, int rows) {
            const auto id = static_cast<std::uint32_t>(row * 4096 + column);
            BlocksRenderer::Flight flight;
            flight.delay = 0.3 * Hash(id);
            if (dir == 0) {
                const double dx = column - (columns - 1) / 2.0;
                const double dy = row - (rows - 1) / 2.0;
                const double r = std::max(0.5, std::hypot(dx, dy));
                const double speed = 0.6 + 0.6 * Hash(id + 7919);
                flight.vx = dx / r * speed;
                flight.vy = dy / r * speed;
            } else {
                flight.vx = 0.4 * (Hash(id + 7919) - 0.5);
                flight.vy = (dir == 1 ? -1 : 1) * (0.8 + 0.6 * Hash(id + 104729));
            }
            return flight;
        });
}

Renderer pieces(const Proc::SettingsTransitionPieces&) {
    return std::make_unique<BlocksRenderer>(16, [](int column, int row, int, int rows) {
        const auto id = static_cast<std::uint32_t>(row * 4096 + column);
        BlocksRenderer::Flight flight;
        // The lower rows fall first.
        flight.delay = 0.35 * (1 - static_cast<double>(row) / rows) + 0.15 * Hash(id);
        flight.vx = 0.1 * (Hash(id + 7919) - 0.5);
        flight.vy = 1.2 + 0.4 * Hash(id + 104729);
        return flight;
    });
}

// ---- The catalogue ----------------------------------------------------------------

using Make = std::function<Renderer(const Settings&)>;

template <class S>
std::pair<std::string, Make> kind(Renderer (*make)(const S&)) {
    return {S::CLASS_ID, [make](const Settings& settings) { return make(static_cast<const S&>(settings)); }};
}

const std::map<std::string, Make>& catalogue() {
    static const std::map<std::string, Make> kinds = {
        kind<Proc::SettingsTransitionFadeInFadeOut>(
            [](const Proc::SettingsTransitionFadeInFadeOut&) -> Renderer { return std::make_unique<TintRenderer>(0, 1.0); }),
        kind<Proc::SettingsTransitionFlash>(
            [](const Proc::SettingsTransitionFlash&) -> Renderer { return std::make_unique<TintRenderer>(255, 0.5); }),
        kind<Proc::SettingsTransitionBlur>([](const Proc::SettingsTransitionBlur& s) -> Renderer {
            return std::make_unique<BlurRenderer>(s.type != 0, s.type != 1);
        }),
        kind<Proc::SettingsTransitionMosaic>(
            [](const Proc::SettingsTransitionMosaic&) -> Renderer { return std::make_unique<MosaicRenderer>(); }),
        kind<Proc::SettingsTransitionPageturn>([](const Proc::SettingsTransitionPageturn& s) -> Renderer {
            return std::make_unique<PageTurnRenderer>(std::clamp(s.dir, 0, 3), s.type == 1);
        }),
        kind<Proc::SettingsTransitionTwist>([](const Proc::SettingsTransitionTwist& s) -> Renderer {
            static const double directions[8][2] = {{0, 1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}, {0, -1}};
            const auto& d = directions[std::clamp(s.type, 0, 7)];
            return std::make_unique<TwistRenderer>(d[0], d[1]);
        }),
        kind(&wipe),         kind(&circle),       kind(&radial),        kind(&barnDoor),  kind(&blinds),
        kind(&matrix),       kind(&snake),        kind(&cross),         kind(&pixels),    kind(&disintegrate),
        kind(&waterbrush),   kind(&pinwheel),     kind(&puzzle),        kind(&ripple),    kind(&rippleSmooth),
        kind(&lens),         kind(&spiral),       kind(&zoom),          kind(&smear),     kind(&kenBurns),
        kind(&scale),        kind(&spin),         kind(&slide),         kind(&push),      kind(&slidingDoor),
        kind(&cube),         kind(&origamiPleats), kind(&origamiValley), kind(&origamiFlips), kind(&roll),
        kind(&shatter),      kind(&pieces),
    };
    return kinds;
}

}  // namespace

bool IsTransitionClass(const std::string& classId) { return catalogue().count(classId) > 0; }

std::unique_ptr<TransitionRenderer> CreateTransitionRenderer(const Proc::Settings& settings) {
    const auto found = catalogue().find(settings.GetClassId());
    return found == catalogue().end() ? nullptr : found->second(settings);
}

}  // namespace Korvel::FF
