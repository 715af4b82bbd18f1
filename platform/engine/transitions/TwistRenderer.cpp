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
// What a group of four pixels of a row is: drawn one by one, or wholly
// inside A or B, to be sampled with its run.
constexpr unsigned char kDrawn = 0;
constexpr unsigned char kFromA = 1;
constexpr unsigned char kFromB = 2;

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
    narrowingF_.resize(kSteps + 1);
    inverseF_.resize(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double turn = std::clamp(progress * (1 + kSpread) - t * kSpread, 0.0, 1.0) * kPi;
        const double c = std::abs(std::cos(turn));
        narrowing_[i] = std::max(c, 1e-6);
        inverse_[i] = 1 / narrowing_[i];
        fromB_[i] = turn > kPi / 2;
        // A strip seen edge-on is darker.
        shade_[i] = Pixels::Weight(0.5 + 0.5 * c);
        narrowingF_[i] = static_cast<float>(narrowing_[i]);
        inverseF_[i] = static_cast<float>(inverse_[i]);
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
    const __m128 lane = _mm_set_ps(3, 2, 1, 0);
    const __m128 stepsX = _mm_set1_ps(static_cast<float>(stepPerX));
    const __m128 pxs = _mm_set1_ps(static_cast<float>(px));
    const __m128 pys = _mm_set1_ps(static_cast<float>(py));
    const __m128 one = _mm_set1_ps(1);
    const __m128 lastStep = _mm_set1_ps(kSteps);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 rightEdge = _mm_set1_ps(width - 0.5f);
    const __m128 bottomEdge = _mm_set1_ps(height - 0.5f);
    const __m128 fixedOne = _mm_set1_ps(65536);
    xs_.resize(static_cast<std::size_t>(width) + 8);
    ys_.resize(static_cast<std::size_t>(width) + 8);
    shades_.resize(static_cast<std::size_t>(width) + 8);
    samples_.resize(static_cast<std::size_t>(width) + 8);
    groups_.resize(static_cast<std::size_t>(width) / 4 + 1);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        const double rowSteps = firstStep + y * stepPerY;
        const double rowAcross = y * py - middle;
        for (int x = 0; x < width; ++x, out += 4) {
            if (x % 4 == 0 && x + 4 <= width) {
                groups_[x / 4] = kDrawn;
                // Four pixels at once, in float: their steps, their shifts
                // and their points of the picture side by side.
                const __m128 xs = _mm_add_ps(_mm_set1_ps(static_cast<float>(x)), lane);
                const __m128 stepsFour = _mm_add_ps(_mm_set1_ps(static_cast<float>(rowSteps)), _mm_mul_ps(xs, stepsX));
                const __m128 acrossFour = _mm_add_ps(_mm_set1_ps(static_cast<float>(rowAcross)), _mm_mul_ps(xs, pxs));
                alignas(16) int stepOf[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(stepOf),
                                _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(stepsFour, _mm_setzero_ps()), lastStep)));
                const __m128 inverse = _mm_set_ps(inverseF_[stepOf[3]], inverseF_[stepOf[2]], inverseF_[stepOf[1]],
                                                  inverseF_[stepOf[0]]);
                const __m128 narrowing = _mm_set_ps(narrowingF_[stepOf[3]], narrowingF_[stepOf[2]],
                                                    narrowingF_[stepOf[1]], narrowingF_[stepOf[0]]);
                const __m128 shift = _mm_mul_ps(acrossFour, _mm_sub_ps(inverse, one));
                const __m128 sx = _mm_add_ps(xs, _mm_mul_ps(shift, pxs));
                const __m128 sy = _mm_add_ps(_mm_set1_ps(static_cast<float>(y)), _mm_mul_ps(shift, pys));
                const __m128 inside = _mm_min_ps(_mm_min_ps(_mm_add_ps(sx, half), _mm_sub_ps(rightEdge, sx)),
                                                 _mm_min_ps(_mm_add_ps(sy, half), _mm_sub_ps(bottomEdge, sy)));
                const int first = fromB_[stepOf[0]];
                const __m128 narrowed = _mm_mul_ps(inside, narrowing);
                if (_mm_movemask_ps(_mm_cmple_ps(narrowed, _mm_set1_ps(-0.5f))) == 15) {
                    // All four past the strip's end.
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
                    x += 3;
                    out += 12;
                    continue;
                }
                // Well inside the picture and all of one picture: sampled
                // at once.
                if (_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(narrowed, half),
                                               _mm_cmpge_ps(inside, half))) == 15 &&
                    fromB_[stepOf[1]] == first && fromB_[stepOf[2]] == first && fromB_[stepOf[3]] == first) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(&xs_[x]), _mm_cvtps_epi32(_mm_mul_ps(sx, fixedOne)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(&ys_[x]), _mm_cvtps_epi32(_mm_mul_ps(sy, fixedOne)));
                    for (int i = 0; i < 4; ++i)
                        shades_[x + i] = shade_[stepOf[i]];
                    groups_[x / 4] = first ? kFromB : kFromA;
                    x += 3;
                    out += 12;
                    continue;
                }
            }
            const double steps = rowSteps + x * stepPerX;
            const double across = rowAcross + x * px;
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
        // The groups of four wholly inside one picture, sampled run by run
        // and shaded.
        std::uint8_t* row = pictures.out.Row(y);
        for (int g = 0; g < width / 4;) {
            const unsigned char source = groups_[g];
            int end = g + 1;
            while (end < width / 4 && groups_[end] == source)
                ++end;
            if (source != kDrawn) {
                const int n = (end - g) * 4;
                // A row's samples lie on a slanted line through many rows, where no
                // prefetcher follows.
                (source == kFromB ? samplerB : samplerA).Points(&xs_[g * 4], &ys_[g * 4], n, samples_.data(), true);
                const auto* from = reinterpret_cast<const std::uint8_t*>(samples_.data());
                for (int k = 0; k < n; k += 4)
                    Pixels::Sse::Store(row + (g * 4 + k) * 4,
                                       Pixels::Sse::Shade4(Pixels::Sse::Load(from + k * 4), &shades_[g * 4 + k]));
            }
            g = end;
        }
    }
}

}  // namespace Korvel::FF
