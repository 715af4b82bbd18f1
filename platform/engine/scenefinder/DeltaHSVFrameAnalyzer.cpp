#include "engine/scenefinder/DeltaHSVFrameAnalyzer.h"

#include "engine/ProcException.h"
#include "engine/effects/IEffectFactory.h"

#include <algorithm>
#include <cstdlib>

namespace Korvel::Proc {

namespace {

// One BGRA pixel to hue in half degrees, saturation and value, as 8-bit
// HSV is usually kept.
inline void toHsv(const std::uint8_t* bgra, std::uint8_t* hsv) {
    const int b = bgra[0];
    const int g = bgra[1];
    const int r = bgra[2];
    const int high = std::max(r, std::max(g, b));
    const int low = std::min(r, std::min(g, b));
    const int spread = high - low;
    int hue = 0;
    if (spread != 0) {
        // Sixths of the circle, in degrees.
        if (high == r)
            hue = 60 * (g - b) / spread;
        else if (high == g)
            hue = 120 + 60 * (b - r) / spread;
        else
            hue = 240 + 60 * (r - g) / spread;
        if (hue < 0)
            hue += 360;
    }
    hsv[0] = static_cast<std::uint8_t>(hue / 2);
    hsv[1] = static_cast<std::uint8_t>(high == 0 ? 0 : 255 * spread / high);
    hsv[2] = static_cast<std::uint8_t>(high);
}

}  // namespace

boost::intrusive_ptr<DeltaHSVFrameAnalyzer> DeltaHSVFrameAnalyzer::Create(
    const boost::intrusive_ptr<const IEffectFactory>&) {
    return new DeltaHSVFrameAnalyzer();
}

void DeltaHSVFrameAnalyzer::Initialize(const Core::Property&) {
    scores_.clear();
    previous_.clear();
    width_ = height_ = 0;
}

Core::Property DeltaHSVFrameAnalyzer::GetResult() const {
    Core::Property result("DeltaHSV");
    result["Frames"].SetInt64(static_cast<long long>(scores_.size()));
    return result;
}

void DeltaHSVFrameAnalyzer::Detect(const boost::intrusive_ptr<IDataVideo>& frame) {
    const PixFmt format = frame->GetPixelFormat();
    if (format != PF_ARGB32 && format != PF_BGRA)
        KORVEL_THROW_PROC(ProcException(), TE_CODEC_NOT_SUPPORTED, "The scene analyzer takes BGRA frames only.");
    const Conf::FrameInfo info = frame->GetFrameInfo();
    const int width = info.width;
    const int height = info.height;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    current_.resize(pixels * 3);
    const std::uint8_t* base = frame->GetData(0);
    const int stride = frame->GetStride(0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = current_.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x)
            toHsv(row + 4 * x, out + 3 * x);
    }
    double score = 0;
    if (pixels != 0 && width == width_ && height == height_) {
        long long sums[3] = {0, 0, 0};
        for (std::size_t i = 0; i < pixels * 3; i += 3)
            for (int c = 0; c < 3; ++c)
                sums[c] += std::abs(current_[i + c] - previous_[i + c]);
        score = (static_cast<double>(sums[0]) + sums[1] + sums[2]) / (3.0 * static_cast<double>(pixels));
    }
    scores_[frame->GetTime()] = score;
    previous_.swap(current_);
    width_ = width;
    height_ = height;
}

}  // namespace Korvel::Proc
