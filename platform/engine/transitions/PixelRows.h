#pragma once

#include <engine/transitions/PixelMath.h>

#include <emmintrin.h>

#include <cstdint>

// Runs of BGRA pixels mixed four at a time with SSE2 (always there on
// x86-64); each gives the same bytes as its pixel-by-pixel form.
namespace Korvel::FF::Pixels {

namespace Sse {

inline __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// (x * wx + y * wy + 128) >> 8 on 16-bit lanes whose sum stays below 65536.
inline __m128i Weighted(__m128i x, __m128i wx, __m128i y, __m128i wy) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, wx), _mm_mullo_epi16(y, wy));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Four pixels of a and b mixed with the weights of B in the 16-bit lanes
// of `low` (the first two pixels) and `high` (the last two).
inline __m128i Mix4(__m128i a, __m128i b, __m128i low, __m128i high) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i first = Weighted(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, low), _mm_unpacklo_epi8(b, zero), low);
    const __m128i second =
        Weighted(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, high), _mm_unpackhi_epi8(b, zero), high);
    return _mm_packus_epi16(first, second);
}

// The weights of four pixels, in the 32-bit lanes of `w` (0 to 256), in
// the 16-bit lanes of `low` (the first two pixels) and `high` (the last
// two), as Mix4 takes them.
inline void Spread4(__m128i w, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_shufflelo_epi16(_mm_shufflehi_epi16(w, 0xA0), 0xA0);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

// The weights of four pixels, w[0] to w[3], as Spread4 gives them.
inline void Weights4(const int* w, __m128i& low, __m128i& high) {
    Spread4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)), low, high);
}

// Four pixels' colours times their shades / 256, alpha kept.
inline __m128i Shade4(__m128i pixels, const int* shades) {
    __m128i low;
    __m128i high;
    Weights4(shades, low, high);
    const __m128i alpha = _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return Mix4(alpha, pixels, low, high);
}

}  // namespace Sse

// `count` pixels of a and b mixed with one weight of B, 0 to 256.
inline void MixRow(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, int weight, int count) {
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    int x = 0;
    for (; x + 4 <= count; x += 4)
        Sse::Store(out + x * 4, Sse::Mix4(Sse::Load(a + x * 4), Sse::Load(b + x * 4), w, w));
    for (; x < count; ++x)
        Mix(out + x * 4, a + x * 4, b + x * 4, weight);
}

// `count` pixels of a and b mixed, each with its own weight of B.
inline void MixPixels(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, const int* weights, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i low;
        __m128i high;
        Sse::Weights4(weights + x, low, high);
        Sse::Store(out + x * 4, Sse::Mix4(Sse::Load(a + x * 4), Sse::Load(b + x * 4), low, high));
    }
    for (; x < count; ++x)
        Mix(out + x * 4, a + x * 4, b + x * 4, weights[x]);
}

// (a * ka + b * kb + c * kc + 128) >> 8 over `count` pixels, with
// ka + kb + kc = 256.
inline void MixThree(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, int ka,
                     int kb, int kc, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(static_cast<short>(ka));
    const __m128i wb = _mm_set1_epi16(static_cast<short>(kb));
    const __m128i wc = _mm_set1_epi16(static_cast<short>(kc));
    const __m128i half = _mm_set1_epi16(128);
    auto three = [&](__m128i x, __m128i y, __m128i z) {
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)),
                                          _mm_add_epi16(_mm_mullo_epi16(z, wc), half));
        return _mm_srli_epi16(sum, 8);
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i pa = Sse::Load(a + x * 4);
        const __m128i pb = Sse::Load(b + x * 4);
        const __m128i pc = Sse::Load(c + x * 4);
        const __m128i low =
            three(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero), _mm_unpacklo_epi8(pc, zero));
        const __m128i high =
            three(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero), _mm_unpackhi_epi8(pc, zero));
        Sse::Store(out + x * 4, _mm_packus_epi16(low, high));
    }
    for (int i = x * 4; i < count * 4; ++i)
        out[i] = static_cast<std::uint8_t>((a[i] * ka + b[i] * kb + c[i] * kc + 128) >> 8);
}

}  // namespace Korvel::FF::Pixels
