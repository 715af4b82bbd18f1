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

// The weights of a sample's four pixels, out of 256, in 16-bit pairs
// (upper, lower) for the left and the right column.
struct Corners {
    __m128i left;
    __m128i right;
};

// fx, fy: the point's place between the columns and the rows, 0 to 256.
inline Corners CornerWeights(int fx, int fy) {
    const int upperLeft = ((256 - fx) * (256 - fy) + 128) >> 8;
    const int upperRight = (fx * (256 - fy) + 128) >> 8;
    const int lowerLeft = ((256 - fx) * fy + 128) >> 8;
    // The four add up to 256, so a plain colour stays as it is.
    const int lowerRight = 256 - upperLeft - upperRight - lowerLeft;
    return {_mm_set1_epi32(upperLeft | (lowerLeft << 16)), _mm_set1_epi32(upperRight | (lowerRight << 16))};
}

// The weighted pixels at `p` and right of it, in this row and the next
// (`down` bytes on), as four 32-bit channel lanes.
inline __m128i BlendCorners(const std::uint8_t* p, std::ptrdiff_t down, const Corners& w) {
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
          down_(picture.height > 1 ? picture.stride : 0) {}

    // The address and the weights of the sample at (x, y).
    const std::uint8_t* Locate(int x, int y, int& fx, int& fy) const {
        x = std::clamp(x, 0, lastX_);
        y = std::clamp(y, 0, lastY_);
        const int column = std::min(x >> 16, pairX_);
        const int row = std::min(y >> 16, pairY_);
        fx = across_ ? (x - column * 65536 + 128) >> 8 : 0;
        fy = down_ ? (y - row * 65536 + 128) >> 8 : 0;
        return base_ + row * stride_ + column * 4;
    }

    // The sample at (x, y) as four 32-bit channel lanes.
    __m128i Lanes(int x, int y) const {
        int fx;
        int fy;
        const std::uint8_t* p = Locate(x, y, fx, fy);
        return At(p, CornerWeights(fx, fy));
    }

    // The sample of the pixels at `p` (from Locate) with their weights.
    __m128i At(const std::uint8_t* p, const Corners& w) const {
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

    int LastX() const { return lastX_; }
    int LastY() const { return lastY_; }

private:
    const std::uint8_t* base_;
    std::ptrdiff_t stride_;
    int lastX_;
    int lastY_;
    int pairX_;
    int pairY_;
    int across_;
    std::ptrdiff_t down_;
};

}  // namespace Korvel::FF::Pixels
