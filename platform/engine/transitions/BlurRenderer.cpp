#include "engine/transitions/BlurRenderer.h"

#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

namespace {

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
            sum = _mm_add_epi32(sum, Pixels::Widen(at(i)));
        for (int i = 0; i < length; ++i) {
            Pixels::Put(dst + i * pixelStep, _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), scale)));
            sum = _mm_add_epi32(_mm_sub_epi32(sum, Pixels::Widen(at(i - radius))), Pixels::Widen(at(i + radius + 1)));
        }
    }
}

}  // namespace

void BlurRenderer::shrinkAndBlur(const TransitionPictures& pictures, int weightB) {
    small_.Shrink(pictures.a, pictures.b, weightB);
    const int sw = small_.Width();
    const int sh = small_.Height();
    scratch_.resize(static_cast<std::size_t>(sw) * sh * 4);
    // Two box passes per axis come close to a Gaussian blur.
    const int radius = std::max(1, sh / 30);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(sw) * 4;
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(small_.Data(), scratch_.data(), sh, sw, 4, rowBytes, radius);
        boxBlur(scratch_.data(), small_.Data(), sw, sh, rowBytes, 4, radius);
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
    for (int y = 0; y < height; ++y)
        Pixels::MixThree(pictures.out.Row(y), pictures.a.Row(y), pictures.b.Row(y), small_.EnlargedRow(y, width, height),
                         sharpA, sharpB, blurred, width);
}

}  // namespace Korvel::FF
