#include "engine/transitions/BlurRenderer.h"

#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

namespace {

constexpr int kFactor = 4;

using Pixels::Sse::Load;

// A pixel's four bytes in the four 32-bit lanes.
inline __m128i widened(const std::uint8_t* pixel) {
    int value;
    std::memcpy(&value, pixel, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(value), zero), zero);
}

// Four 32-bit lanes of 0 to 255 as a pixel's four bytes.
inline void narrowed(std::uint8_t* pixel, __m128i lanes) {
    lanes = _mm_packs_epi32(lanes, lanes);
    const int value = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    std::memcpy(pixel, &value, 4);
}

// A box blur of `radius` along one axis of a BGRA buffer: `count` lines of
// `length` pixels, `pixelStep` and `lineStep` bytes apart; each channel's
// mean is rounded to the nearest.
void boxBlur(const std::uint8_t* in, std::uint8_t* out, int count, int length, std::ptrdiff_t pixelStep,
             std::ptrdiff_t lineStep, int radius) {
    const __m128 scale = _mm_set1_ps(1.0f / static_cast<float>(2 * radius + 1));
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* src = in + line * lineStep;
        std::uint8_t* dst = out + line * lineStep;
        auto at = [&](int i) { return src + std::clamp(i, 0, length - 1) * pixelStep; };
        __m128i sum = _mm_setzero_si128();
        for (int i = -radius; i <= radius; ++i)
            sum = _mm_add_epi32(sum, widened(at(i)));
        for (int i = 0; i < length; ++i) {
            narrowed(dst + i * pixelStep, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), scale)));
            sum = _mm_add_epi32(_mm_sub_epi32(sum, widened(at(i - radius))), widened(at(i + radius + 1)));
        }
    }
}

// The channel sums of the 4 x 4 block at `top` in the low four 16-bit lanes.
inline __m128i blockSum(const std::uint8_t* top, std::ptrdiff_t stride) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = zero;
    __m128i high = zero;
    for (int r = 0; r < kFactor; ++r) {
        const __m128i v = Load(top + r * stride);
        low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
    }
    const __m128i pairs = _mm_add_epi16(low, high);
    return _mm_add_epi16(pairs, _mm_srli_si128(pairs, 8));
}

}  // namespace

void BlurRenderer::shrinkAndBlur(const TransitionPictures& pictures, int weightB) {
    const Picture& a = pictures.a;
    const Picture& b = pictures.b;
    const int sw = std::max(1, a.width / kFactor);
    const int sh = std::max(1, a.height / kFactor);
    smallWidth_ = sw;
    smallHeight_ = sh;
    small_.resize(static_cast<std::size_t>(sw) * sh * 4);
    scratch_.resize(small_.size());
    std::uint8_t* o = small_.data();
    if (a.width >= kFactor && a.height >= kFactor) {
        // Whole blocks: each channel is (sumA * (256 - w) + sumB * w) / (16 * 256).
        const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(weightB) << 16) | (256 - weightB)));
        const __m128i half = _mm_set1_epi32(2048);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x, o += 4) {
                const __m128i sums = _mm_unpacklo_epi16(blockSum(a.At(x * kFactor, y * kFactor), a.stride),
                                                        blockSum(b.At(x * kFactor, y * kFactor), b.stride));
                narrowed(o, _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(sums, weights), half), 12));
            }
    } else {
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
    // Two box passes per axis come close to a Gaussian blur.
    const int radius = std::max(1, sh / 30);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(sw) * 4;
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(small_.data(), scratch_.data(), sh, sw, 4, rowBytes, radius);
        boxBlur(scratch_.data(), small_.data(), sw, sh, rowBytes, 4, radius);
    }
}

void BlurRenderer::enlargedRow(int y, int width, int height) {
    const int sw = smallWidth_;
    const int sh = smallHeight_;
    row_.resize(static_cast<std::size_t>(width) * 4);
    between_.resize(static_cast<std::size_t>(sw) * 4);
    // The row between its two small neighbours first.
    const double fy = std::clamp((y + 0.5) * sh / height - 0.5, 0.0, sh - 1.0);
    const int y0 = static_cast<int>(fy);
    const int y1 = std::min(y0 + 1, sh - 1);
    const std::size_t rowBytes = static_cast<std::size_t>(sw) * 4;
    Pixels::MixRow(between_.data(), &small_[y0 * rowBytes], &small_[y1 * rowBytes], Pixels::Weight(fy - y0), sw);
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
        return;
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
}

void BlurRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const int blurA = blurA_ ? Pixels::Weight(Pixels::SmoothStep(2 * progress)) : 0;
    const int blurB = blurB_ ? Pixels::Weight(Pixels::SmoothStep(2 - 2 * progress)) : 0;
    const int weight = Pixels::Weight(Pixels::SmoothStep(progress));
    // Shares of sharp A, sharp B and the blurred picture, out of 256.
    const int sharpA = ((256 - weight) * (256 - blurA) + 128) >> 8;
    const int sharpB = std::min(256 - sharpA, (weight * (256 - blurB) + 128) >> 8);
    const int blurred = 256 - sharpA - sharpB;
    if (blurred == 0) {
        for (int y = 0; y < height; ++y)
            Pixels::MixRow(pictures.out.Row(y), pictures.a.Row(y), pictures.b.Row(y), sharpB, width);
        return;
    }
    const int fromA = (256 - weight) * blurA;
    const int fromB = weight * blurB;
    shrinkAndBlur(pictures, (fromB * 256 + (fromA + fromB) / 2) / (fromA + fromB));
    for (int y = 0; y < height; ++y) {
        enlargedRow(y, width, height);
        Pixels::MixThree(pictures.out.Row(y), pictures.a.Row(y), pictures.b.Row(y), row_.data(), sharpA, sharpB,
                         blurred, width);
    }
}

}  // namespace Korvel::FF
