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

namespace {

// Narrows the steps [from, to] of a row to those where start + x * step lies
// between low and high, the ends counted in when `withEnds`; a row that
// never gets there is left empty (to below from).
void narrowRun(double& from, double& to, long long start, long long step, long long low, long long high,
               bool withEnds) {
    if (step == 0) {
        if (withEnds ? (start < low || start > high) : (start <= low || start >= high))
            to = -1;
        return;
    }
    double a = static_cast<double>(low - start) / static_cast<double>(step);
    double b = static_cast<double>(high - start) / static_cast<double>(step);
    if (a > b)
        std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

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
    samples_.resize(static_cast<std::size_t>(width) + 4);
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
            narrowRun(from, to, u, du, -margin - 0x8000, edgeX + margin, false);
            narrowRun(from, to, v, dv, -margin - 0x8000, edgeY + margin, false);
            // A pixel more on either side for the rounding of the doubles.
            first = to < from ? width : static_cast<int>(std::clamp(std::floor(from) - 1, 0.0, double(width)));
            last = to < from ? width : static_cast<int>(std::clamp(std::ceil(to) + 2, double(first), double(width)));
        }
        std::memcpy(out, under, static_cast<std::size_t>(first) * 4);
        std::memcpy(out + static_cast<std::ptrdiff_t>(last) * 4, under + static_cast<std::ptrdiff_t>(last) * 4,
                    static_cast<std::size_t>(width - last) * 4);
        // The pixels [inFirst, inLast) lie wholly inside the front picture:
        // sampled as one run. Inside both ends of a straight run is inside
        // all of it.
        auto inside = [&](int x) {
            const long long ux = u + x * du;
            const long long vx = v + x * dv;
            return std::min(ux, vx) + 0x8000 >= margin && ux <= edgeX - margin && vx <= edgeY - margin;
        };
        int inFirst = last;
        int inLast = last;
        if (scaleFixed > 0 && std::abs(du) < (1 << 24) && std::abs(dv) < (1 << 24)) {
            double from = first;
            double to = last;
            narrowRun(from, to, u, du, margin - 0x8000, edgeX - margin, true);
            narrowRun(from, to, v, dv, margin - 0x8000, edgeY - margin, true);
            // A pixel less on either side for the rounding of the doubles.
            if (to >= from) {
                inFirst = static_cast<int>(std::clamp(std::ceil(from) + 1, double(first), double(last)));
                inLast = static_cast<int>(std::clamp(std::floor(to), double(inFirst), double(last)));
            }
            if (inLast > inFirst && (!inside(inFirst) || !inside(inLast - 1)))
                inFirst = inLast = last;
        }
        auto edgePixel = [&](int x) {
            const long long ux = u + x * du;
            const long long vx = v + x * dv;
            std::uint8_t* at = out + static_cast<std::ptrdiff_t>(x) * 4;
            const std::uint8_t* below = under + static_cast<std::ptrdiff_t>(x) * 4;
            const long long in = std::min({ux + 0x8000, edgeX - ux, vx + 0x8000, edgeY - vx});
            const int cover = static_cast<int>(std::clamp<long long>(((in * scaleFixed) >> 24) + 128, 0, 256));
            const int weight = (opacity * cover + 128) >> 8;
            if (weight == 0) {
                Pixels::Copy(at, below);
                return;
            }
            const std::uint32_t over = sampler.Pixel(static_cast<int>(std::clamp(ux, 0LL, edgeX)),
                                                     static_cast<int>(std::clamp(vx, 0LL, edgeY)));
            if (weight == 256)
                std::memcpy(at, &over, 4);
            else
                Pixels::Mix(at, below, reinterpret_cast<const std::uint8_t*>(&over), weight);
        };
        for (int x = first; x < inFirst; ++x)
            edgePixel(x);
        if (inLast > inFirst) {
            const int count = inLast - inFirst;
            sampler.Row(static_cast<int>(u + inFirst * du), static_cast<int>(v + inFirst * dv), static_cast<int>(du),
                        static_cast<int>(dv), count, samples_.data());
            std::uint8_t* at = out + static_cast<std::ptrdiff_t>(inFirst) * 4;
            const auto* run = reinterpret_cast<const std::uint8_t*>(samples_.data());
            if (opacity == 256)
                std::memcpy(at, run, static_cast<std::size_t>(count) * 4);
            else
                Pixels::MixRow(at, under + static_cast<std::ptrdiff_t>(inFirst) * 4, run, opacity, count);
        }
        for (int x = inLast; x < last; ++x)
            edgePixel(x);
    }
}

}  // namespace Korvel::FF
