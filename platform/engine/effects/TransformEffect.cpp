#include "engine/effects/TransformEffect.h"

#include "engine/IDataVideo.h"
#include "engine/effects/MatrixInverse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace Korvel::FF {

namespace {

bool isIdentity(const Proc::Matrix3x3& m) {
    return m.m11 == 1 && m.m12 == 0 && m.m13 == 0 && m.m21 == 0 && m.m22 == 1 && m.m23 == 0 && m.m31 == 0 &&
           m.m32 == 0 && m.m33 == 1;
}

// Draws `source` into `target` (same size) through the inverse matrix:
// the output point (x, y) shows the picture's point (x, y, 1) * inverse.
void drawThrough(const AVFrame& source, AVFrame& target, const std::optional<Proc::Matrix3x3>& inverse,
                 double opacity) {
    const int width = source.width;
    const int height = source.height;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = target.data[0] + static_cast<std::ptrdiff_t>(y) * target.linesize[0];
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = row + x * 4;
            out[0] = out[1] = out[2] = out[3] = 0;
            if (!inverse)
                continue;
            const Proc::Matrix3x3& m = *inverse;
            const double u = (x + 0.5) / width;
            const double w = u * m.m13 + v * m.m23 + m.m33;
            if (w <= 0)
                continue;
            const double sx = (u * m.m11 + v * m.m21 + m.m31) / w * width - 0.5;
            const double sy = (u * m.m12 + v * m.m22 + m.m32) / w * height - 0.5;
            if (!(sx > -1.0 && sx < width && sy > -1.0 && sy < height))
                continue;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0;
            const double fy = sy - y0;
            // Colour weighted by alpha, so that transparent pixels lend no colour.
            double sum[4] = {0, 0, 0, 0};
            for (int tap = 0; tap < 4; ++tap) {
                const int px = x0 + (tap & 1);
                const int py = y0 + (tap >> 1);
                const double weight = ((tap & 1) ? fx : 1 - fx) * ((tap >> 1) ? fy : 1 - fy);
                if (px < 0 || py < 0 || px >= width || py >= height || weight == 0)
                    continue;
                const std::uint8_t* in = source.data[0] + static_cast<std::ptrdiff_t>(py) * source.linesize[0] + px * 4;
                const double alphaWeight = weight * in[3];
                sum[0] += in[0] * alphaWeight;
                sum[1] += in[1] * alphaWeight;
                sum[2] += in[2] * alphaWeight;
                sum[3] += alphaWeight;
            }
            if (sum[3] <= 0)
                continue;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L));
            out[3] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[3] * opacity), 0L, 255L));
        }
    }
}

}  // namespace

void TransformEffect::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    Proc::Matrix3x3 matrix = settings_.matrix;
    double opacity = settings_.opacity;
    if (settings_.mode == Proc::SettingsEffectTransform::MODE_FUNCTION && settings_.function)
        settings_.function(progressAt(frame->GetTime()), matrix, opacity);
    opacity = std::isnan(opacity) ? 1.0 : std::clamp(opacity, 0.0, 1.0);
    if (isIdentity(matrix)) {
        frame = ToBgra(frame, opacity < 1.0, pool_, converter_);
        if (opacity < 1.0)
            ScaleAlpha(*frame, opacity);
        return;
    }
    const boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, converter_);
    const AVFrame& source = FrameOf(*bgra);
    FramePtr target = pool_.Get(source.width, source.height, source.sample_aspect_ratio);
    drawThrough(source, *target, InverseOf(matrix), opacity);
    frame = WrapLike(std::move(target), *bgra);
}

}  // namespace Korvel::FF
