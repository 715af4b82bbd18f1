#include "engine/transitions/Sampling.h"

namespace Korvel::FF::Pixels {

void Sampler::Row(int x, int y, int dx, int dy, int count, std::uint32_t* into) const {
    RowOfBoth(*this, x, y, dx, dy, count, into, nullptr);
}

void Sampler::RowOfBoth(const Sampler& other, int x, int y, int dx, int dy, int count, std::uint32_t* mine,
                        std::uint32_t* others) const {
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

}  // namespace Korvel::FF::Pixels
