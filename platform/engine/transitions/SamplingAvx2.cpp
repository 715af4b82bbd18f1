// The samplers' eight-at-a-time forms, in AVX2: the same arithmetic as
// Four, so the same pixels.
#include "engine/transitions/Sampling.h"

#include <immintrin.h>

#include <cstring>

namespace Korvel::FF::Pixels {

namespace {

#define KORVEL_AVX2 static inline __attribute__((target("avx2"), always_inline))

struct Limits {
    __m256i lastX;
    __m256i lastY;
    __m256i pairX;
    __m256i pairY;
    __m256i strides;
};

KORVEL_AVX2 Limits limits(int lastX, int lastY, int pairX, int pairY, std::ptrdiff_t stride) {
    return {_mm256_set1_epi32(lastX), _mm256_set1_epi32(lastY), _mm256_set1_epi32(pairX), _mm256_set1_epi32(pairY),
            _mm256_set1_epi32(static_cast<int>(stride))};
}

// The byte offsets of eight samples and the weights of their left and
// right columns, as locateFour.
KORVEL_AVX2 void locateEight(const Limits& limits, __m256i x, __m256i y, std::int32_t* offsets, __m256i& left,
                             __m256i& right) {
    const __m256i zero = _mm256_setzero_si256();
    x = _mm256_min_epi32(_mm256_max_epi32(x, zero), limits.lastX);
    y = _mm256_min_epi32(_mm256_max_epi32(y, zero), limits.lastY);
    const __m256i column = _mm256_min_epi32(_mm256_srai_epi32(x, 16), limits.pairX);
    const __m256i row = _mm256_min_epi32(_mm256_srai_epi32(y, 16), limits.pairY);
    const __m256i half = _mm256_set1_epi32(128);
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i fx = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(x, _mm256_slli_epi32(column, 16)), half), 8);
    const __m256i fy = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(y, _mm256_slli_epi32(row, 16)), half), 8);
    const __m256i gx = _mm256_or_si256(_mm256_sub_epi32(full, fx), _mm256_set1_epi32(128 << 16));
    const __m256i gy = _mm256_or_si256(_mm256_sub_epi32(full, fy), _mm256_set1_epi32(1 << 16));
    const __m256i hy = _mm256_or_si256(fy, _mm256_set1_epi32(1 << 16));
    const __m256i upperLeft = _mm256_srai_epi32(_mm256_madd_epi16(gx, gy), 8);
    const __m256i upperRight = _mm256_sub_epi32(_mm256_sub_epi32(full, fy), upperLeft);
    const __m256i lowerLeft = _mm256_srai_epi32(_mm256_madd_epi16(gx, hy), 8);
    const __m256i lowerRight = _mm256_sub_epi32(fy, lowerLeft);
    left = _mm256_or_si256(upperLeft, _mm256_slli_epi32(lowerLeft, 16));
    right = _mm256_or_si256(upperRight, _mm256_slli_epi32(lowerRight, 16));
    _mm256_store_si256(reinterpret_cast<__m256i*>(offsets),
                       _mm256_add_epi32(_mm256_madd_epi16(row, limits.strides), _mm256_slli_epi32(column, 2)));
}

// The pixel pairs at p + o[i], p + o[i + 1] | p + o[i + 4], p + o[i + 5].
KORVEL_AVX2 __m128i two(const std::uint8_t* first, const std::uint8_t* second) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(second)));
}
KORVEL_AVX2 __m256i pairs(const std::uint8_t* p, const std::int32_t* o, int i) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(p + o[i], p + o[i + 1])), two(p + o[i + 4], p + o[i + 5]),
                                   1);
}

// Two samples' weighted sums from their rows' bytes interleaved, upper
// and lower, and their weights (in both halves' lanes).
KORVEL_AVX2 __m256i blendTwo(__m256i interleaved, __m256i left, __m256i right) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(interleaved, zero), left),
                            _mm256_madd_epi16(_mm256_unpackhi_epi8(interleaved, zero), right));
}

// Eight samples' channels in 16-bit lanes: `first` holds samples 0, 1 | 4,
// 5 and `second` 2, 3 | 6, 7. The sums stay below 65536, so they are
// rounded in 16 bits.
KORVEL_AVX2 void blendEight(const std::uint8_t* base, std::ptrdiff_t down, const std::int32_t* o, __m256i left,
                            __m256i right, __m256i& first, __m256i& second) {
    const __m256i upper0 = pairs(base, o, 0);
    const __m256i lower0 = pairs(base + down, o, 0);
    const __m256i upper1 = pairs(base, o, 2);
    const __m256i lower1 = pairs(base + down, o, 2);
    const __m256i s04 = blendTwo(_mm256_unpacklo_epi8(upper0, lower0), _mm256_shuffle_epi32(left, 0x00),
                                 _mm256_shuffle_epi32(right, 0x00));
    const __m256i s15 = blendTwo(_mm256_unpackhi_epi8(upper0, lower0), _mm256_shuffle_epi32(left, 0x55),
                                 _mm256_shuffle_epi32(right, 0x55));
    const __m256i s26 = blendTwo(_mm256_unpacklo_epi8(upper1, lower1), _mm256_shuffle_epi32(left, 0xAA),
                                 _mm256_shuffle_epi32(right, 0xAA));
    const __m256i s37 = blendTwo(_mm256_unpackhi_epi8(upper1, lower1), _mm256_shuffle_epi32(left, 0xFF),
                                 _mm256_shuffle_epi32(right, 0xFF));
    const __m256i half = _mm256_set1_epi16(128);
    first = _mm256_srli_epi16(_mm256_add_epi16(_mm256_packus_epi32(s04, s15), half), 8);
    second = _mm256_srli_epi16(_mm256_add_epi16(_mm256_packus_epi32(s26, s37), half), 8);
}

// Eight samples as eight pixels' bytes, the first lowest.
KORVEL_AVX2 __m256i blendEight(const std::uint8_t* base, std::ptrdiff_t down, const std::int32_t* o, __m256i left,
                               __m256i right) {
    __m256i first;
    __m256i second;
    blendEight(base, down, o, left, right, first, second);
    return _mm256_packus_epi16(first, second);
}

// (x * (256 - w) + y * w + 128) >> 8 on 16-bit lanes.
KORVEL_AVX2 __m256i mix(__m256i x, __m256i y, __m256i w) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(x, _mm256_sub_epi16(_mm256_set1_epi16(256), w)),
                                         _mm256_mullo_epi16(y, w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// start, start + by, ... start + 7 * by.
KORVEL_AVX2 __m256i lanes(int start, int by) {
    return _mm256_add_epi32(_mm256_set1_epi32(start),
                            _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(by)));
}

// The lanes eight steps on.
KORVEL_AVX2 void next(__m256i& v, int by) { v = _mm256_add_epi32(v, _mm256_set1_epi32(8 * by)); }

KORVEL_AVX2 __m256i load(const int* values) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values)); }

// Eight 32-bit weights (0 to 256) spread over their pixels' channels as
// the samples lie in `first` (0, 1 | 4, 5) and `second` (2, 3 | 6, 7).
KORVEL_AVX2 void spread(__m256i w, __m256i& first, __m256i& second) {
    const __m256i pairs = _mm256_shufflelo_epi16(_mm256_shufflehi_epi16(w, 0xA0), 0xA0);
    first = _mm256_unpacklo_epi32(pairs, pairs);
    second = _mm256_unpackhi_epi32(pairs, pairs);
}

// How many rows below the samples of a column, or of scattered points,
// are fetched ahead.
constexpr int kRowsAhead = 4;

// The lines kRowsAhead rows below the pixels at p + o[0], ... p + o[7].
KORVEL_AVX2 void fetchAhead(const std::uint8_t* p, std::ptrdiff_t down, const std::int32_t* o) {
    for (int i = 0; i < 8; ++i)
        _mm_prefetch(reinterpret_cast<const char*>(p + kRowsAhead * down + o[i]), _MM_HINT_T0);
}

// The pixels at p + o[0], ... p + o[7].
KORVEL_AVX2 __m256i eightPixels(const std::uint8_t* p, const std::int32_t* o) {
    std::int32_t v[8];
    for (int i = 0; i < 8; ++i)
        std::memcpy(&v[i], p + o[i], 4);
    return _mm256_setr_epi32(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

// Eight samples in the columns whose byte offsets are `columns`, at the
// rows `y` (16.16): the two rows' pixels weighted by where the point lies
// between them, as Four weights them where it lies on a column. Channels
// in 16-bit lanes, as blendEight gives them.
KORVEL_AVX2 void columnEight(const std::uint8_t* base, std::ptrdiff_t down, const Limits& at, __m256i columns,
                             __m256i y, __m256i& first, __m256i& second) {
    const __m256i zero = _mm256_setzero_si256();
    y = _mm256_min_epi32(_mm256_max_epi32(y, zero), at.lastY);
    const __m256i row = _mm256_min_epi32(_mm256_srai_epi32(y, 16), at.pairY);
    const __m256i fy = _mm256_srai_epi32(
        _mm256_add_epi32(_mm256_sub_epi32(y, _mm256_slli_epi32(row, 16)), _mm256_set1_epi32(128)), 8);
    const __m256i offsets = _mm256_add_epi32(_mm256_mullo_epi32(row, at.strides), columns);
    // Loaded one by one: a gather waits on its slowest line, and the
    // columns' rows lie far apart.
    alignas(32) std::int32_t o[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(o), offsets);
    const __m256i upper = eightPixels(base, o);
    const __m256i lower = eightPixels(base + down, o);
    // Each column reads rows of its own, which no prefetcher follows: the
    // lines the rows a few below read are fetched ahead.
    fetchAhead(base, down, o);
    __m256i firstWeight;
    __m256i secondWeight;
    spread(fy, firstWeight, secondWeight);
    first = mix(_mm256_unpacklo_epi8(upper, zero), _mm256_unpacklo_epi8(lower, zero), firstWeight);
    second = mix(_mm256_unpackhi_epi8(upper, zero), _mm256_unpackhi_epi8(lower, zero), secondWeight);
}

// Eight samples of this picture and of the other (as blendEight gives
// them) mixed with the weights of the other's, as pixels at `out`, of which
// the first `count` are kept.
KORVEL_AVX2 void putMixed(std::uint8_t* out, int count, __m256i firstA, __m256i secondA, __m256i firstB,
                          __m256i secondB, const int* weights) {
    __m256i firstWeight;
    __m256i secondWeight;
    spread(load(weights), firstWeight, secondWeight);
    const __m256i mixed = _mm256_packus_epi16(mix(firstA, firstB, firstWeight), mix(secondA, secondB, secondWeight));
    if (count >= 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), mixed);
        return;
    }
    alignas(32) std::uint8_t last[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(last), mixed);
    std::memcpy(out, last, static_cast<std::size_t>(count) * 4);
}

// Eight samples of a run whose four pixels lie at p and on (`down` bytes
// to the next row), with the same weights (upper left, upper right, lower
// left, lower right), or, without p, all `pixel`: their channels in 16-bit
// lanes, pixels 0, 1 | 4, 5 in `low`, 2, 3 | 6, 7 in `high`. The weighted
// sums stay below 65536.
KORVEL_AVX2 void eightOfRun(const std::uint8_t* p, std::ptrdiff_t down, const int* weights, std::uint32_t pixel,
                            __m256i& low, __m256i& high) {
    const __m256i zero = _mm256_setzero_si256();
    if (!p) {
        low = high = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(pixel)), zero);
        return;
    }
    const std::uint8_t* at[4] = {p, p + 4, p + down, p + down + 4};
    low = high = _mm256_set1_epi16(128);
    for (int i = 0; i < 4; ++i) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at[i]));
        const __m256i w = _mm256_set1_epi16(static_cast<short>(weights[i]));
        low = _mm256_add_epi16(low, _mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), w));
        high = _mm256_add_epi16(high, _mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), w));
    }
    low = _mm256_srli_epi16(low, 8);
    high = _mm256_srli_epi16(high, 8);
}

KORVEL_AVX2 void store(std::uint32_t* into, __m256i eight) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into), eight);
}

}  // namespace

void Sampler::rowAvx2(int x, int y, int dx, int dy, int count, std::uint32_t* into) const {
    const Limits at = limits(lastX_, lastY_, pairX_, pairY_, stride_);
    __m256i xs = lanes(x, dx);
    __m256i ys = lanes(y, dy);
    const int rounded = (count + 3) & ~3;
    alignas(32) std::int32_t offsets[8];
    int k = 0;
    for (; k + 8 <= rounded; k += 8, next(xs, dx), next(ys, dy)) {
        __m256i left;
        __m256i right;
        locateEight(at, xs, ys, offsets, left, right);
        store(into + k, blendEight(base_, down_, offsets, left, right));
    }
    if (k < rounded)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k),
                         Four(_mm256_castsi256_si128(xs), _mm256_castsi256_si128(ys)));
}

void Sampler::mixedPointsAvx2(const Sampler& other, const int* ax, const int* ay, const int* bx, const int* by,
                              const int* weights, int count, std::uint8_t* out, bool scattered) const {
    const Limits mineAt = limits(lastX_, lastY_, pairX_, pairY_, stride_);
    const Limits otherAt = limits(other.lastX_, other.lastY_, other.pairX_, other.pairY_, other.stride_);
    const bool together = ax == bx && ay == by && other.stride_ == stride_ && other.lastX_ == lastX_ &&
                          other.lastY_ == lastY_;
    alignas(32) std::int32_t offsets[8];
    alignas(32) std::int32_t otherOffsets[8];
    for (int k = 0; k < count; k += 8) {
        __m256i left;
        __m256i right;
        locateEight(mineAt, load(ax + k), load(ay + k), offsets, left, right);
        if (scattered)
            fetchAhead(base_, down_, offsets);
        __m256i firstA;
        __m256i secondA;
        __m256i firstB;
        __m256i secondB;
        blendEight(base_, down_, offsets, left, right, firstA, secondA);
        if (!together)
            locateEight(otherAt, load(bx + k), load(by + k), otherOffsets, left, right);
        if (scattered)
            fetchAhead(other.base_, other.down_, together ? offsets : otherOffsets);
        blendEight(other.base_, other.down_, together ? offsets : otherOffsets, left, right, firstB, secondB);
        putMixed(out + k * 4, count - k, firstA, secondA, firstB, secondB, weights + k);
    }
}

void Sampler::pointsAvx2(const int* xs, const int* ys, int count, std::uint32_t* into, bool scattered) const {
    const Limits at = limits(lastX_, lastY_, pairX_, pairY_, stride_);
    const int rounded = (count + 3) & ~3;
    alignas(32) std::int32_t offsets[8];
    int k = 0;
    for (; k + 8 <= rounded; k += 8) {
        __m256i left;
        __m256i right;
        locateEight(at, load(xs + k), load(ys + k), offsets, left, right);
        if (scattered)
            fetchAhead(base_, down_, offsets);
        store(into + k, blendEight(base_, down_, offsets, left, right));
    }
    if (k < rounded)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k),
                         Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(xs + k)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + k))));
}

void Sampler::mixedColumnsAvx2(const Sampler& other, int x, int y, const int* ays, const int* bys,
                               const int* weights, int count, std::uint8_t* out) const {
    const Limits mineAt = limits(lastX_, lastY_, pairX_, pairY_, stride_);
    const Limits otherAt = limits(other.lastX_, other.lastY_, other.pairX_, other.pairY_, other.stride_);
    // Columns past the picture (the lanes after `count`) read its edge.
    const __m256i lastColumn = _mm256_set1_epi32((lastX_ >> 16) * 4);
    __m256i columns = _mm256_slli_epi32(lanes(x, 1), 2);
    const __m256i rows = _mm256_set1_epi32(y);
    for (int k = 0; k < count; k += 8, columns = _mm256_add_epi32(columns, _mm256_set1_epi32(32))) {
        const __m256i within = _mm256_min_epi32(_mm256_max_epi32(columns, _mm256_setzero_si256()), lastColumn);
        __m256i firstA;
        __m256i secondA;
        __m256i firstB;
        __m256i secondB;
        columnEight(base_, down_, mineAt, within, _mm256_add_epi32(rows, load(ays + k)), firstA, secondA);
        columnEight(other.base_, other.down_, otherAt, within, _mm256_add_epi32(rows, load(bys + k)), firstB,
                    secondB);
        putMixed(out + k * 4, count - k, firstA, secondA, firstB, secondB, weights + k);
    }
}

void Sampler::mixedRunsAvx2(const Run& a, const Run& b, int weight, int count, std::uint8_t* out) {
    const __m256i ofB = _mm256_set1_epi16(static_cast<short>(weight));
    for (int k = 0; k < count; k += 8) {
        __m256i lowA;
        __m256i highA;
        __m256i lowB;
        __m256i highB;
        eightOfRun(a.first ? a.first + k * 4 : nullptr, a.down, a.weights, a.pixel, lowA, highA);
        eightOfRun(b.first ? b.first + k * 4 : nullptr, b.down, b.weights, b.pixel, lowB, highB);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k * 4),
                            _mm256_packus_epi16(mix(lowA, lowB, ofB), mix(highA, highB, ofB)));
    }
}

}  // namespace Korvel::FF::Pixels
