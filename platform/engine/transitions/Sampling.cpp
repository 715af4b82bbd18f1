#include "engine/transitions/Sampling.h"

#include "engine/transitions/PixelRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Korvel::FF::Pixels {

namespace {

std::atomic<bool> avx2Allowed{true};

__m128i loadFour(const int* values) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values)); }

// Four samples of this picture and of the other mixed with the weights of
// the other's, as pixels at `out`, of which the first `count` are kept.
void putMixed(std::uint8_t* out, int count, __m128i mine, __m128i others, const int* weights) {
    __m128i low;
    __m128i high;
    Sse::Weights4(weights, low, high);
    const __m128i mixed = Sse::Mix4(mine, others, low, high);
    if (count >= 4) {
        Sse::Store(out, mixed);
        return;
    }
    alignas(16) std::uint8_t last[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), mixed);
    std::memcpy(out, last, static_cast<std::size_t>(count) * 4);
}

}  // namespace

bool UsesAvx2() {
    static const bool present = __builtin_cpu_supports("avx2");
    return present && avx2Allowed.load(std::memory_order_relaxed);
}

void AllowAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }

void Sampler::Row(int x, int y, int dx, int dy, int count, std::uint32_t* into) const {
    if (UsesAvx2() && fast_)
        return rowAvx2(x, y, dx, dy, count, into);
    __m128i xs = _mm_set_epi32(x + 3 * dx, x + 2 * dx, x + dx, x);
    __m128i ys = _mm_set_epi32(y + 3 * dy, y + 2 * dy, y + dy, y);
    const __m128i stepX = _mm_set1_epi32(4 * dx);
    const __m128i stepY = _mm_set1_epi32(4 * dy);
    for (int k = 0; k < count; k += 4, xs = _mm_add_epi32(xs, stepX), ys = _mm_add_epi32(ys, stepY))
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k), Four(xs, ys));
}

void Sampler::MixedPoints(const Sampler& other, const int* ax, const int* ay, const int* bx, const int* by,
                          const int* weights, int count, std::uint8_t* out, bool scattered) const {
    if (UsesAvx2() && fast_ && other.fast_)
        return mixedPointsAvx2(other, ax, ay, bx, by, weights, count, out, scattered);
    const bool together = ax == bx && ay == by;
    for (int k = 0; k < count; k += 4) {
        __m128i fromMine;
        __m128i fromOther;
        if (together)
            FourOfBoth(other, loadFour(ax + k), loadFour(ay + k), fromMine, fromOther);
        else {
            fromMine = Four(loadFour(ax + k), loadFour(ay + k));
            fromOther = other.Four(loadFour(bx + k), loadFour(by + k));
        }
        putMixed(out + k * 4, count - k, fromMine, fromOther, weights + k);
    }
}

void Sampler::Points(const int* xs, const int* ys, int count, std::uint32_t* into, bool scattered) const {
    if (UsesAvx2() && fast_)
        return pointsAvx2(xs, ys, count, into, scattered);
    for (int k = 0; k < count; k += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k), Four(loadFour(xs + k), loadFour(ys + k)));
}

void Sampler::MixedColumns(const Sampler& other, int x, int y, const int* ays, const int* bys, const int* weights,
                           int count, std::uint8_t* out) const {
    if (UsesAvx2() && fast_ && other.fast_)
        return mixedColumnsAvx2(other, x, y, ays, bys, weights, count, out);
    __m128i xs = _mm_set_epi32((x + 3) * 65536, (x + 2) * 65536, (x + 1) * 65536, x * 65536);
    const __m128i rows = _mm_set1_epi32(y);
    for (int k = 0; k < count; k += 4, xs = _mm_add_epi32(xs, _mm_set1_epi32(4 * 65536))) {
        const __m128i fromMine = Four(xs, _mm_add_epi32(rows, loadFour(ays + k)));
        const __m128i fromOther = other.Four(xs, _mm_add_epi32(rows, loadFour(bys + k)));
        putMixed(out + k * 4, count - k, fromMine, fromOther, weights + k);
    }
}

Sampler::Shifted Sampler::shifted(int x, int y, int ox, int oy, int count) const {
    // As Locate has them for every sample inside the picture's columns; a
    // row past the picture reads its edge row, as there.
    const int column = x + (ox >> 16);
    const int fx = ((ox & 0xFFFF) + 128) >> 8;
    const int point = static_cast<int>(
        std::clamp(static_cast<long long>(y) * 65536 + oy, 0LL, static_cast<long long>(lastY_)));
    const int row = std::min(point >> 16, pairY_);
    const int fy = down_ ? (point - row * 65536 + 128) >> 8 : 0;
    const int upperLeft = ((256 - fx) * (256 - fy) + 128) >> 8;
    const int lowerLeft = ((256 - fx) * fy + 128) >> 8;
    Shifted s{{nullptr, down_, {upperLeft, 256 - fy - upperLeft, lowerLeft, fy - lowerLeft}, 0}, 0, 0, 0, 0,
              across_ != 0};
    if (!s.ok)
        return s;
    s.from = std::clamp(-column, 0, count);
    s.to = std::clamp(pairX_ - column + 1, s.from, count);
    if (s.from < s.to)
        s.inside.first = base_ + row * stride_ + static_cast<std::ptrdiff_t>(column + s.from) * 4;
    if (s.from > 0)
        s.before = Pixel(0, point);
    if (s.to < count)
        s.after = Pixel(lastX_, point);
    return s;
}

Sampler::Run Sampler::Shifted::at(int k) const {
    if (k < from)
        return {nullptr, 0, {}, before};
    if (k >= to)
        return {nullptr, 0, {}, after};
    Run run = inside;
    run.first += static_cast<std::ptrdiff_t>(k - from) * 4;
    return run;
}

void Sampler::mixedRuns(const Run& a, const Run& b, int weight, int count, std::uint8_t* out) {
    // Runs moved by different lengths side by side read many rows at once,
    // which no prefetcher follows: the lines that the rows a few below
    // will read are fetched ahead.
    constexpr int kRowsAhead = 4;
    for (const Run* run : {&a, &b}) {
        if (!run->first)
            continue;
        const std::uint8_t* ahead = run->first + kRowsAhead * run->down;
        for (int i = 0; i < count * 4 + 4; i += 64)
            _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(ahead + count * 4 + 4), _MM_HINT_T0);
    }
    int k = 0;
    if (UsesAvx2()) {
        k = count & ~7;
        mixedRunsAvx2(a, b, weight, k, out);
    }
    const __m128i zero = _mm_setzero_si128();
    // Four samples' channels, two pixels to a register: the four pixels of
    // each weighted in 16 bits, whose sum stays below 65536.
    auto four = [&](const Run& run, int at, __m128i& low, __m128i& high) {
        if (!run.first) {
            low = high = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(run.pixel)), zero);
            return;
        }
        const std::uint8_t* p = run.first + at * 4;
        const __m128i pixels[4] = {Sse::Load(p), Sse::Load(p + 4), Sse::Load(p + run.down),
                                   Sse::Load(p + run.down + 4)};
        low = high = _mm_set1_epi16(128);
        for (int i = 0; i < 4; ++i) {
            const __m128i w = _mm_set1_epi16(static_cast<short>(run.weights[i]));
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(pixels[i], zero), w));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(pixels[i], zero), w));
        }
        low = _mm_srli_epi16(low, 8);
        high = _mm_srli_epi16(high, 8);
    };
    const __m128i ofB = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i ofA = _mm_set1_epi16(static_cast<short>(256 - weight));
    for (; k < count; k += 4) {
        __m128i lowA;
        __m128i highA;
        __m128i lowB;
        __m128i highB;
        four(a, k, lowA, highA);
        four(b, k, lowB, highB);
        Sse::Store(out + k * 4,
                   _mm_packus_epi16(Sse::Weighted(lowA, ofA, lowB, ofB), Sse::Weighted(highA, ofA, highB, ofB)));
    }
}

void Sampler::MixedShifted(const Sampler& other, int x, int y, int ax, int ay, int bx, int by, int weight, int count,
                           std::uint8_t* out) const {
    const Shifted a = shifted(x, y, ax, ay, count);
    const Shifted b = other.shifted(x, y, bx, by, count);
    auto one = [&](int k) {
        const int at = (x + k) * 65536;
        Put(out + k * 4, MixLanes(Lanes(at + ax, y * 65536 + ay), other.Lanes(at + bx, y * 65536 + by), weight));
    };
    if (!a.ok || !b.ok) {
        for (int k = 0; k < count; ++k)
            one(k);
        return;
    }
    // Parts on one side of each picture's edges: whole fours together, the
    // rest sample by sample.
    for (int k = 0; k < count;) {
        int end = count;
        for (int edge : {a.from, a.to, b.from, b.to})
            if (edge > k)
                end = std::min(end, edge);
        const int together = (end - k) & ~3;
        if (together > 0)
            mixedRuns(a.at(k), b.at(k), weight, together, out + k * 4);
        for (k += together; k < end; ++k)
            one(k);
    }
}

}  // namespace Korvel::FF::Pixels
