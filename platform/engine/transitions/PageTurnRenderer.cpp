#include "engine/transitions/PageTurnRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Korvel::FF {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The curl's radius and the shadow's width, in lengths of the diagonal.
constexpr double kCurl = 0.05;
constexpr double kShadow = 0.04;

// exp(-t) for t >= 0 within 1e-5: a table in steps of 1/256 up to 16,
// linear in between; 0 beyond.
inline double expOfMinus(double t) {
    constexpr int kSteps = 256;
    constexpr int kCount = 16 * kSteps;
    static const std::vector<double> table = [] {
        std::vector<double> values(kCount + 1);
        for (int i = 0; i <= kCount; ++i)
            values[i] = std::exp(-static_cast<double>(i) / kSteps);
        return values;
    }();
    const double at = t * kSteps;
    if (at >= kCount)
        return 0;
    const int i = static_cast<int>(at);
    return table[i] + (table[i + 1] - table[i]) * (at - i);
}

}  // namespace

void PageTurnRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    // Unit vector from the turning corner towards the opposite one.
    const double ox = (corner_ & 1) ? width - 1 : 0;
    const double oy = (corner_ & 2) ? height - 1 : 0;
    const double length = std::hypot(width - 1.0, height - 1.0);
    const double nx = ((corner_ & 1) ? -(width - 1.0) : width - 1.0) / std::max(length, 1.0);
    const double ny = ((corner_ & 2) ? -(height - 1.0) : height - 1.0) / std::max(length, 1.0);
    // Distances are taken along the diagonal from the corner. The page has
    // lifted off up to `contact` and rolls round a cylinder lying there,
    // from `contact - radius` to `contact`, over its top and back flat
    // beyond the contact, its back up. At the end the cylinder and its
    // shadow have passed the far corner.
    const double radius = std::max(1.0, kCurl * length);
    const double shadowWidth = std::max(1.0, kShadow * length);
    const double contact = progress * (length + radius + shadowWidth + 1);
    const double lowest = contact - radius - shadowWidth - 1;
    const double highest = std::max(contact, 2 * contact - kPi * radius) + 2;
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    const __m128i paper = _mm_set_epi32(255, 242, 240, 236);
    // A pixel at a place of the page whose point of the picture is
    // `shift` along the diagonal: the share of it that the page covers
    // (pixels reach half a pixel past their centres) and the place.
    auto pageAt = [&](double x, double y, double shift, int& fixedX, int& fixedY) __attribute__((always_inline)) {
        const double qx = x + shift * nx;
        const double qy = y + shift * ny;
        const double inside = std::min({qx + 0.5, width - 0.5 - qx, qy + 0.5, height - 0.5 - qy});
        fixedX = static_cast<int>(Pixels::Round(std::clamp(qx, 0.0, width - 1.0) * 65536));
        fixedY = static_cast<int>(Pixels::Round(std::clamp(qy, 0.0, height - 1.0) * 65536));
        return Pixels::Weight(inside + 0.5);
    };
    auto backAt = [&](int fixedX, int fixedY) { return mirroredBack_ ? samplerA.Lanes(fixedX, fixedY) : paper; };
    // B in the shadow of the curl.
    auto shadeOf = [&](double s) __attribute__((always_inline)) {
        return Pixels::Weight(0.55 + 0.45 * std::clamp((contact - radius - s) / shadowWidth, 0.0, 1.0));
    };
    auto shadowed = [&](int x, int y, double s) {
        return Pixels::ShadeLanes(Pixels::Widen(pictures.b.At(x, y)), shadeOf(s));
    };
    auto pixel = [&](int x, int y, double s) __attribute__((always_inline)) {
        int fx;
        int fy;
        __m128i colour;
        if (s >= contact) {
            // Flat A, under the flap where it reaches.
            colour = Pixels::Widen(pictures.a.At(x, y));
            const double back = s - contact;
            const int cover = pageAt(x, y, -kPi * radius - 2 * back, fx, fy);
            if (cover > 0) {
                const int light = Pixels::Weight(0.9 + 0.1 * std::min(1.0, back / shadowWidth));
                colour = Pixels::MixLanes(colour, Pixels::ShadeLanes(backAt(fx, fy), light), cover);
            }
        } else {
            colour = shadowed(x, y, s);
        }
        Pixels::Put(pictures.out.At(x, y), colour);
    };
    // The pixels [begin, end) of row y on the cylinder over B in its
    // shadow: its top shows the back of the page, lit from above, its
    // inside the front where the page is too short to reach over the top.
    // Their places on the page first, then the samples of those, then the
    // layers mixed four pixels at a time.
    auto curl = [&](int begin, int end, int y, double s0) {
        const int n = end - begin;
        const int room = (n + 7) / 8 * 8;
        for (std::vector<int>* list : {&shades_, &innerX_, &innerY_, &innerWeights_, &innerLights_, &outerX_, &outerY_,
                                       &outerWeights_, &outerLights_})
            if (list->size() < static_cast<std::size_t>(room))
                list->resize(static_cast<std::size_t>(room));
        // Two pixels at a time, in double.
        const __m128d zero = _mm_setzero_pd();
        const __m128d one = _mm_set1_pd(1);
        const __m128d half = _mm_set1_pd(0.5);
        const __m128d contacts = _mm_set1_pd(contact);
        const __m128d radii = _mm_set1_pd(radius);
        const __m128d start = _mm_set1_pd(contact - radius);
        const __m128d nxs = _mm_set1_pd(nx);
        const __m128d nys = _mm_set1_pd(ny);
        const __m128d ys = _mm_set1_pd(y);
        const __m128d right = _mm_set1_pd(width - 0.5);
        const __m128d bottom = _mm_set1_pd(height - 0.5);
        const __m128d lastX = _mm_set1_pd(width - 1.0);
        const __m128d lastY = _mm_set1_pd(height - 1.0);
        const __m128d fixedOne = _mm_set1_pd(65536);
        // A fraction 0 to 1 as a weight 0 to 256, in the low two lanes.
        auto weight = [&](__m128d v) {
            return _mm_cvtpd_epi32(_mm_mul_pd(_mm_min_pd(_mm_max_pd(v, zero), one), _mm_set1_pd(256)));
        };
        auto store = [](std::vector<int>& list, int k, __m128i two) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&list[static_cast<std::size_t>(k)]), two);
        };
        // The page's point `shift` along the diagonal from the pixels at
        // xs: its place, and its weight over what lies below.
        auto page = [&](__m128d xs, __m128d shift, __m128i edge, std::vector<int>& placesX, std::vector<int>& placesY,
                        std::vector<int>& weights, int k) {
            const __m128d qx = _mm_add_pd(xs, _mm_mul_pd(shift, nxs));
            const __m128d qy = _mm_add_pd(ys, _mm_mul_pd(shift, nys));
            const __m128d inside = _mm_min_pd(_mm_min_pd(_mm_add_pd(qx, half), _mm_sub_pd(right, qx)),
                                              _mm_min_pd(_mm_add_pd(qy, half), _mm_sub_pd(bottom, qy)));
            store(placesX, k, _mm_cvtpd_epi32(_mm_mul_pd(_mm_min_pd(_mm_max_pd(qx, zero), lastX), fixedOne)));
            store(placesY, k, _mm_cvtpd_epi32(_mm_mul_pd(_mm_min_pd(_mm_max_pd(qy, zero), lastY), fixedOne)));
            const __m128i product = _mm_madd_epi16(weight(_mm_add_pd(inside, half)), edge);
            store(weights, k, _mm_srai_epi32(_mm_add_epi32(product, _mm_set1_epi32(128)), 8));
        };
        for (int k = 0; k < n; k += 2) {
            const __m128d xs = _mm_set_pd(begin + k + 1, begin + k);
            const __m128d s = _mm_add_pd(_mm_set1_pd(s0), _mm_mul_pd(xs, nxs));
            store(shades_, k,
                  weight(_mm_add_pd(_mm_set1_pd(0.55),
                                    _mm_mul_pd(_mm_set1_pd(0.45),
                                               _mm_min_pd(_mm_max_pd(_mm_div_pd(_mm_sub_pd(start, s),
                                                                                _mm_set1_pd(shadowWidth)),
                                                                     zero),
                                                          one)))));
            const __m128d rise = _mm_min_pd(one, _mm_div_pd(_mm_sub_pd(contacts, _mm_max_pd(s, start)), radii));
            // asin(rise) within 2e-8 radians (Abramowitz and Stegun 4.4.46),
            // and cos of it.
            __m128d poly = _mm_set1_pd(-0.0012624911);
            for (double c : {0.0066700901, -0.0170881256, 0.0308918810, -0.0501743046, 0.0889789874, -0.2145988016,
                             1.5707963050})
                poly = _mm_add_pd(_mm_mul_pd(poly, rise), _mm_set1_pd(c));
            const __m128d low = _mm_sub_pd(_mm_set1_pd(kPi / 2), _mm_mul_pd(_mm_sqrt_pd(_mm_sub_pd(one, rise)), poly));
            const __m128d cosLow = _mm_sqrt_pd(_mm_sub_pd(one, _mm_mul_pd(rise, rise)));
            const __m128i edge = weight(_mm_add_pd(_mm_sub_pd(s, start), half));
            const __m128d high = _mm_sub_pd(_mm_set1_pd(kPi), low);
            page(xs, _mm_sub_pd(_mm_sub_pd(contacts, _mm_mul_pd(radii, low)), s), edge, innerX_, innerY_, innerWeights_, k);
            page(xs, _mm_sub_pd(_mm_sub_pd(contacts, _mm_mul_pd(radii, high)), s), edge, outerX_, outerY_, outerWeights_,
                 k);
            store(innerLights_, k, weight(_mm_add_pd(_mm_set1_pd(0.4), _mm_mul_pd(_mm_set1_pd(0.3), cosLow))));
            // Dark where the page turns edge-on, with a soft highlight.
            const __m128d off = _mm_div_pd(_mm_sub_pd(high, _mm_set1_pd(0.75 * kPi)), _mm_set1_pd(0.2));
            alignas(16) double offs[2];
            _mm_store_pd(offs, _mm_mul_pd(off, off));
            const __m128d highlight = _mm_set_pd(expOfMinus(offs[1]), expOfMinus(offs[0]));
            store(outerLights_, k,
                  weight(_mm_add_pd(_mm_add_pd(_mm_set1_pd(0.5), _mm_mul_pd(_mm_set1_pd(0.4), cosLow)),
                                    _mm_mul_pd(_mm_set1_pd(0.1), highlight))));
        }
        // The lists padded with zeros to a whole eight.
        for (std::vector<int>* list : {&shades_, &innerX_, &innerY_, &innerWeights_, &innerLights_, &outerX_, &outerY_,
                                       &outerWeights_, &outerLights_})
            std::fill(list->begin() + n, list->begin() + room, 0);
        if (inner_.size() < static_cast<std::size_t>(room)) {
            inner_.resize(static_cast<std::size_t>(room));
            outer_.resize(static_cast<std::size_t>(room));
        }
        // The page's points lie on a slanted line through many rows.
        samplerA.Points(innerX_.data(), innerY_.data(), n, inner_.data(), true);
        if (mirroredBack_)
            samplerA.Points(outerX_.data(), outerY_.data(), n, outer_.data(), true);
        else
            std::fill(outer_.begin(), outer_.begin() + room, static_cast<std::uint32_t>(Pixels::Narrow(paper)));
        std::uint8_t* out = pictures.out.At(begin, y);
        const std::uint8_t* under = pictures.b.At(begin, y);
        for (int k = 0; k < n; k += 4) {
            const int count = std::min(4, n - k);
            alignas(16) std::uint8_t four[16];
            std::memcpy(four, under + k * 4, static_cast<std::size_t>(count) * 4);
            __m128i colour = Pixels::Sse::Shade4(_mm_load_si128(reinterpret_cast<const __m128i*>(four)), &shades_[k]);
            auto layer = [&](const std::vector<std::uint32_t>& samples, const int* lights, const int* weights) {
                __m128i low;
                __m128i high;
                Pixels::Sse::Weights4(weights, low, high);
                const __m128i shaded = Pixels::Sse::Shade4(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(&samples[static_cast<std::size_t>(k)])), lights);
                colour = Pixels::Sse::Mix4(colour, shaded, low, high);
            };
            layer(inner_, &innerLights_[k], &innerWeights_[k]);
            layer(outer_, &outerLights_[k], &outerWeights_[k]);
            _mm_store_si128(reinterpret_cast<__m128i*>(four), colour);
            std::memcpy(out + k * 4, four, static_cast<std::size_t>(count) * 4);
        }
    };
    std::uint8_t* outRow = nullptr;
    int rowY = 0;
    int rowLast = 0;
    // `count` pixels from x on, all missed by the flap or (a mirrored back)
    // all wholly under it, at once: their points of the page move in a
    // straight line. Moves x past them.
    auto wholeFlap = [&](int& x, double s, int count) __attribute__((always_inline)) {
        if (count > 4 && x + count > rowLast)
            return false;
        const double sLast = s + (count - 1) * nx;
        const double back = std::min(s, sLast) - contact;
        if (back < 0)
            return false;
        // Both ends' points of the page past the same edge of the picture:
        // the flap misses all of them, which show flat A.
        const double shiftFirst = -kPi * radius - 2 * (s - contact);
        const double shiftLast = -kPi * radius - 2 * (sLast - contact);
        const double qx[2] = {x + shiftFirst * nx, x + count - 1 + shiftLast * nx};
        const double qy[2] = {rowY + shiftFirst * ny, rowY + shiftLast * ny};
        if (std::max(qx[0], qx[1]) <= -1 || std::min(qx[0], qx[1]) >= width ||
            std::max(qy[0], qy[1]) <= -1 || std::min(qy[0], qy[1]) >= height) {
            std::memcpy(outRow + x * 4, pictures.a.At(x, rowY), static_cast<std::size_t>(count) * 4);
            x += count - 1;
            return true;
        }
        if (!mirroredBack_)
            return false;
        int fx[2];
        int fy[2];
        if (pageAt(x, rowY, -kPi * radius - 2 * (s - contact), fx[0], fy[0]) != 256 ||
            pageAt(x + count - 1, rowY, -kPi * radius - 2 * (sLast - contact), fx[1], fy[1]) != 256)
            return false;
        auto* out = reinterpret_cast<std::uint32_t*>(outRow + x * 4);
        samplerA.Row(fx[0], fy[0], (fx[1] - fx[0]) / (count - 1), (fy[1] - fy[0]) / (count - 1), count, out);
        if (back < shadowWidth)
            for (int k = 0; k < count; k += 4) {
                int lights[4];
                for (int i = 0; i < 4; ++i)
                    lights[i] = Pixels::Weight(0.9 + 0.1 * std::min(1.0, (s + (k + i) * nx - contact) / shadowWidth));
                std::uint8_t* four = outRow + (x + k) * 4;
                Pixels::Sse::Store(four, Pixels::Sse::Shade4(Pixels::Sse::Load(four), lights));
            }
        x += count - 1;
        return true;
    };
    for (int y = 0; y < height; ++y) {
        // Along a row the distance moves in equal steps: the part before
        // `lowest` is B and the part past `highest` is A, copied whole.
        const double s0 = (y - oy) * ny - ox * nx;
        int first = 0;
        int last = width;
        if (std::abs(nx) > 1e-12) {
            const double atLowest = (lowest - s0) / nx;
            const double atHighest = (highest - s0) / nx;
            first = static_cast<int>(std::clamp(std::floor(std::min(atLowest, atHighest)), 0.0, double(width)));
            last = static_cast<int>(std::clamp(std::ceil(std::max(atLowest, atHighest)) + 1, 0.0, double(width)));
        }
        outRow = pictures.out.Row(y);
        rowY = y;
        rowLast = last;
        const Picture& leftPart = nx > 0 ? pictures.b : pictures.a;
        const Picture& rightPart = nx > 0 ? pictures.a : pictures.b;
        std::memcpy(pictures.out.Row(y), leftPart.Row(y), static_cast<std::size_t>(first) * 4);
        std::memcpy(pictures.out.At(last, y), rightPart.At(last, y), static_cast<std::size_t>(width - last) * 4);
        for (int x = first; x < last; ++x) {
            const double s = s0 + x * nx;
            if (x + 4 <= last && (wholeFlap(x, s, 64) || wholeFlap(x, s, 16) || wholeFlap(x, s, 4)))
                continue;
            if (x + 4 <= last && std::max(s, s + 3 * nx) < contact - radius - 0.5) {
                // Four pixels of B in the shadow.
                int shades[4];
                for (int i = 0; i < 4; ++i)
                    shades[i] = shadeOf(s + i * nx);
                std::uint8_t* four = pictures.out.At(x, y);
                Pixels::Sse::Store(four, Pixels::Sse::Shade4(Pixels::Sse::Load(pictures.b.At(x, y)), shades));
                x += 3;
                continue;
            }
            if (s >= contact - radius - 0.5 && s < contact) {
                int end = x + 1;
                while (end < last && s0 + end * nx >= contact - radius - 0.5 && s0 + end * nx < contact)
                    ++end;
                curl(x, end, y, s0);
                x = end - 1;
                continue;
            }
            if (s < lowest)
                std::memcpy(pictures.out.At(x, y), pictures.b.At(x, y), 4);
            else if (s > highest)
                std::memcpy(pictures.out.At(x, y), pictures.a.At(x, y), 4);
            else
                pixel(x, y, s);
        }
    }
}

}  // namespace Korvel::FF
