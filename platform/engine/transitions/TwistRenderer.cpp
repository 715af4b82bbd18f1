#include "engine/transitions/TwistRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

namespace {

constexpr int kSteps = 1024;
constexpr double kPi = 3.14159265358979323846;
// How much of the progress separates the first strip from the last.
constexpr double kSpread = 0.6;
// Rows ahead that samples are fetched for, once every so many pixels.
constexpr int kAhead = 4;
constexpr int kEvery = 4;

}  // namespace

TwistRenderer::TwistRenderer(double dx, double dy) {
    const double length = std::hypot(dx, dy);
    dx_ = dx / length;
    dy_ = dy / length;
}

void TwistRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    // Per step along the direction: 1 / |cos| of the strip's turn, whether
    // it shows B, and its shade.
    inverse_.resize(kSteps + 1);
    fromB_.resize(kSteps + 1);
    shade_.resize(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double turn = std::clamp(progress * (1 + kSpread) - t * kSpread, 0.0, 1.0) * kPi;
        const double c = std::abs(std::cos(turn));
        inverse_[i] = c > 1e-6 ? 1 / c : 1e6;
        fromB_[i] = turn > kPi / 2;
        // A strip seen edge-on is darker.
        shade_[i] = Pixels::Weight(0.5 + 0.5 * c);
    }
    // Extent of the frame along the direction and the middle line across it.
    const double w1 = width - 1.0;
    const double h1 = height - 1.0;
    const double corners[4] = {0, w1 * dx_, h1 * dy_, w1 * dx_ + h1 * dy_};
    const double low = *std::min_element(corners, corners + 4);
    const double high = *std::max_element(corners, corners + 4);
    const double span = std::max(1.0, high - low);
    const double px = -dy_;
    const double py = dx_;
    const double middle = (w1 * px + h1 * py) / 2;
    // Along a row the step and the distance across the middle line move
    // in equal amounts per pixel.
    const double stepPerX = dx_ * kSteps / span;
    const double stepPerY = dy_ * kSteps / span;
    const double firstStep = -low * kSteps / span + 0.5;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        double steps = firstStep + y * stepPerY;
        double across = y * py - middle;
        for (int x = 0; x < width; ++x, out += 4, steps += stepPerX, across += px) {
            if (x % kEvery == 0) {
                // A row's samples lie on a slanted line through many rows,
                // where no prefetcher follows: the sample of the pixel a few
                // rows below is fetched ahead.
                const int later = std::clamp(static_cast<int>(steps + kAhead * stepPerY), 0, kSteps);
                const double shift = (across + kAhead * py) * (inverse_[later] - 1);
                const int lx = static_cast<int>(x + shift * px);
                const int ly = static_cast<int>(y + kAhead + shift * py);
                if (static_cast<unsigned>(lx) < static_cast<unsigned>(width) &&
                    static_cast<unsigned>(ly) < static_cast<unsigned>(height))
                    _mm_prefetch(reinterpret_cast<const char*>((fromB_[later] ? pictures.b : pictures.a).At(lx, ly)),
                                 _MM_HINT_T0);
            }
            const int step = std::clamp(static_cast<int>(steps), 0, kSteps);
            const double shift = across * (inverse_[step] - 1);
            const int sx = static_cast<int>(Pixels::Round(x + shift * px));
            const int sy = static_cast<int>(Pixels::Round(y + shift * py));
            if (static_cast<unsigned>(sx) >= static_cast<unsigned>(width) ||
                static_cast<unsigned>(sy) >= static_cast<unsigned>(height)) {
                Pixels::Black(out);
                continue;
            }
            const Picture& from = fromB_[step] ? pictures.b : pictures.a;
            Pixels::Shade(out, from.At(sx, sy), shade_[step]);
        }
    }
}

}  // namespace Korvel::FF
