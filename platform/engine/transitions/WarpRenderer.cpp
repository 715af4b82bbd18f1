#include "engine/transitions/WarpRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kCell = 16;

int nearest(double v, int last) {
    const int i = static_cast<int>(std::floor(v + 0.5));
    return std::clamp(i, 0, last);
}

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
        for (int x0 = 0, i = 0; x0 < width; x0 += kCell, ++i) {
            const Warp& left = row_[i];
            const Warp& right = row_[i + 1];
            const int x1 = std::min(width, x0 + kCell);
            for (int x = x0; x < x1; ++x, out += 4) {
                Warp w;
                lerpInto(w, left, right, static_cast<double>(x - x0) / kCell);
                const int weight = Pixels::Weight(w.weight);
                const std::uint8_t* a =
                    weight < 256 ? pictures.a.At(nearest(x + w.ax, width - 1), nearest(y + w.ay, height - 1)) : nullptr;
                const std::uint8_t* b =
                    weight > 0 ? pictures.b.At(nearest(x + w.bx, width - 1), nearest(y + w.by, height - 1)) : nullptr;
                if (!b)
                    Pixels::Copy(out, a);
                else if (!a)
                    Pixels::Copy(out, b);
                else
                    Pixels::Mix(out, a, b, weight);
            }
        }
    }
}

}  // namespace Korvel::FF
