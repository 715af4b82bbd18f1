#include "engine/transitions/BlocksRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

BlocksRenderer::BlocksRenderer(int columns, Plan plan) : columns_(std::max(1, columns)), plan_(std::move(plan)) {}

void BlocksRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    for (int y = 0; y < height; ++y)
        std::memcpy(pictures.out.Row(y), pictures.b.Row(y), static_cast<std::size_t>(width) * 4);
    const Pixels::Sampler sampler(pictures.a);
    const int columns = std::min(columns_, width);
    const int rows = std::clamp(static_cast<int>(std::lround(static_cast<double>(columns) * height / width)), 1, height);
    for (int row = 0; row < rows; ++row) {
        const int top = row * height / rows;
        const int bottom = (row + 1) * height / rows;
        for (int column = 0; column < columns; ++column) {
            const int left = column * width / columns;
            const int right = (column + 1) * width / columns;
            const Flight flight = plan_(column, row, columns, rows);
            const double delay = std::clamp(flight.delay, 0.0, 0.99);
            const double t = std::clamp((progress - delay) / (1 - delay), 0.0, 1.0);
            const double scale = 1 - t;
            if (scale <= 0)
                continue;
            // The piece's middle moves along its flight, easing in.
            const double cx = (left + right - 1) / 2.0 + flight.vx * height * t * t;
            const double cy = (top + bottom - 1) / 2.0 + flight.vy * height * t * t;
            const double halfW = (right - left) / 2.0 * scale;
            const double halfH = (bottom - top) / 2.0 * scale;
            // The pixels that the piece touches; those along its edges are
            // covered by the share that lies inside it (its pixels reach
            // half a pixel past their centres), so that the edges are
            // smooth.
            const int x0 = std::max(0, static_cast<int>(std::floor(cx - halfW)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(cx + halfW)) + 1);
            const int y0 = std::max(0, static_cast<int>(std::floor(cy - halfH)));
            const int y1 = std::min(height, static_cast<int>(std::ceil(cy + halfH)) + 1);
            const double sourceX = (left + right - 1) / 2.0;
            const double sourceY = (top + bottom - 1) / 2.0;
            for (int y = y0; y < y1; ++y) {
                const double v = sourceY + (y - cy) / scale;
                const double insideY = std::min(v - (top - 0.5), bottom - 0.5 - v);
                if (insideY * scale <= -0.5)
                    continue;
                const int fixedY = static_cast<int>(Pixels::Round(std::clamp(v, double(top), bottom - 1.0) * 65536));
                std::uint8_t* out = pictures.out.At(x0, y);
                for (int x = x0; x < x1; ++x, out += 4) {
                    const double u = sourceX + (x - cx) / scale;
                    const double u3 = u + 3 / scale;
                    if (x + 4 <= x1 && insideY * scale >= 0.5 && u >= left - 0.5 + 0.5 / scale && u3 <= right - 0.5 - 0.5 / scale) {
                        // Four pixels wholly inside the piece at once.
                        const auto first = static_cast<int>(Pixels::Round(u * 65536));
                        const auto step = static_cast<int>(Pixels::Round(65536 / scale));
                        Pixels::Sse::Store(out, sampler.Four(_mm_set_epi32(first + 3 * step, first + 2 * step, first + step, first),
                                                             _mm_set1_epi32(fixedY)));
                        x += 3;
                        out += 12;
                        continue;
                    }
                    const double inside = std::min({u - (left - 0.5), right - 0.5 - u, insideY});
                    const int cover = Pixels::Weight(inside * scale + 0.5);
                    if (cover == 0)
                        continue;
                    const __m128i piece = sampler.Lanes(
                        static_cast<int>(Pixels::Round(std::clamp(u, double(left), right - 1.0) * 65536)), fixedY);
                    Pixels::Put(out, cover == 256 ? piece : Pixels::MixLanes(Pixels::Widen(out), piece, cover));
                }
            }
        }
    }
}

}  // namespace Korvel::FF
