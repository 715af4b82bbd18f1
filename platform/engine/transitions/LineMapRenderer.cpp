#include "engine/transitions/LineMapRenderer.h"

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
        // Where ((inside * extent) >> 24) reaches half a pixel, 128.
        p.margin = p.extent > 0 ? ((1LL << 31) + p.extent - 1) / p.extent : 1LL << 40;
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
    // Four pixels at once where they all lie wholly inside lines of one
    // picture: their samples side by side, then their shades; or where
    // all are black.
    auto drawFour = [&](std::uint8_t* out, const Prepared* const* lines, const long long* k) {
        const Pixels::Sampler* sampler = lines[0]->sampler;
        bool blank = true;
        bool whole = true;
        for (int i = 0; i < 4; ++i) {
            const long long inside = std::min(k[i] + 0x8000, end - k[i]);
            blank = blank && (!lines[i]->sampler || inside <= -lines[i]->margin);
            whole = whole && lines[i]->sampler && lines[i]->sampler == sampler && inside >= lines[i]->margin;
        }
        if (blank) {
            for (int i = 0; i < 4; ++i)
                Pixels::Black(out + 4 * i);
            return true;
        }
        if (!whole)
            return false;
        const __m128i us = _mm_set_epi32(static_cast<int>(lines[3]->u), static_cast<int>(lines[2]->u),
                                         static_cast<int>(lines[1]->u), static_cast<int>(lines[0]->u));
        const __m128i ks = _mm_set_epi32(static_cast<int>(k[3]), static_cast<int>(k[2]), static_cast<int>(k[1]),
                                         static_cast<int>(k[0]));
        const __m128i four = columns ? sampler->Four(us, ks) : sampler->Four(ks, us);
        const int shades[4] = {lines[0]->shade, lines[1]->shade, lines[2]->shade, lines[3]->shade};
        const bool plain = shades[0] == 256 && shades[1] == 256 && shades[2] == 256 && shades[3] == 256;
        Pixels::Sse::Store(out, plain ? four : Pixels::Sse::Shade4(four, shades));
        return true;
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
                int x = x0;
                for (; x + 4 <= x1; x += 4, out += 16) {
                    const Prepared* lines[4] = {&prepared_[x], &prepared_[x + 1], &prepared_[x + 2], &prepared_[x + 3]};
                    long long k[4];
                    for (int i = 0; i < 4; ++i)
                        k[i] = lines[i]->first + y * lines[i]->stepFixed;
                    if (!drawFour(out, lines, k))
                        for (int i = 0; i < 4; ++i)
                            draw(out + 4 * i, prepared_[x + i], y);
                }
                for (; x < x1; ++x, out += 4)
                    draw(out, prepared_[x], y);
            }
        } else {
            const Prepared& p = prepared_[y];
            const Prepared* lines[4] = {&p, &p, &p, &p};
            int x = 0;
            for (; x + 4 <= across; x += 4, out += 16) {
                long long k[4];
                for (int i = 0; i < 4; ++i)
                    k[i] = p.first + (x + i) * p.stepFixed;
                if (!drawFour(out, lines, k))
                    for (int i = 0; i < 4; ++i)
                        draw(out + 4 * i, p, x + i);
            }
            for (; x < across; ++x, out += 4)
                draw(out, p, x);
        }
    }
}

}  // namespace Korvel::FF
