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

long long floorDivision(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::pair<int, int> LineMapRenderer::whole(const Prepared& p, int count, long long end) {
    // first + i * step within [margin - half a pixel, end - margin].
    const long long low = p.margin - 0x8000 - p.first;
    const long long high = end - p.margin - p.first;
    if (p.stepFixed <= 0)
        return low <= 0 && high >= 0 ? std::pair<int, int>(0, count) : std::pair<int, int>(0, 0);
    const long long from = std::max(0LL, -floorDivision(-low, p.stepFixed));
    const long long to = std::min<long long>(count, floorDivision(high, p.stepFixed) + 1);
    return {static_cast<int>(std::min<long long>(from, count)), static_cast<int>(std::max(from, to))};
}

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
    const int height = pictures.out.height;
    const int width = pictures.out.width;
    samples_.resize(static_cast<std::size_t>(std::max(count, across)) + 4);
    // The samples of a run of pixels wholly inside lines of one picture,
    // shaded, as the pixels at `out`.
    auto put = [&](std::uint8_t* out, const int* shades, bool plain, int n) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(samples_.data());
        if (plain)
            return static_cast<void>(std::memcpy(out, from, static_cast<std::size_t>(n) * 4));
        int k = 0;
        for (; k + 4 <= n; k += 4)
            Pixels::Sse::Store(out + k * 4, Pixels::Sse::Shade4(Pixels::Sse::Load(from + k * 4), shades + k));
        for (; k < n; ++k)
            Pixels::Shade(out + k * 4, from + k * 4, shades[k]);
    };
    if (!columns) {
        // A row is one line: the pixels wholly inside it are one run.
        shades_.assign(static_cast<std::size_t>(across) + 4, 256);
        for (int y = 0; y < height; ++y) {
            std::uint8_t* out = pictures.out.Row(y);
            const Prepared& p = prepared_[y];
            const auto [from, to] = p.sampler ? whole(p, across, end) : std::pair<int, int>(0, 0);
            if (to > from) {
                p.sampler->Row(static_cast<int>(p.first + from * p.stepFixed), static_cast<int>(p.u),
                               static_cast<int>(p.stepFixed), 0, to - from, samples_.data());
                if (p.shade != 256)
                    std::fill(shades_.begin(), shades_.end(), p.shade);
                put(out + from * 4, shades_.data(), p.shade == 256, to - from);
            }
            for (int x = 0; x < across; ++x)
                if (x < from || x >= to)
                    draw(out + x * 4, p, x);
        }
        return;
    }
    // Per column: its source line, its point along it for the row (16.16,
    // modulo 2^32, exact where it lies inside the picture) and the step of
    // that per row, its shade, and the rows where it is wholly inside.
    xs_.resize(static_cast<std::size_t>(width) + 8);
    ys_.resize(static_cast<std::size_t>(width) + 8);
    steps_.resize(static_cast<std::size_t>(width) + 8);
    shades_.resize(static_cast<std::size_t>(width) + 8);
    wholeFrom_.resize(static_cast<std::size_t>(width) + 4);
    wholeTo_.resize(static_cast<std::size_t>(width) + 4);
    for (int x = 0; x < width; ++x) {
        const Prepared& p = prepared_[x];
        xs_[x] = static_cast<int>(p.u);
        ys_[x] = static_cast<int>(static_cast<std::uint32_t>(p.first));
        steps_[x] = static_cast<int>(static_cast<std::uint32_t>(p.stepFixed));
        shades_[x] = p.shade;
        const auto [from, to] = p.sampler ? whole(p, height, end) : std::pair<int, int>(0, 0);
        wholeFrom_[x] = from;
        wholeTo_[x] = to;
    }
    // Runs of columns of one picture, and whether any is shaded.
    struct Run {
        int first;
        int end;
        const Pixels::Sampler* sampler;
        bool plain;
    };
    std::vector<Run> runs;
    for (int x = 0; x < width;) {
        const Pixels::Sampler* sampler = prepared_[x].sampler;
        int next = x;
        bool plain = true;
        for (; next < width && prepared_[next].sampler == sampler; ++next)
            plain = plain && shades_[next] == 256;
        if (sampler)
            runs.push_back({x, next, sampler, plain});
        x = next;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        // A row's samples come from as many rows of the pictures as the
        // lines' extents differ, where no prefetcher follows: both rows
        // of the samples of a few rows below are fetched ahead, once every
        // four columns: a shrunk line's columns read cache lines apart.
        const int later = std::min(across - 1, y + kAhead);
        for (int x0 = 0; x0 < count; x0 += 4) {
            const Prepared& p = prepared_[x0];
            const long long k = (p.first + later * p.stepFixed + 0x8000) >> 16;
            if (p.sampler && k >= 0 && k < across) {
                const Picture& picture = p.sampler == &samplerA ? pictures.a : pictures.b;
                const auto* line =
                    reinterpret_cast<const char*>(picture.At(static_cast<int>(p.u >> 16), static_cast<int>(k)));
                _mm_prefetch(line, _MM_HINT_T0);
                if (k + 1 < across)
                    _mm_prefetch(line + picture.stride, _MM_HINT_T0);
            }
        }
        for (const Run& run : runs) {
            const int n = run.end - run.first;
            run.sampler->Points(&xs_[run.first], &ys_[run.first], n, samples_.data());
            put(out + run.first * 4, &shades_[run.first], run.plain, n);
        }
        // The pixels not wholly inside their lines, four columns at a time.
        const __m128i row = _mm_set1_epi32(y);
        for (int x = 0; x < width; x += 4) {
            const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&wholeFrom_[x]));
            const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&wholeTo_[x]));
            const int inside = _mm_movemask_ps(_mm_castsi128_ps(
                _mm_andnot_si128(_mm_cmpgt_epi32(from, row), _mm_cmpgt_epi32(to, row))));
            if (inside == 15)
                continue;
            for (int i = 0; i < 4 && x + i < width; ++i)
                if (!(inside & (1 << i)))
                    draw(out + (x + i) * 4, prepared_[x + i], y);
        }
        for (int x = 0; x < width; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&ys_[x]),
                             _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&ys_[x])),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(&steps_[x]))));
    }
}

}  // namespace Korvel::FF
