#include "engine/transitions/ThresholdRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

// Thresholds run from 0 to kTop; the progress level runs from 0 past kTop
// by twice the soft span (room for the rounding of the weight's scale), so
// that every pixel is A at 0 and B at 1.
constexpr int kTop = 65535;

}  // namespace

ThresholdRenderer::ThresholdRenderer(MakeMap makeMap, double softness)
    : makeMap_(std::move(makeMap)), softness_(std::clamp(softness, 0.0, 1.0)) {}

void ThresholdRenderer::prepare(int width, int height) {
    if (width == width_ && height == height_)
        return;
    std::vector<float> thresholds(static_cast<std::size_t>(width) * height, 0.0f);
    makeMap_(thresholds, width, height);
    map_.resize(thresholds.size());
    std::transform(thresholds.begin(), thresholds.end(), map_.begin(), [](float t) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * kTop));
    });
    width_ = width;
    height_ = height;
}

void ThresholdRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    prepare(width, height);
    const long long soft = std::lround(softness_ * (kTop + 1));
    const long long level = std::llround(std::clamp(progress, 0.0, 1.0) * static_cast<double>(kTop + 1 + 2 * soft));
    // Weight of a pixel: (level - threshold) * 256 / soft, clamped; with no
    // soft span, 256 once the level is past the threshold. The difference
    // is clamped first to where the weight reaches 256, so that the product
    // fits 32 bits.
    const long long scale = soft > 0 ? (256LL << 16) / soft : 256LL << 16;
    const int reach = static_cast<int>(((256LL << 16) + scale - 1) / scale);
    const __m128i levels = _mm_set1_epi32(static_cast<int>(level));
    const __m128i reaches = _mm_set1_epi32(reach);
    const __m128i scales = _mm_set1_epi32(static_cast<int>(scale));
    const __m128i full = _mm_set1_epi32(256);
    const __m128i zero = _mm_setzero_si128();
    auto lesser = [](__m128i v, __m128i limit) {
        const __m128i above = _mm_cmpgt_epi32(v, limit);
        return _mm_or_si128(_mm_andnot_si128(above, v), _mm_and_si128(above, limit));
    };
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* t = map_.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* a = pictures.a.Row(y);
        const std::uint8_t* b = pictures.b.Row(y);
        std::uint8_t* out = pictures.out.Row(y);
        // The weights of the four pixels from x on.
        auto weightsAt = [&](int x) {
            __m128i d = _mm_sub_epi32(levels, _mm_unpacklo_epi16(
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + x)), zero));
            d = lesser(_mm_and_si128(d, _mm_cmpgt_epi32(d, zero)), reaches);
            // (d * scale) >> 16 in the even lanes, then the odd ones.
            const __m128i even = _mm_srli_epi64(_mm_mul_epu32(d, scales), 16);
            const __m128i odd = _mm_slli_epi64(_mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(d, 32), scales), 16), 32);
            return lesser(_mm_or_si128(even, odd), full);
        };
        auto mixFour = [&](int x, __m128i weights) {
            __m128i low;
            __m128i high;
            Pixels::Sse::Spread4(weights, low, high);
            Pixels::Sse::Store(out + x * 4,
                               Pixels::Sse::Mix4(Pixels::Sse::Load(a + x * 4), Pixels::Sse::Load(b + x * 4), low, high));
        };
        int x = 0;
        // Sixteen pixels all of A or all of B read only that picture (a
        // span that random thresholds seldom give, so that the test stays
        // predictable).
        for (; x + 16 <= width; x += 16) {
            const __m128i weights[4] = {weightsAt(x), weightsAt(x + 4), weightsAt(x + 8), weightsAt(x + 12)};
            const __m128i any = _mm_or_si128(_mm_or_si128(weights[0], weights[1]), _mm_or_si128(weights[2], weights[3]));
            const __m128i every = _mm_and_si128(_mm_and_si128(weights[0], weights[1]), _mm_and_si128(weights[2], weights[3]));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) {
                std::memcpy(out + x * 4, a + x * 4, 64);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(every, full)) == 0xFFFF) {
                std::memcpy(out + x * 4, b + x * 4, 64);
                continue;
            }
            for (int g = 0; g < 4; ++g)
                mixFour(x + 4 * g, weights[g]);
        }
        for (; x + 4 <= width; x += 4)
            mixFour(x, weightsAt(x));
        for (; x < width; ++x) {
            const long long d = std::clamp<long long>(level - t[x], 0, reach);
            Pixels::Mix(out + x * 4, a + x * 4, b + x * 4, static_cast<int>(std::min<long long>((d * scale) >> 16, 256)));
        }
    }
}

}  // namespace Korvel::FF
