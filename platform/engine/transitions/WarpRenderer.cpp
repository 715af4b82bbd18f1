#include "engine/transitions/WarpRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kCell = 16;
constexpr int kAhead = 6;

void lerpInto(WarpRenderer::Warp& out, const WarpRenderer::Warp& from, const WarpRenderer::Warp& to, double t) {
    out.ax = from.ax + (to.ax - from.ax) * t;
    out.ay = from.ay + (to.ay - from.ay) * t;
    out.bx = from.bx + (to.bx - from.bx) * t;
    out.by = from.by + (to.by - from.by) * t;
    out.weight = from.weight + (to.weight - from.weight) * t;
}

}  // namespace

WarpRenderer::WarpRenderer(Field field) : field_(std::move(field)) {}

void WarpRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const int columns = (width - 1) / kCell + 2;
    const int rows = (height - 1) / kCell + 2;
    grid_.resize(static_cast<std::size_t>(columns) * rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            field_(i * kCell, j * kCell, width, height, progress, grid_[static_cast<std::size_t>(j) * columns + i]);
    row_.resize(columns);
    // Sample positions (and a step past them) in pictures up to 8192
    // pixels each way fit 32 bits.
    const bool small = width <= 8192 && height <= 8192;
    for (int y = 0; y < height; ++y) {
        const int j = y / kCell;
        const double fy = static_cast<double>(y - j * kCell) / kCell;
        for (int i = 0; i < columns; ++i)
            lerpInto(row_[i], grid_[static_cast<std::size_t>(j) * columns + i],
                     grid_[static_cast<std::size_t>(j + 1) * columns + i], fy);
        std::uint8_t* out = pictures.out.Row(y);
        // Along a cell the sample points and the weight move in equal
        // steps, in 16.16 fixed point.
        const long long lastX = static_cast<long long>(width - 1) << 16;
        const long long lastY = static_cast<long long>(height - 1) << 16;
        const std::uint8_t* baseA = pictures.a.data;
        const std::uint8_t* baseB = pictures.b.data;
        const std::ptrdiff_t strideA = pictures.a.stride;
        const std::ptrdiff_t strideB = pictures.b.stride;
        for (int x0 = 0, i = 0; x0 < width; x0 += kCell, ++i) {
            const Warp& left = row_[i];
            const Warp& right = row_[i + 1];
            auto fixed = [](double v) { return Pixels::Round(v * 65536); };
            long long ax = fixed(x0 + left.ax);
            long long ay = fixed(y + left.ay);
            long long bx = fixed(x0 + left.bx);
            long long by = fixed(y + left.by);
            long long wb = fixed(left.weight * 256);
            const long long dax = (fixed(x0 + kCell + right.ax) - ax) / kCell;
            const long long day = (fixed(y + right.ay) - ay) / kCell;
            const long long dbx = (fixed(x0 + kCell + right.bx) - bx) / kCell;
            const long long dby = (fixed(y + right.by) - by) / kCell;
            const long long dwb = (fixed(right.weight * 256) - wb) / kCell;
            // The cell's samples are read first, all together, so that
            // their cache misses overlap, then mixed; a weight of 0 or 256
            // gives the one picture's pixel exactly.
            const int count = std::min(width, x0 + kCell) - x0;
            std::uint32_t fromA[kCell];
            std::uint32_t fromB[kCell];
            // The weights, and the mix: with one weight over the cell (as
            // in kinds that blend the whole frame alike) a plain one.
            int weights[kCell];
            const bool even = dwb == 0;
            for (int k = 0; k < (even ? 1 : count); ++k, wb += dwb)
                weights[k] = static_cast<int>(std::clamp<long long>((wb + 0x8000) >> 16, 0, 256));
            auto mix = [&](const std::uint8_t* a, const std::uint8_t* b) {
                if (even)
                    Pixels::MixRow(out, a, b, weights[0], count);
                else
                    Pixels::MixPixels(out, a, b, weights, count);
                out += count * 4;
            };
            // The samples move in a line: when both ends of it lie in the
            // picture, so does every sample between, and none needs a clamp.
            const long long n = count - 1;
            auto inside = [n](long long v, long long dv, long long last) {
                return v >= 0 && v <= last && v + dv * n >= 0 && v + dv * n <= last;
            };
            if (dax == 0x10000 && day == 0 && dbx == 0x10000 && dby == 0 && inside(ax, dax, lastX) &&
                inside(bx, dbx, lastX)) {
                // Both pictures only moved: the samples are runs of their
                // rows (the nearest ones past the top or the bottom), whose
                // next rows are fetched ahead, as no prefetcher follows.
                const int rowA = static_cast<int>((std::clamp(ay, 0LL, lastY) + 0x8000) >> 16);
                const int rowB = static_cast<int>((std::clamp(by, 0LL, lastY) + 0x8000) >> 16);
                const int columnA = static_cast<int>((ax + 0x8000) >> 16);
                const int columnB = static_cast<int>((bx + 0x8000) >> 16);
                for (int end : {0, count - 1}) {
                    _mm_prefetch(reinterpret_cast<const char*>(
                                     pictures.a.At(columnA + end, std::min(height - 1, rowA + kAhead))),
                                 _MM_HINT_T0);
                    _mm_prefetch(reinterpret_cast<const char*>(
                                     pictures.b.At(columnB + end, std::min(height - 1, rowB + kAhead))),
                                 _MM_HINT_T0);
                }
                mix(pictures.a.At(columnA, rowA), pictures.b.At(columnB, rowB));
                continue;
            }
            if (small && inside(ax, dax, lastX) && inside(ay, day, lastY) && inside(bx, dbx, lastX) &&
                inside(by, dby, lastY)) {
                int iax = static_cast<int>(ax) + 0x8000;
                int iay = static_cast<int>(ay) + 0x8000;
                int ibx = static_cast<int>(bx) + 0x8000;
                int iby = static_cast<int>(by) + 0x8000;
                const int idax = n > 0 ? static_cast<int>(dax) : 0;
                const int iday = n > 0 ? static_cast<int>(day) : 0;
                const int idbx = n > 0 ? static_cast<int>(dbx) : 0;
                const int idby = n > 0 ? static_cast<int>(dby) : 0;
                // The samples of the rows a few below lie close below these:
                // their cache lines are fetched ahead, as no prefetcher
                // follows reads spread over many rows.
                auto ahead = [&](const std::uint8_t* base, std::ptrdiff_t stride, int sx, int sy) {
                    const int row = std::min(height - 1, (sy >> 16) + kAhead);
                    _mm_prefetch(reinterpret_cast<const char*>(base + row * stride + (sx >> 16) * 4), _MM_HINT_T0);
                };
                ahead(baseA, strideA, iax, iay);
                ahead(baseA, strideA, iax + idax * (count - 1), iay + iday * (count - 1));
                ahead(baseB, strideB, ibx, iby);
                ahead(baseB, strideB, ibx + idbx * (count - 1), iby + idby * (count - 1));
                for (int k = 0; k < count; ++k, iax += idax, iay += iday, ibx += idbx, iby += idby) {
                    std::memcpy(&fromA[k], baseA + (iay >> 16) * strideA + (iax >> 16) * 4, 4);
                    std::memcpy(&fromB[k], baseB + (iby >> 16) * strideB + (ibx >> 16) * 4, 4);
                }
            } else {
                for (int k = 0; k < count; ++k, ax += dax, ay += day, bx += dbx, by += dby) {
                    std::memcpy(&fromA[k],
                                pictures.a.At(static_cast<int>((std::clamp(ax, 0LL, lastX) + 0x8000) >> 16),
                                              static_cast<int>((std::clamp(ay, 0LL, lastY) + 0x8000) >> 16)),
                                4);
                    std::memcpy(&fromB[k],
                                pictures.b.At(static_cast<int>((std::clamp(bx, 0LL, lastX) + 0x8000) >> 16),
                                              static_cast<int>((std::clamp(by, 0LL, lastY) + 0x8000) >> 16)),
                                4);
                }
            }
            mix(reinterpret_cast<const std::uint8_t*>(fromA), reinterpret_cast<const std::uint8_t*>(fromB));
        }
    }
}

}  // namespace Korvel::FF
