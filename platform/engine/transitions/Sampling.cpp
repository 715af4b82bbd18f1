#include "engine/transitions/Sampling.h"

#include <atomic>

namespace Korvel::FF::Pixels {

namespace {

std::atomic<bool> avx2Allowed{true};

}  // namespace

bool UsesAvx2() {
    static const bool present = __builtin_cpu_supports("avx2");
    return present && avx2Allowed.load(std::memory_order_relaxed);
}

void AllowAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }

void Sampler::Row(int x, int y, int dx, int dy, int count, std::uint32_t* into) const {
    RowOfBoth(*this, x, y, dx, dy, count, into, nullptr);
}

void Sampler::RowOfBoth(const Sampler& other, int x, int y, int dx, int dy, int count, std::uint32_t* mine,
                        std::uint32_t* others) const {
    if (UsesAvx2() && fast_) {
        const bool alike = other.fast_ && other.stride_ == stride_ && other.lastX_ == lastX_ && other.lastY_ == lastY_;
        if (!others || alike)
            return rowOfBothAvx2(others ? &other : nullptr, x, y, dx, dy, count, mine, others);
        rowOfBothAvx2(nullptr, x, y, dx, dy, count, mine, nullptr);
        return other.Row(x, y, dx, dy, count, others);
    }
    __m128i xs = _mm_set_epi32(x + 3 * dx, x + 2 * dx, x + dx, x);
    __m128i ys = _mm_set_epi32(y + 3 * dy, y + 2 * dy, y + dy, y);
    const __m128i stepX = _mm_set1_epi32(4 * dx);
    const __m128i stepY = _mm_set1_epi32(4 * dy);
    for (int k = 0; k < count; k += 4, xs = _mm_add_epi32(xs, stepX), ys = _mm_add_epi32(ys, stepY)) {
        if (!others) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mine + k), Four(xs, ys));
            continue;
        }
        __m128i fourMine;
        __m128i fourOthers;
        FourOfBoth(other, xs, ys, fourMine, fourOthers);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mine + k), fourMine);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(others + k), fourOthers);
    }
}

void Sampler::Points(const int* xs, const int* ys, int count, std::uint32_t* into) const {
    if (UsesAvx2() && fast_)
        return pointsAvx2(xs, ys, count, into);
    for (int k = 0; k < count; k += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k),
                         Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(xs + k)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + k))));
}

}  // namespace Korvel::FF::Pixels
