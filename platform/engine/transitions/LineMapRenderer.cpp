#include "engine/transitions/LineMapRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/Sampling.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    // Along a line the source position moves in equal steps: 16.16 fixed
    // point from the line's first pixel.
    const double middle = (across - 1) / 2.0;
    for (int i = 0; i < count; ++i) {
        const Line& line = lines_[mirrored_ ? count - 1 - i : i];
        Prepared& p = prepared_[i];
        p.sampler = line.source == Source::A ? &samplerA : line.source == Source::B ? &samplerB : nullptr;
        if (!p.sampler || line.extent <= 0) {
            p.sampler = nullptr;
            continue;
        }
        const double u = std::clamp(line.u, 0.0, count - 1.0);
        p.u = Pixels::Round((mirrored_ ? count - 1 - u : u) * 65536);
        const double inverse = 1 / line.extent;
        p.first = Pixels::Round((middle - middle * inverse) * 65536);
        p.stepFixed = Pixels::Round(inverse * 65536);
        p.extent = Pixels::Round(line.extent * 65536);
        p.shade = Pixels::Weight(line.shade);
    }
    // The line's pixels reach half a pixel past the centres of its ends;
    // past them it is black, a pixel whose centre lies on the end half
    // covered.
    const long long end = static_cast<long long>(across - 1) * 65536 + 0x8000;
    const __m128i black = _mm_set_epi32(255, 0, 0, 0);
    auto draw = [&](std::uint8_t* out, const Prepared& p, int at) {
        if (!p.sampler)
            return Pixels::Black(out);
        const long long k = p.first + at * p.stepFixed;
        const long long inside = std::min(k + 0x8000, end - k);
        const int cover = static_cast<int>(std::clamp<long long>(((inside * p.extent) >> 24) + 128, 0, 256));
        if (cover == 0)
            return Pixels::Black(out);
        const int along = static_cast<int>(std::clamp<long long>(k, 0, end));
        __m128i lanes = columns ? p.sampler->Lanes(static_cast<int>(p.u), along)
                                : p.sampler->Lanes(along, static_cast<int>(p.u));
        if (p.shade != 256)
            lanes = Pixels::ShadeLanes(lanes, p.shade);
        if (cover != 256)
            lanes = Pixels::MixLanes(black, lanes, cover);
        Pixels::Put(out, lanes);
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
                if (p.sampler && k >= 0 && k < across) {
                    const Picture& picture = p.sampler == &samplerA ? pictures.a : pictures.b;
                    _mm_prefetch(reinterpret_cast<const char*>(
                                     picture.At(static_cast<int>(p.u >> 16), static_cast<int>(k))),
                                 _MM_HINT_T0);
                }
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
