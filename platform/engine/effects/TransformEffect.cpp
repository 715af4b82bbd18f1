#include "engine/effects/TransformEffect.h"

#include "engine/IDataVideo.h"
#include "engine/effects/MatrixInverse.h"
#include "engine/effects/RowSlices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace Korvel::FF {

namespace {

bool isIdentity(const Proc::Matrix3x3& m) {
    return m.m11 == 1 && m.m12 == 0 && m.m13 == 0 && m.m21 == 0 && m.m22 == 1 && m.m23 == 0 && m.m31 == 0 &&
           m.m32 == 0 && m.m33 == 1;
}

// Fractions of a source pixel in the bilinear weights: the weights of one
// output pixel add up to 1 << (2 * fractionBits).
constexpr int fractionBits = 12;
constexpr int one = 1 << fractionBits;

// Output pixel of the four taps around source point (sx, sy), each tap
// weighted by its share and its alpha, so that transparent pixels lend no
// colour; taps outside the picture lend nothing.
inline void sample(const AVFrame& source, double sx, double sy, int alphaScale, std::uint8_t opaqueAlpha,
                   std::uint8_t* out) {
    // Both above -1, so the truncation of the shifted value is its floor.
    const int fixedX = static_cast<int>((sx + 1.0) * one) - one;
    const int fixedY = static_cast<int>((sy + 1.0) * one) - one;
    const int x0 = fixedX >> fractionBits;
    const int y0 = fixedY >> fractionBits;
    const int fx = fixedX & (one - 1);
    const int fy = fixedY & (one - 1);
    const std::uint32_t weights[4] = {static_cast<std::uint32_t>((one - fx) * (one - fy)),
                                      static_cast<std::uint32_t>(fx * (one - fy)),
                                      static_cast<std::uint32_t>((one - fx) * fy), static_cast<std::uint32_t>(fx * fy)};
    const std::uint8_t* row0 = source.data[0] + static_cast<std::ptrdiff_t>(y0) * source.linesize[0] + x0 * 4;
    const bool inside = x0 >= 0 && y0 >= 0 && x0 + 1 < source.width && y0 + 1 < source.height;
    if (inside) {
        const std::uint8_t* row1 = row0 + source.linesize[0];
        if ((row0[3] & row0[7] & row1[3] & row1[7]) == 255) {
            // Four opaque taps: their shares alone; at most 255 << 24.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((weights[0] * row0[c] + weights[1] * row0[c + 4] +
                                                    weights[2] * row1[c] + weights[3] * row1[c + 4] +
                                                    (1u << (2 * fractionBits - 1))) >>
                                                   (2 * fractionBits));
            out[3] = opaqueAlpha;
            return;
        }
    }
    const std::uint8_t* taps[4];
    if (inside) {
        taps[0] = row0;
        taps[1] = row0 + 4;
        taps[2] = row0 + source.linesize[0];
        taps[3] = taps[2] + 4;
    } else {
        for (int tap = 0; tap < 4; ++tap) {
            const int px = x0 + (tap & 1);
            const int py = y0 + (tap >> 1);
            taps[tap] = px < 0 || py < 0 || px >= source.width || py >= source.height
                            ? nullptr
                            : source.data[0] + static_cast<std::ptrdiff_t>(py) * source.linesize[0] + px * 4;
        }
    }
    std::uint64_t sum[3] = {0, 0, 0};
    std::uint64_t alphaSum = 0;
    for (int tap = 0; tap < 4; ++tap) {
        if (!taps[tap])
            continue;
        const std::uint64_t weight = static_cast<std::uint64_t>(weights[tap]) * taps[tap][3];
        sum[0] += taps[tap][0] * weight;
        sum[1] += taps[tap][1] * weight;
        sum[2] += taps[tap][2] * weight;
        alphaSum += weight;
    }
    if (alphaSum == 0) {
        std::memset(out, 0, 4);
        return;
    }
    const double inverse = 1.0 / static_cast<double>(alphaSum);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(static_cast<double>(sum[c]) * inverse + 0.5);
    // alphaSum is at most 255 << (2 * fractionBits); alphaScale is the
    // opacity in 1/65536.
    constexpr int alphaShift = 2 * fractionBits + 16;
    out[3] = static_cast<std::uint8_t>((alphaSum * alphaScale + (std::uint64_t{1} << (alphaShift - 1))) >> alphaShift);
}

// Draws `source` into `target` (same size) through the inverse matrix:
// the output point (x, y) shows the picture's point (x, y, 1) * inverse.
void drawThrough(const AVFrame& source, AVFrame& target, const std::optional<Proc::Matrix3x3>& inverse,
                 double opacity) {
    const int width = source.width;
    const int height = source.height;
    const int alphaScale = static_cast<int>(std::lround(opacity * 65536));
    const auto opaqueAlpha = static_cast<std::uint8_t>(std::lround(255 * opacity));
    ForRowSlices(height, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            std::uint8_t* row = target.data[0] + static_cast<std::ptrdiff_t>(y) * target.linesize[0];
            std::memset(row, 0, static_cast<std::size_t>(width) * 4);
            if (!inverse)
                continue;
            const Proc::Matrix3x3& m = *inverse;
            const double v = (y + 0.5) / height;
            // The numerators and the divisor at x = 0, and their steps along x.
            const double du = 1.0 / width;
            const double u0 = 0.5 / width;
            const double x0 = u0 * m.m11 + v * m.m21 + m.m31;
            const double y0 = u0 * m.m12 + v * m.m22 + m.m32;
            const double w0 = u0 * m.m13 + v * m.m23 + m.m33;
            const bool affine = m.m13 == 0;
            if (affine && w0 <= 0)
                continue;
            // Without perspective along the row, the source point moves by
            // equal steps.
            const double scale = affine ? 1.0 / w0 : 1.0;
            const double startX = x0 * scale * width - 0.5;
            const double startY = y0 * scale * height - 0.5;
            const double stepX = du * m.m11 * scale * width;
            const double stepY = du * m.m12 * scale * height;
            for (int x = 0; x < width; ++x) {
                double sx = startX + x * stepX;
                double sy = startY + x * stepY;
                if (!affine) {
                    const double w = w0 + x * du * m.m13;
                    if (w <= 0)
                        continue;
                    sx = (x0 + x * du * m.m11) / w * width - 0.5;
                    sy = (y0 + x * du * m.m12) / w * height - 0.5;
                }
                if (!(sx > -1.0 && sx < width && sy > -1.0 && sy < height))
                    continue;
                sample(source, sx, sy, alphaScale, opaqueAlpha, row + x * 4);
            }
        }
    });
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
