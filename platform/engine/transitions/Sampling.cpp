#include "engine/transitions/Sampling.h"

#include "engine/transitions/PixelRows.h"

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

}  // namespace Korvel::FF::Pixels
