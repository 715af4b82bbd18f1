#include "engine/transitions/TwistRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Per step along the direction: |cos| of the strip's turn and its
    // inverse, whether it shows B, and its shade.
    narrowing_.resize(kSteps + 1);
    inverse_.resize(kSteps + 1);
    fromB_.resize(kSteps + 1);
    shade_.resize(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double turn = std::clamp(progress * (1 + kSpread) - t * kSpread, 0.0, 1.0) * kPi;
        const double c = std::abs(std::cos(turn));
        narrowing_[i] = std::max(c, 1e-6);
        inverse_[i] = 1 / narrowing_[i];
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
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    const __m128i black = _mm_set_epi32(255, 0, 0, 0);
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
            if (x % 4 == 0 && x + 4 <= width) {
                // Four pixels of one picture, well inside it, at once.
                int fixedX[4];
                int fixedY[4];
                int shades[4];
                bool whole = true;
                int first = -1;
                for (int i = 0; i < 4 && whole; ++i) {
                    const int step = std::clamp(static_cast<int>(steps + i * stepPerX), 0, kSteps);
                    const double shift = (across + i * px) * (inverse_[step] - 1);
                    const double sx = x + i + shift * px;
                    const double sy = y + shift * py;
                    const double inside = std::min({sx + 0.5, width - 0.5 - sx, sy + 0.5, height - 0.5 - sy});
                    if (first < 0)
                        first = fromB_[step];
                    whole = inside * narrowing_[step] >= 0.5 && inside >= 0.5 && fromB_[step] == first;
                    fixedX[i] = static_cast<int>(Pixels::Round(sx * 65536));
                    fixedY[i] = static_cast<int>(Pixels::Round(sy * 65536));
                    shades[i] = shade_[step];
                }
                if (whole) {
                    const Pixels::Sampler& from = first ? samplerB : samplerA;
                    const __m128i four = from.Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fixedX)),
                                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(fixedY)));
                    Pixels::Sse::Store(out, Pixels::Sse::Shade4(four, shades));
                    x += 3;
                    out += 12;
                    steps += 3 * stepPerX;
                    across += 3 * px;
                    continue;
                }
            }
            const int step = std::clamp(static_cast<int>(steps), 0, kSteps);
            const double shift = across * (inverse_[step] - 1);
            const double sx = x + shift * px;
            const double sy = y + shift * py;
            // The strip's ends are smooth: a pixel whose centre lies on the
            // edge of the picture (half a pixel past its last centres) is
            // half covered, in canvas pixels, where the strip is narrowed.
            const double inside = std::min({sx + 0.5, width - 0.5 - sx, sy + 0.5, height - 0.5 - sy});
            const int cover = Pixels::Weight(inside * narrowing_[step] + 0.5);
            if (cover == 0) {
                Pixels::Black(out);
                continue;
            }
            const Pixels::Sampler& from = fromB_[step] ? samplerB : samplerA;
            __m128i lanes = Pixels::ShadeLanes(
                from.Lanes(static_cast<int>(Pixels::Round(std::clamp(sx, 0.0, w1) * 65536)),
                           static_cast<int>(Pixels::Round(std::clamp(sy, 0.0, h1) * 65536))),
                shade_[step]);
            if (cover != 256)
                lanes = Pixels::MixLanes(black, lanes, cover);
            Pixels::Put(out, lanes);
        }
    }
}

}  // namespace Korvel::FF
