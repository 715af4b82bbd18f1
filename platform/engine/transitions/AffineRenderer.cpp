#include "engine/transitions/AffineRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

AffineRenderer::AffineRenderer(Place place) : place_(std::move(place)) {}

void AffineRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    Placement placement;
    place_(width, height, progress, placement);
    const Picture& front = placement.frontIsB ? pictures.b : pictures.a;
    const Picture& back = placement.frontIsB ? pictures.a : pictures.b;
    const int opacity = Pixels::Weight(placement.opacity);
    const bool visible = placement.scale > 1e-6 && opacity > 0;
    // The inverse map: canvas point -> front point.
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    const double cosine = visible ? std::cos(placement.angle) / placement.scale : 0;
    const double sine = visible ? std::sin(placement.angle) / placement.scale : 0;
    const Pixels::Sampler sampler(front);
    // How far a point lies inside the front picture's edge, whose pixels
    // reach half a pixel past their centres, in canvas pixels: a pixel
    // whose centre lies on the edge is half covered, so that edges are
    // smooth.
    const long long edgeX = sampler.LastX() + 0x8000;
    const long long edgeY = sampler.LastY() + 0x8000;
    const long long scaleFixed = visible ? Pixels::Round(placement.scale * 65536) : 0;
    // How far inside a point must lie to be wholly covered: where
    // (inside * scaleFixed) >> 24 reaches half a pixel, 128. As far
    // outside, it is not covered at all.
    const long long margin = scaleFixed > 0 ? ((1LL << 31) + scaleFixed - 1) / scaleFixed : 0;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        const std::uint8_t* under = back.Row(y);
        if (!visible) {
            std::memcpy(out, under, static_cast<std::size_t>(width) * 4);
            continue;
        }
        const double ry = y - cy - placement.dy;
        const double rx0 = -cx - placement.dx;
        // The front point in 16.16 fixed point, stepped along the row.
        long long u = Pixels::Round((cosine * rx0 + sine * ry + cx) * 65536);
        long long v = Pixels::Round((-sine * rx0 + cosine * ry + cy) * 65536);
        const long long du = Pixels::Round(cosine * 65536);
        const long long dv = -Pixels::Round(sine * 65536);
        // The pixels [first, last) may be covered; those before and after,
        // more than `margin` outside an edge, show the picture behind.
        int first = 0;
        int last = width;
        if (scaleFixed > 0) {
            double from = 0;
            double to = width;
            auto within = [&](long long start, long long step, long long low, long long high) {
                if (step == 0) {
                    if (start <= low || start >= high)
                        to = -1;
                    return;
                }
                double a = static_cast<double>(low - start) / static_cast<double>(step);
                double b = static_cast<double>(high - start) / static_cast<double>(step);
                if (a > b)
                    std::swap(a, b);
                from = std::max(from, a);
                to = std::min(to, b);
            };
            within(u, du, -margin - 0x8000, edgeX + margin);
            within(v, dv, -margin - 0x8000, edgeY + margin);
            // A pixel more on either side for the rounding of the doubles.
            first = to < from ? width : static_cast<int>(std::clamp(std::floor(from) - 1, 0.0, double(width)));
            last = to < from ? width : static_cast<int>(std::clamp(std::ceil(to) + 2, double(first), double(width)));
        }
        std::memcpy(out, under, static_cast<std::size_t>(first) * 4);
        std::memcpy(out + static_cast<std::ptrdiff_t>(last) * 4, under + static_cast<std::ptrdiff_t>(last) * 4,
                    static_cast<std::size_t>(width - last) * 4);
        out += static_cast<std::ptrdiff_t>(first) * 4;
        under += static_cast<std::ptrdiff_t>(first) * 4;
        u += first * du;
        v += first * dv;
        for (int x = first; x < last; ++x, out += 4, under += 4, u += du, v += dv) {
            // Four pixels wholly inside the front picture at once (inside
            // both ends of a straight run is inside all of it).
            const long long u3 = u + 3 * du;
            const long long v3 = v + 3 * dv;
            if (x + 4 <= last && scaleFixed > 0 && std::min({u, u3, v, v3}) + 0x8000 >= margin &&
                std::max(u, u3) <= edgeX - margin && std::max(v, v3) <= edgeY - margin && std::abs(du) < (1 << 24) &&
                std::abs(dv) < (1 << 24)) {
                const auto u32 = static_cast<int>(u);
                const auto v32 = static_cast<int>(v);
                const auto du32 = static_cast<int>(du);
                const auto dv32 = static_cast<int>(dv);
                const __m128i over = sampler.Four(_mm_set_epi32(u32 + 3 * du32, u32 + 2 * du32, u32 + du32, u32),
                                                  _mm_set_epi32(v32 + 3 * dv32, v32 + 2 * dv32, v32 + dv32, v32));
                const __m128i weight = _mm_set1_epi16(static_cast<short>(opacity));
                Pixels::Sse::Store(out, opacity == 256 ? over
                                                       : Pixels::Sse::Mix4(Pixels::Sse::Load(under), over, weight, weight));
                x += 3;
                out += 12;
                under += 12;
                u += 3 * du;
                v += 3 * dv;
                continue;
            }
            const long long inside = std::min({u + 0x8000, edgeX - u, v + 0x8000, edgeY - v});
            const int cover = static_cast<int>(std::clamp<long long>(((inside * scaleFixed) >> 24) + 128, 0, 256));
            const int weight = (opacity * cover + 128) >> 8;
            if (weight == 0) {
                Pixels::Copy(out, under);
                continue;
            }
            const std::uint32_t over =
                sampler.Pixel(static_cast<int>(std::clamp(u, 0LL, edgeX)), static_cast<int>(std::clamp(v, 0LL, edgeY)));
            if (weight == 256)
                std::memcpy(out, &over, 4);
            else
                Pixels::Mix(out, under, reinterpret_cast<const std::uint8_t*>(&over), weight);
        }
    }
}

}  // namespace Korvel::FF
