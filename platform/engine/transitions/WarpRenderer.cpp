#include "engine/transitions/WarpRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kCell = 16;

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
            std::uint8_t fromA[kCell][4];
            std::uint8_t fromB[kCell][4];
            int weights[kCell];
            for (int k = 0; k < count; ++k, ax += dax, ay += day, bx += dbx, by += dby, wb += dwb) {
                weights[k] = static_cast<int>(std::clamp<long long>((wb + 0x8000) >> 16, 0, 256));
                std::memcpy(fromA[k],
                            pictures.a.At(static_cast<int>((std::clamp(ax, 0LL, lastX) + 0x8000) >> 16),
                                          static_cast<int>((std::clamp(ay, 0LL, lastY) + 0x8000) >> 16)),
                            4);
                std::memcpy(fromB[k],
                            pictures.b.At(static_cast<int>((std::clamp(bx, 0LL, lastX) + 0x8000) >> 16),
                                          static_cast<int>((std::clamp(by, 0LL, lastY) + 0x8000) >> 16)),
                            4);
            }
            for (int k = 0; k < count; ++k, out += 4)
                Pixels::Mix(out, fromA[k], fromB[k], weights[k]);
        }
    }
}

}  // namespace Korvel::FF
