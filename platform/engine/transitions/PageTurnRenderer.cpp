#include "engine/transitions/PageTurnRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Korvel::FF {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The curl's radius and the shadow's width, in lengths of the diagonal.
constexpr double kCurl = 0.05;
constexpr double kShadow = 0.04;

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
        } else if (s >= contact - radius - 0.5) {
            // The cylinder over B in its shadow: its top shows the back of
            // the page, lit from above, its inside the front where the page
            // is too short to reach over the top.
            colour = shadowed(x, y, s);
            const double onCylinder = std::max(s, contact - radius);
            const double rise = std::min(1.0, (contact - onCylinder) / radius);
            const double low = std::asin(rise);
            // cos(low), and minus cos(high), with high = pi - low.
            const double cosLow = std::sqrt(1 - rise * rise);
            const int edge = Pixels::Weight(s - (contact - radius) + 0.5);
            const int inner = pageAt(x, y, contact - radius * low - s, fx, fy);
            if (inner > 0)
                colour = Pixels::MixLanes(colour,
                                          Pixels::ShadeLanes(samplerA.Lanes(fx, fy), Pixels::Weight(0.4 + 0.3 * cosLow)),
                                          (inner * edge + 128) >> 8);
            const double high = kPi - low;
            const int outer = pageAt(x, y, contact - radius * high - s, fx, fy);
            if (outer > 0) {
                // Dark where the page turns edge-on, with a soft highlight.
                const double off = (high - 0.75 * kPi) / 0.2;
                const double highlight = std::exp(-off * off);
                const int light = Pixels::Weight(0.5 + 0.4 * cosLow + 0.1 * highlight);
                colour = Pixels::MixLanes(colour, Pixels::ShadeLanes(backAt(fx, fy), light), (outer * edge + 128) >> 8);
            }
        } else {
            colour = shadowed(x, y, s);
        }
        Pixels::Put(pictures.out.At(x, y), colour);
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
            if (x + 4 <= last && (wholeFlap(x, s, 16) || wholeFlap(x, s, 4)))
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
