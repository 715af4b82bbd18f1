#pragma once

#include <engine/transitions/Pictures.h>

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Bilinear samples of BGRA pictures: the colour at a point between pixel
// centres (pixel i at i), from the four nearest pixels, each weighted by
// how near it is, in steps of 1/256 of a pixel.
namespace Korvel::FF::Pixels {

// The samplers' inner steps, inlined into the kernels' loops: a call per
// four samples costs as much as their arithmetic.
#define KORVEL_SAMPLE_INLINE inline __attribute__((always_inline))

// The weights of a sample's four pixels, out of 256, in 16-bit pairs
// (upper, lower) for the left and the right column.
struct Corners {
    __m128i left;
    __m128i right;
};

// fx, fy: the point's place between the columns and the rows, 0 to 256.
KORVEL_SAMPLE_INLINE Corners CornerWeights(int fx, int fy) {
    // Each row's pair adds up to that row's weight: the four add up to 256,
    // so a plain colour stays as it is, and none is below 0 (rounding all
    // three others up left the lower right at -1, which turned a dark sample
    // beside a bright pixel full bright).
    const int upperLeft = ((256 - fx) * (256 - fy) + 128) >> 8;
    const int upperRight = 256 - fy - upperLeft;
    const int lowerLeft = ((256 - fx) * fy + 128) >> 8;
    const int lowerRight = fy - lowerLeft;
    return {_mm_set1_epi32(upperLeft | (lowerLeft << 16)), _mm_set1_epi32(upperRight | (lowerRight << 16))};
}

// The weighted pixels at `p` and right of it, in this row and the next
// (`down` bytes on), as four 32-bit channel lanes.
KORVEL_SAMPLE_INLINE __m128i BlendCorners(const std::uint8_t* p, std::ptrdiff_t down, const Corners& w) {
    const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + down));
    const __m128i pairs = _mm_unpacklo_epi8(upper, lower);
    const __m128i zero = _mm_setzero_si128();
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), w.left),
                                      _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), w.right));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(128)), 8);
}

// Four 32-bit lanes of 0 to 255 as a pixel's bytes.
inline std::uint32_t Narrow(__m128i lanes) {
    lanes = _mm_packs_epi32(lanes, lanes);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

// A pixel's four bytes in four 32-bit lanes.
inline __m128i Widen(const std::uint8_t* pixel) {
    int value;
    std::memcpy(&value, pixel, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(value), zero), zero);
}

// The lanes as the pixel at `out`.
inline void Put(std::uint8_t* out, __m128i lanes) {
    const std::uint32_t value = Narrow(lanes);
    std::memcpy(out, &value, 4);
}

// (a * (256 - weight) + b * weight + 128) >> 8 over four 32-bit channel
// lanes of 0 to 255; weight 0 to 256.
inline __m128i MixLanes(__m128i a, __m128i b, int weight) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi32(256 - weight)),
                                      _mm_mullo_epi16(b, _mm_set1_epi32(weight)));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi32(128)), 8);
}

// The colour lanes times shade / 256, alpha kept.
inline __m128i ShadeLanes(__m128i lanes, int shade) {
    const __m128i product = _mm_mullo_epi16(lanes, _mm_set_epi32(256, shade, shade, shade));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_set1_epi32(128)), 8);
}

// Four pixels' lanes, rounded from 0 to 255, as their 16 bytes.
KORVEL_SAMPLE_INLINE __m128i Pack(__m128i first, __m128i second, __m128i third, __m128i fourth) {
    return _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, fourth));
}

// Whether Row, MixedPoints and Points use AVX2: where the processor has it,
// unless turned off (for comparing the two forms).
bool UsesAvx2();
void AllowAvx2(bool allowed);

// Samples of one picture at points in 16.16 fixed point. A point past the
// picture takes the colour of the nearest edge.
class Sampler {
public:
    explicit Sampler(const Picture& picture)
        : base_(picture.data),
          stride_(picture.stride),
          lastX_((picture.width - 1) * 65536),
          lastY_((picture.height - 1) * 65536),
          // The pixel pair right of the last column (or below the last
          // row) is the pair before it, with all the weight on its second.
          pairX_(std::max(0, picture.width - 2)),
          pairY_(std::max(0, picture.height - 2)),
          across_(picture.width > 1 ? 4 : 0),
          down_(picture.height > 1 ? picture.stride : 0),
          lastXs_(_mm_set1_epi32(lastX_)),
          lastYs_(_mm_set1_epi32(lastY_)),
          pairXs_(_mm_set1_epi32(pairX_)),
          pairYs_(_mm_set1_epi32(pairY_)),
          strides_(_mm_set1_epi32(static_cast<int>(picture.stride & 0x7FFF))),
          fast_(across_ && down_ && picture.stride > 0 && picture.stride <= 0x7FFF) {}

    // The address and the weights of the sample at (x, y).
    KORVEL_SAMPLE_INLINE const std::uint8_t* Locate(int x, int y, int& fx, int& fy) const {
        x = std::clamp(x, 0, lastX_);
        y = std::clamp(y, 0, lastY_);
        const int column = std::min(x >> 16, pairX_);
        const int row = std::min(y >> 16, pairY_);
        fx = across_ ? (x - column * 65536 + 128) >> 8 : 0;
        fy = down_ ? (y - row * 65536 + 128) >> 8 : 0;
        return base_ + row * stride_ + column * 4;
    }

    // The sample at (x, y) as four 32-bit channel lanes.
    KORVEL_SAMPLE_INLINE __m128i Lanes(int x, int y) const {
        int fx;
        int fy;
        const std::uint8_t* p = Locate(x, y, fx, fy);
        return At(p, CornerWeights(fx, fy));
    }

    // The sample of the pixels at `p` (from Locate) with their weights.
    KORVEL_SAMPLE_INLINE __m128i At(const std::uint8_t* p, const Corners& w) const {
        if (across_)
            return BlendCorners(p, down_, w);
        // A picture one pixel wide: both columns are the one.
        std::uint8_t pair[16];
        std::memcpy(pair, p, 4);
        std::memcpy(pair + 4, p, 4);
        std::memcpy(pair + 8, p + down_, 4);
        std::memcpy(pair + 12, p + down_, 4);
        return BlendCorners(pair, 8, w);
    }

    // The sample at (x, y) as a pixel's bytes.
    std::uint32_t Pixel(int x, int y) const { return Narrow(Lanes(x, y)); }

    // Four samples at the points of the lanes of x and y (16.16) as four
    // pixels' bytes, the first lowest: their weights and addresses worked
    // out side by side.
    KORVEL_SAMPLE_INLINE __m128i Four(__m128i x, __m128i y) const {
        if (!fast_)
            return fourOneByOne(x, y);
        alignas(16) std::int32_t offsets[4];
        Corners w[4];
        locateFour(x, y, offsets, w);
        return blendFour(offsets, w);
    }

    // Four samples each of this picture and of `other`, of the same size
    // and stride, at the same points: where they lie and their weights
    // are worked out once.
    KORVEL_SAMPLE_INLINE void FourOfBoth(const Sampler& other, __m128i x, __m128i y, __m128i& mine, __m128i& others) const {
        if (!fast_ || other.stride_ != stride_ || other.lastX_ != lastX_ || other.lastY_ != lastY_) {
            mine = Four(x, y);
            others = other.Four(x, y);
            return;
        }
        alignas(16) std::int32_t offsets[4];
        Corners w[4];
        locateFour(x, y, offsets, w);
        mine = blendFour(offsets, w);
        others = other.blendFour(offsets, w);
    }

    // `count` samples from the point (x, y) on in steps of (dx, dy), all
    // 16.16 and fitting 32 bits, as pixels at `into`, which has room for
    // `count` rounded up to a multiple of four.
    void Row(int x, int y, int dx, int dy, int count, std::uint32_t* into) const;
    // `count` samples of this picture at the points (ax[k], ay[k]) mixed
    // with those of `other` (of the same size) at (bx[k], by[k]), with
    // weights[k] (0 to 256) of the other's, as pixels at `out`. The lists
    // have room for `count` rounded up to a multiple of eight; where ax is
    // bx and ay is by, the samples' places and weights are worked out once.
    // `scattered`: the points' rows jump about along the lists, so that no
    // prefetcher follows them down; the lines a few rows below each point
    // are then fetched ahead.
    void MixedPoints(const Sampler& other, const int* ax, const int* ay, const int* bx, const int* by,
                     const int* weights, int count, std::uint8_t* out, bool scattered = false) const;
    // `count` samples at the points (xs[k], ys[k]), 16.16, as pixels at
    // `into`; xs, ys and `into` have room for `count` rounded up to a
    // multiple of four. `scattered` as for MixedPoints.
    void Points(const int* xs, const int* ys, int count, std::uint32_t* into, bool scattered = false) const;
    // `count` samples of this picture in the columns x, x + 1, ... at the
    // rows y + ays[k] mixed with those of `other` (of the same size) in the
    // same columns at the rows y + bys[k], with weights[k] (0 to 256) of
    // the other's, as pixels at `out`; rows 16.16, the sums fitting 32
    // bits. The lists have room for `count` rounded up to a multiple of
    // eight.
    void MixedColumns(const Sampler& other, int x, int y, const int* ays, const int* bys, const int* weights, int count,
                      std::uint8_t* out) const;
    // `count` samples of this picture at the points ((x + k) << 16) + ax,
    // (y << 16) + ay mixed with those of `other` at ((x + k) << 16) + bx,
    // (y << 16) + by, with one weight (0 to 256) of the other's, as pixels at
    // `out`: each picture's row moved whole, the same pixels as MixedPoints
    // at those points. Where a sample's four pixels lie inside its picture,
    // its weights are the same all along and its pixels are read in order.
    void MixedShifted(const Sampler& other, int x, int y, int ax, int ay, int bx, int by, int weight, int count,
                      std::uint8_t* out) const;

    int LastX() const { return lastX_; }
    int LastY() const { return lastY_; }

private:
    // Row, MixedPoints, Points and MixedColumns eight samples at a time,
    // where the processor has AVX2 and the pictures suit Four's fast form.
    __attribute__((target("avx2"))) void rowAvx2(int x, int y, int dx, int dy, int count, std::uint32_t* into) const;
    __attribute__((target("avx2"))) void mixedPointsAvx2(const Sampler& other, const int* ax, const int* ay,
                                                         const int* bx, const int* by, const int* weights, int count,
                                                         std::uint8_t* out, bool scattered) const;
    __attribute__((target("avx2"))) void pointsAvx2(const int* xs, const int* ys, int count, std::uint32_t* into,
                                                    bool scattered) const;
    __attribute__((target("avx2"))) void mixedColumnsAvx2(const Sampler& other, int x, int y, const int* ays,
                                                          const int* bys, const int* weights, int count,
                                                          std::uint8_t* out) const;

    // The samples of a run moved whole, from one on: read in order from
    // `first`, the address of that sample's upper left pixel, with the four
    // pixels' weights (upper left, upper right, lower left, lower right);
    // or, without `first`, all `pixel`, past a side of the picture.
    struct Run {
        const std::uint8_t* first;
        std::ptrdiff_t down;
        int weights[4];
        std::uint32_t pixel;
    };
    // Where the samples of a run lie: those before `from` past the left
    // side, those from `to` on past the right one, and those in between
    // read in order; `ok`: the picture has a pair of columns to read.
    struct Shifted {
        Run inside;
        std::uint32_t before;
        std::uint32_t after;
        int from;
        int to;
        bool ok;
        // The run from sample k on, which lies on one side of `from` and
        // of `to`.
        Run at(int k) const;
    };
    Shifted shifted(int x, int y, int ox, int oy, int count) const;
    // `count` (a multiple of four) samples of the runs a and b mixed with
    // the weight of b's; the AVX2 form eight at a time, `count` a multiple
    // of eight.
    static void mixedRuns(const Run& a, const Run& b, int weight, int count, std::uint8_t* out);
    __attribute__((target("avx2"))) static void mixedRunsAvx2(const Run& a, const Run& b, int weight, int count,
                                                              std::uint8_t* out);

    __attribute__((noinline)) __m128i fourOneByOne(__m128i x, __m128i y) const {
        alignas(16) std::int32_t xs[4];
        alignas(16) std::int32_t ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y);
        return Pack(Lanes(xs[0], ys[0]), Lanes(xs[1], ys[1]), Lanes(xs[2], ys[2]), Lanes(xs[3], ys[3]));
    }

    // The byte offsets and the weights of the samples at four points.
    KORVEL_SAMPLE_INLINE void locateFour(__m128i x, __m128i y, std::int32_t* offsets, Corners* w) const {
        x = clamped(x, lastXs_);
        y = clamped(y, lastYs_);
        const __m128i column = smaller(_mm_srai_epi32(x, 16), pairXs_);
        const __m128i row = smaller(_mm_srai_epi32(y, 16), pairYs_);
        const __m128i half = _mm_set1_epi32(128);
        const __m128i full = _mm_set1_epi32(256);
        const __m128i fx = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(x, _mm_slli_epi32(column, 16)), half), 8);
        const __m128i fy = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(y, _mm_slli_epi32(row, 16)), half), 8);
        // Products of 16-bit halves: (a, 128) . (b, 1) = a * b + 128.
        const __m128i gx = _mm_or_si128(_mm_sub_epi32(full, fx), _mm_set1_epi32(128 << 16));
        const __m128i gy = _mm_or_si128(_mm_sub_epi32(full, fy), _mm_set1_epi32(1 << 16));
        const __m128i hy = _mm_or_si128(fy, _mm_set1_epi32(1 << 16));
        // As CornerWeights: each row's pair adds up to the row's weight.
        const __m128i upperLeft = _mm_srai_epi32(_mm_madd_epi16(gx, gy), 8);
        const __m128i upperRight = _mm_sub_epi32(_mm_sub_epi32(full, fy), upperLeft);
        const __m128i lowerLeft = _mm_srai_epi32(_mm_madd_epi16(gx, hy), 8);
        const __m128i lowerRight = _mm_sub_epi32(fy, lowerLeft);
        const __m128i left = _mm_or_si128(upperLeft, _mm_slli_epi32(lowerLeft, 16));
        const __m128i right = _mm_or_si128(upperRight, _mm_slli_epi32(lowerRight, 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(offsets),
                        _mm_add_epi32(_mm_madd_epi16(row, strides_), _mm_slli_epi32(column, 2)));
        w[0] = {_mm_shuffle_epi32(left, 0x00), _mm_shuffle_epi32(right, 0x00)};
        w[1] = {_mm_shuffle_epi32(left, 0x55), _mm_shuffle_epi32(right, 0x55)};
        w[2] = {_mm_shuffle_epi32(left, 0xAA), _mm_shuffle_epi32(right, 0xAA)};
        w[3] = {_mm_shuffle_epi32(left, 0xFF), _mm_shuffle_epi32(right, 0xFF)};
    }

    KORVEL_SAMPLE_INLINE __m128i blendFour(const std::int32_t* offsets, const Corners* w) const {
        return Pack(BlendCorners(base_ + offsets[0], down_, w[0]), BlendCorners(base_ + offsets[1], down_, w[1]),
                    BlendCorners(base_ + offsets[2], down_, w[2]), BlendCorners(base_ + offsets[3], down_, w[3]));
    }

    // v within 0 to `last`, lane by lane.
    static KORVEL_SAMPLE_INLINE __m128i clamped(__m128i v, __m128i last) {
        v = _mm_and_si128(v, _mm_cmpgt_epi32(v, _mm_setzero_si128()));
        return smaller(v, last);
    }
    static KORVEL_SAMPLE_INLINE __m128i smaller(__m128i v, __m128i limit) {
        const __m128i above = _mm_cmpgt_epi32(v, limit);
        return _mm_or_si128(_mm_andnot_si128(above, v), _mm_and_si128(above, limit));
    }

    const std::uint8_t* base_;
    std::ptrdiff_t stride_;
    int lastX_;
    int lastY_;
    int pairX_;
    int pairY_;
    int across_;
    std::ptrdiff_t down_;
    // For Four: the limits in every lane, the stride in the low halves for
    // the rows' offsets; `fast_` where rows and columns come in pairs and
    // the stride fits 15 bits.
    __m128i lastXs_;
    __m128i lastYs_;
    __m128i pairXs_;
    __m128i pairYs_;
    __m128i strides_;
    bool fast_;
};

}  // namespace Korvel::FF::Pixels
