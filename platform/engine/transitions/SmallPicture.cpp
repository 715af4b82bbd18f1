#include "engine/transitions/SmallPicture.h"

#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

namespace {

constexpr int kFactor = SmallPicture::kFactor;

// The channel sums of the 4 x 4 block at `top` in the low four 16-bit lanes.
inline __m128i blockSum(const std::uint8_t* top, std::ptrdiff_t stride) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = zero;
    __m128i high = zero;
    for (int r = 0; r < kFactor; ++r) {
        const __m128i v = Pixels::Sse::Load(top + r * stride);
        low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
    }
    const __m128i pairs = _mm_add_epi16(low, high);
    return _mm_add_epi16(pairs, _mm_srli_si128(pairs, 8));
}

}  // namespace

void SmallPicture::Shrink(const Picture& a, const Picture& b, int weightB) {
    const int sw = std::max(1, a.width / kFactor);
    const int sh = std::max(1, a.height / kFactor);
    width_ = sw;
    height_ = sh;
    pixels_.resize(static_cast<std::size_t>(sw) * sh * 4);
    std::uint8_t* o = pixels_.data();
    if (a.width >= kFactor && a.height >= kFactor) {
        // Whole blocks: each channel is (sumA * (256 - w) + sumB * w) / (16 * 256).
        const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(weightB) << 16) | (256 - weightB)));
        const __m128i half = _mm_set1_epi32(2048);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x, o += 4) {
                const __m128i sums = _mm_unpacklo_epi16(blockSum(a.At(x * kFactor, y * kFactor), a.stride),
                                                        blockSum(b.At(x * kFactor, y * kFactor), b.stride));
                Pixels::Put(o, _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(sums, weights), half), 12));
            }
        return;
    }
    // A picture narrower or lower than a block: the blocks are what there is.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x, o += 4) {
            int sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < kFactor && y * kFactor + dy < a.height; ++dy)
                for (int dx = 0; dx < kFactor && x * kFactor + dx < a.width; ++dx, ++n)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += a.At(x * kFactor + dx, y * kFactor + dy)[c] * (256 - weightB) +
                                  b.At(x * kFactor + dx, y * kFactor + dy)[c] * weightB;
            const int whole = n * 256;
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<std::uint8_t>((sum[c] + whole / 2) / whole);
        }
}

const std::uint8_t* SmallPicture::EnlargedRow(int y, int width, int height) {
    const int sw = width_;
    const int sh = height_;
    row_.resize(static_cast<std::size_t>(width) * 4);
    between_.resize(static_cast<std::size_t>(sw) * 4);
    // The row between its two small neighbours first.
    const double fy = std::clamp((y + 0.5) * sh / height - 0.5, 0.0, sh - 1.0);
    const int y0 = static_cast<int>(fy);
    const int y1 = std::min(y0 + 1, sh - 1);
    const std::size_t rowBytes = static_cast<std::size_t>(sw) * 4;
    Pixels::MixRow(between_.data(), &pixels_[y0 * rowBytes], &pixels_[y1 * rowBytes], Pixels::Weight(fy - y0), sw);
    const std::uint8_t* s = between_.data();
    std::uint8_t* o = row_.data();
    if (width == sw * kFactor) {
        // Four times as wide: the four pixels between the centres of two
        // small ones lie 1/8, 3/8, 5/8 and 7/8 of the way; the two at
        // either end take the end pixel.
        const __m128i low = _mm_set_epi16(96, 96, 96, 96, 32, 32, 32, 32);
        const __m128i high = _mm_set_epi16(224, 224, 224, 224, 160, 160, 160, 160);
        std::memcpy(o, s, 4);
        std::memcpy(o + 4, s, 4);
        for (int i = 0; i + 1 < sw; ++i) {
            int left;
            int right;
            std::memcpy(&left, s + i * 4, 4);
            std::memcpy(&right, s + i * 4 + 4, 4);
            Pixels::Sse::Store(o + (i * kFactor + 2) * 4,
                               Pixels::Sse::Mix4(_mm_set1_epi32(left), _mm_set1_epi32(right), low, high));
        }
        std::memcpy(o + (width - 2) * 4, s + (sw - 1) * 4, 4);
        std::memcpy(o + (width - 1) * 4, s + (sw - 1) * 4, 4);
        return row_.data();
    }
    // Any other width: each column's neighbours and weight, kept while the
    // sizes stay.
    if (columnsWidth_ != width || columnsFrom_ != sw) {
        columns_.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * sw / width - 0.5, 0.0, sw - 1.0);
            const int x0 = static_cast<int>(fx);
            columns_[x] = {x0 * 4, std::min(x0 + 1, sw - 1) * 4, Pixels::Weight(fx - x0)};
        }
        columnsWidth_ = width;
        columnsFrom_ = sw;
    }
    for (const Column& column : columns_) {
        Pixels::Mix(o, s + column.left, s + column.right, column.weight);
        o += 4;
    }
    return row_.data();
}

}  // namespace Korvel::FF
