#include "engine/transitions/RadialBlurRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvel::FF {

namespace {

// Samples per pass; the sum of eight is divided by a shift.
constexpr int kTaps = 8;
constexpr int kShift = 3;
// A streak shorter than this many pixels is left sharp, one this many
// times longer is all blur.
constexpr double kSharp = 1.0;
constexpr double kBlurred = 4.0;

}  // namespace

RadialBlurRenderer::RadialBlurRenderer(std::unique_ptr<TransitionRenderer> sharp,
                                       std::function<double(double progress)> streak)
    : sharp_(std::move(sharp)), streak_(std::move(streak)) {}

void RadialBlurRenderer::smear(const Canvas& from, const Canvas& to, double length) {
    const Pixels::Sampler sampler(Picture{from.data, from.stride, from.width, from.height});
    const double cx = (from.width - 1) / 2.0;
    const double cy = (from.height - 1) / 2.0;
    // Per row, the channel sums of the taps in 16 bits (8 * 255 fits),
    // four pixels a group.
    const int groups = (from.width + 3) / 4;
    sums_.resize(static_cast<std::size_t>(groups) * 16);
    tap_.resize(static_cast<std::size_t>(groups) * 4);
    auto sumAt = [this](int group, int half) {
        return reinterpret_cast<__m128i*>(&sums_[static_cast<std::size_t>(group) * 16 + half * 8]);
    };
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < from.height; ++y) {
        std::fill(sums_.begin(), sums_.end(), static_cast<std::int16_t>(kTaps / 2));
        for (int i = 0; i < kTaps; ++i) {
            // The samples of tap i are the picture scaled about the middle:
            // along the row they move in equal steps.
            const double scale = 1 + length * (static_cast<double>(i) / (kTaps - 1) - 0.5);
            const auto sy = static_cast<int>(Pixels::Round((cy + (y - cy) * scale) * 65536));
            const auto sx = static_cast<int>(Pixels::Round((cx - cx * scale) * 65536));
            const auto step = static_cast<int>(Pixels::Round(scale * 65536));
            sampler.Row(sx, sy, step, 0, from.width, tap_.data());
            for (int g = 0; g < groups; ++g) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&tap_[static_cast<std::size_t>(g) * 4]));
                _mm_storeu_si128(sumAt(g, 0), _mm_add_epi16(_mm_loadu_si128(sumAt(g, 0)), _mm_unpacklo_epi8(four, zero)));
                _mm_storeu_si128(sumAt(g, 1), _mm_add_epi16(_mm_loadu_si128(sumAt(g, 1)), _mm_unpackhi_epi8(four, zero)));
            }
        }
        std::uint8_t* out = to.Row(y);
        for (int g = 0; g < groups; ++g) {
            const __m128i four = _mm_packus_epi16(_mm_srli_epi16(_mm_loadu_si128(sumAt(g, 0)), kShift),
                                                  _mm_srli_epi16(_mm_loadu_si128(sumAt(g, 1)), kShift));
            const int count = std::min(4, from.width - g * 4);
            if (count == 4)
                Pixels::Sse::Store(out + g * 16, four);
            else {
                alignas(16) std::uint8_t last[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(last), four);
                std::copy_n(last, count * 4, out + g * 16);
            }
        }
    }
}

void RadialBlurRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const double streak = std::clamp(streak_(progress), 0.0, 1.0);
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    // Nothing to do where even the corners' streaks are short.
    if (streak * std::hypot(cx, cy) <= kSharp) {
        sharp_->Render(pictures, progress);
        return;
    }
    small_.Shrink(pictures.a, pictures.a, 0);
    smallB_.Shrink(pictures.b, pictures.b, 0);
    const Canvas small = small_.AsCanvas();
    drawn_.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    scratch_.resize(drawn_.size());
    const Canvas drawn{drawn_.data(), small.stride, small.width, small.height};
    const Canvas scratch{scratch_.data(), small.stride, small.width, small.height};
    sharp_->Render({Picture{small.data, small.stride, small.width, small.height},
                    Picture{smallB_.Data(), small.stride, small.width, small.height}, drawn},
                   progress);
    // Eight samples over an eighth of the streak, then eight over all of
    // it, come close to a smooth streak of sixty-four.
    smear(drawn, scratch, streak / kTaps);
    smear(scratch, small, streak);
    // The blurred picture's share grows with the square of the streak,
    // from kSharp pixels to kBlurred; beyond kBlurred / streak from the
    // middle it is all blur, so the sharp picture is drawn only in the rows
    // that reach nearer.
    const double low = kSharp * kSharp;
    const double span = kBlurred * kBlurred - low;
    const double squared = streak * streak;
    const double outer = kBlurred / streak;
    const int sharpFrom = std::clamp(static_cast<int>(std::floor(cy - outer)), 0, height);
    const int sharpEnd = std::clamp(static_cast<int>(std::ceil(cy + outer)) + 1, sharpFrom, height);
    if (sharpFrom < sharpEnd)
        sharp_->RenderRows(pictures, progress, sharpFrom, sharpEnd);
    weights_.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const double dy = y - cy;
        std::uint8_t* row = pictures.out.Row(y);
        const std::uint8_t* blur = small_.EnlargedRow(y, width, height);
        const double reach = outer * outer - dy * dy;
        // The pixels [first, last) are a mix; those before and after, blur.
        int first = width;
        int last = width;
        if (reach > 0 && y >= sharpFrom && y < sharpEnd) {
            const double half = std::sqrt(reach);
            first = std::clamp(static_cast<int>(std::floor(cx - half)), 0, width);
            last = std::clamp(static_cast<int>(std::ceil(cx + half)) + 1, first, width);
        }
        std::copy_n(blur, static_cast<std::size_t>(first) * 4, row);
        std::copy_n(blur + static_cast<std::size_t>(last) * 4, static_cast<std::size_t>(width - last) * 4,
                    row + static_cast<std::size_t>(last) * 4);
        if (first == last)
            continue;
        for (int x = first; x < last; ++x) {
            const double dx = x - cx;
            const double share = ((dx * dx + dy * dy) * squared - low) / span;
            weights_[x - first] = static_cast<int>(std::clamp(share, 0.0, 1.0) * 256 + 0.5);
        }
        Pixels::MixPixels(row + first * 4, row + first * 4, blur + first * 4, weights_.data(), last - first);
    }
}

}  // namespace Korvel::FF
