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
    samples_.resize(static_cast<std::size_t>(width) + 4);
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
                std::uint8_t* row = pictures.out.Row(y);
                auto u = [&](int x) { return sourceX + (x - cx) / scale; };
                auto edgePixel = [&](int x) {
                    const double inside = std::min({u(x) - (left - 0.5), right - 0.5 - u(x), insideY});
                    const int cover = Pixels::Weight(inside * scale + 0.5);
                    if (cover == 0)
                        return;
                    const __m128i piece = sampler.Lanes(
                        static_cast<int>(Pixels::Round(std::clamp(u(x), double(left), right - 1.0) * 65536)), fixedY);
                    std::uint8_t* out = row + x * 4;
                    Pixels::Put(out, cover == 256 ? piece : Pixels::MixLanes(Pixels::Widen(out), piece, cover));
                };
                // The pixels [inFirst, inLast) lie wholly inside the piece:
                // sampled as one run.
                int inFirst = x1;
                int inLast = x1;
                if (insideY * scale >= 0.5) {
                    const double low = left - 0.5 + 0.5 / scale;
                    const double high = right - 0.5 - 0.5 / scale;
                    inFirst = static_cast<int>(std::clamp(std::ceil(cx + (low - sourceX) * scale), double(x0), double(x1)));
                    inLast = static_cast<int>(std::clamp(std::floor(cx + (high - sourceX) * scale) + 1, double(inFirst), double(x1)));
                    // The doubles' rounding at either end.
                    while (inFirst < inLast && u(inFirst) < low)
                        ++inFirst;
                    while (inLast > inFirst && u(inLast - 1) > high)
                        --inLast;
                }
                for (int x = x0; x < inFirst; ++x)
                    edgePixel(x);
                if (inLast > inFirst) {
                    sampler.Row(static_cast<int>(Pixels::Round(u(inFirst) * 65536)), fixedY,
                                static_cast<int>(Pixels::Round(65536 / scale)), 0, inLast - inFirst, samples_.data());
                    std::memcpy(row + inFirst * 4, samples_.data(), static_cast<std::size_t>(inLast - inFirst) * 4);
                }
                for (int x = inLast; x < x1; ++x)
                    edgePixel(x);
            }
        }
    }
}

}  // namespace Korvel::FF
