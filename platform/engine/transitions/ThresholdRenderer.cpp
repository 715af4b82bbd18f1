#include "engine/transitions/ThresholdRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>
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
    // Weight of a pixel: (level - threshold) * 256 / soft, clamped.
    const long long scale = soft > 0 ? (256LL << 16) / soft : 0;
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* t = map_.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* a = pictures.a.Row(y);
        const std::uint8_t* b = pictures.b.Row(y);
        std::uint8_t* out = pictures.out.Row(y);
        for (int x = 0; x < width; ++x, a += 4, b += 4, out += 4) {
            const long long d = level - t[x];
            int weight;
            if (soft == 0)
                weight = d > 0 ? 256 : 0;
            else
                weight = static_cast<int>(std::clamp<long long>((d * scale) >> 16, 0, 256));
            if (weight == 0)
                Pixels::Copy(out, a);
            else if (weight == 256)
                Pixels::Copy(out, b);
            else
                Pixels::Mix(out, a, b, weight);
        }
    }
}

}  // namespace Korvel::FF
