#include "engine/transitions/LineMapRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kAhead = 6;

}  // namespace

LineMapRenderer::LineMapRenderer(Axis axis, bool mirrored, Map map)
    : axis_(axis), mirrored_(mirrored), map_(std::move(map)) {}

void LineMapRenderer::Render(const TransitionPictures& pictures, double progress) {
    const bool columns = axis_ == Axis::Columns;
    const int count = columns ? pictures.out.width : pictures.out.height;
    const int across = columns ? pictures.out.height : pictures.out.width;
    lines_.assign(count, Line{});
    map_(count, progress, lines_);
    prepared_.resize(count);
    for (int i = 0; i < count; ++i) {
        const Line& line = lines_[mirrored_ ? count - 1 - i : i];
        Prepared& p = prepared_[i];
        const Picture* picture = line.source == Source::A ? &pictures.a : line.source == Source::B ? &pictures.b : nullptr;
        if (!picture || line.extent <= 0) {
            p.base = nullptr;
            continue;
        }
        int u = std::clamp(static_cast<int>(Pixels::Round(line.u)), 0, count - 1);
        if (mirrored_)
            u = count - 1 - u;
        p.base = columns ? picture->At(u, 0) : picture->Row(u);
        p.step = columns ? picture->stride : 4;
        p.inverse = 1 / line.extent;
        p.shade = Pixels::Weight(line.shade);
    }
    // Along a line the source position moves in equal steps: 16.16 fixed
    // point from the line's first pixel.
    const double middle = (across - 1) / 2.0;
    for (Prepared& p : prepared_) {
        p.first = Pixels::Round((middle - middle * p.inverse) * 65536);
        p.stepFixed = Pixels::Round(p.inverse * 65536);
    }
    auto draw = [across](std::uint8_t* out, const Prepared& p, int at) {
        if (!p.base)
            return Pixels::Black(out);
        const long long k = (p.first + at * p.stepFixed + 0x8000) >> 16;
        if (k < 0 || k >= across)
            return Pixels::Black(out);
        const std::uint8_t* in = p.base + k * p.step;
        if (p.shade == 256)
            Pixels::Copy(out, in);
        else
            Pixels::Shade(out, in, p.shade);
    };
    for (int y = 0; y < pictures.out.height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        if (columns) {
            // A row's samples come from as many rows of the pictures as the
            // lines' extents differ, where no prefetcher follows: the lines
            // of a few rows below are fetched ahead, once a cache line.
            const int later = std::min(across - 1, y + kAhead);
            for (int x0 = 0; x0 < count; x0 += 16) {
                const Prepared& p = prepared_[x0];
                const long long k = (p.first + later * p.stepFixed + 0x8000) >> 16;
                if (p.base && k >= 0 && k < across)
                    _mm_prefetch(reinterpret_cast<const char*>(p.base + k * p.step), _MM_HINT_T0);
                const int x1 = std::min(count, x0 + 16);
                for (int x = x0; x < x1; ++x, out += 4)
                    draw(out, prepared_[x], y);
            }
        } else {
            for (int x = 0; x < across; ++x, out += 4)
                draw(out, prepared_[y], x);
        }
    }
}

}  // namespace Korvel::FF
