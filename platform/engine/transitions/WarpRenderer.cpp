#include "engine/transitions/WarpRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kCell = 16;
constexpr int kAhead = 6;
// Where the samples of one row spread over more than kStripSpread rows of a
// picture (a turn), the rows they read no longer stay in the cache until
// the next row reads them again: the canvas is then drawn in strips of
// kStripCells cells, each from top to bottom.
constexpr int kStripCells = 16;
constexpr double kStripSpread = 512;

void lerpInto(WarpRenderer::Warp& out, const WarpRenderer::Warp& from, const WarpRenderer::Warp& to, double t) {
    out.ax = from.ax + (to.ax - from.ax) * t;
    out.ay = from.ay + (to.ay - from.ay) * t;
    out.bx = from.bx + (to.bx - from.bx) * t;
    out.by = from.by + (to.by - from.by) * t;
    out.weight = from.weight + (to.weight - from.weight) * t;
}

// Draws the cells [first, end) of the canvas row y, with the field
// interpolated down to the row in `row`.
void drawCells(const TransitionPictures& pictures, const Pixels::Sampler& samplerA, const Pixels::Sampler& samplerB,
               const std::vector<WarpRenderer::Warp>& row, int y, int first, int end) {
    using Warp = WarpRenderer::Warp;
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const long long lastX = samplerA.LastX();
    const long long lastY = samplerA.LastY();
    std::uint8_t* out = pictures.out.At(first * kCell, y);
    for (int i = first, x0 = first * kCell; i < end; x0 += kCell, ++i) {
        const Warp& left = row[i];
        const Warp& right = row[i + 1];
        // Along a cell the sample points and the weight move in equal
        // steps, in 16.16 fixed point.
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
        const int count = std::min(width, x0 + kCell) - x0;
        // The samples of the rows a few below lie close below these:
        // their cache lines are fetched ahead, as no prefetcher follows
        // reads spread over many rows.
        auto ahead = [&](const Picture& picture, long long sx, long long sy) {
            const int column = static_cast<int>(std::clamp(sx, 0LL, lastX) >> 16);
            const int row = std::min(height - 1, static_cast<int>(std::clamp(sy, 0LL, lastY) >> 16) + kAhead);
            _mm_prefetch(reinterpret_cast<const char*>(picture.At(column, row)), _MM_HINT_T0);
        };
        const long long n = count - 1;
        const int firstWeight = static_cast<int>(std::clamp<long long>((wb + 0x8000) >> 16, 0, 256));
        const int lastWeight = static_cast<int>(std::clamp<long long>((wb + dwb * n + 0x8000) >> 16, 0, 256));
        // A cell all of one picture reads only that one.
        const bool needA = firstWeight < 256 || lastWeight < 256;
        const bool needB = firstWeight > 0 || lastWeight > 0;
        if (needA) {
            ahead(pictures.a, ax, ay);
            ahead(pictures.a, ax + dax * n, ay + day * n);
        }
        if (needB) {
            ahead(pictures.b, bx, by);
            ahead(pictures.b, bx + dbx * n, by + dby * n);
        }
        // The cell's samples are read first, four at a time, then mixed.
        std::uint32_t fromA[kCell];
        std::uint32_t fromB[kCell];
        const long long limit = 1LL << 30;
        auto fits = [&](long long v, long long dv) {
            return std::abs(v) < limit && std::abs(v + dv * n) < limit && std::abs(dv) < limit / 64;
        };
        auto gather = [&](const Pixels::Sampler& sampler, long long sx, long long sy, long long dx, long long dy,
                          std::uint32_t* into) {
            if (fits(sx, dx) && fits(sy, dy)) {
                sampler.Row(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(dx), static_cast<int>(dy),
                            count, into);
                return;
            }
            for (int k = 0; k < count; ++k, sx += dx, sy += dy)
                into[k] = sampler.Pixel(static_cast<int>(std::clamp(sx, 0LL, lastX)),
                                        static_cast<int>(std::clamp(sy, 0LL, lastY)));
        };
        const auto* a = reinterpret_cast<const std::uint8_t*>(fromA);
        const auto* b = reinterpret_cast<const std::uint8_t*>(fromB);
        if (needA && needB && ax == bx && ay == by && dax == dbx && day == dby && fits(ax, dax) && fits(ay, day)) {
            // Both pictures at the same points.
            samplerA.RowOfBoth(samplerB, static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(dax),
                               static_cast<int>(day), count, fromA, fromB);
        } else {
            if (needA)
                gather(samplerA, ax, ay, dax, day, fromA);
            if (needB)
                gather(samplerB, bx, by, dbx, dby, fromB);
        }
        if (!needB)
            std::memcpy(out, a, static_cast<std::size_t>(count) * 4);
        else if (!needA)
            std::memcpy(out, b, static_cast<std::size_t>(count) * 4);
        else if (dwb == 0)
            Pixels::MixRow(out, a, b, firstWeight, count);
        else {
            int weights[kCell];
            for (int k = 0; k < count; ++k, wb += dwb)
                weights[k] = static_cast<int>(std::clamp<long long>((wb + 0x8000) >> 16, 0, 256));
            Pixels::MixPixels(out, a, b, weights, count);
        }
        out += count * 4;
    }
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
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    // How many source rows the samples of one grid row spread over, at most.
    double spread = 0;
    for (int j = 0; j < rows; ++j) {
        const auto first = grid_.begin() + static_cast<std::ptrdiff_t>(j) * columns;
        const auto [lowA, highA] =
            std::minmax_element(first, first + columns, [](const Warp& l, const Warp& r) { return l.ay < r.ay; });
        const auto [lowB, highB] =
            std::minmax_element(first, first + columns, [](const Warp& l, const Warp& r) { return l.by < r.by; });
        spread = std::max({spread, highA->ay - lowA->ay, highB->by - lowB->by});
    }
    const int stripCells = spread > kStripSpread ? kStripCells : columns;
    for (int stripStart = 0; stripStart < columns - 1; stripStart += stripCells) {
        const int stripEnd = std::min(columns - 1, stripStart + stripCells);
        for (int y = 0; y < height; ++y) {
            const int j = y / kCell;
            const double fy = static_cast<double>(y - j * kCell) / kCell;
            for (int i = stripStart; i <= stripEnd; ++i)
                lerpInto(row_[i], grid_[static_cast<std::size_t>(j) * columns + i],
                         grid_[static_cast<std::size_t>(j + 1) * columns + i], fy);
            drawCells(pictures, samplerA, samplerB, row_, y, stripStart, stripEnd);
        }
    }
}

}  // namespace Korvel::FF
