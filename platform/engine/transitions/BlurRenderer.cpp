#include "engine/transitions/BlurRenderer.h"

#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

namespace {

constexpr int kFactor = 4;

// A box blur of `radius` along one axis of a BGRA buffer: `count` lines of
// `length` pixels, `pixelStep` and `lineStep` bytes apart.
void boxBlur(const std::uint8_t* in, std::uint8_t* out, int count, int length, int pixelStep, int lineStep,
             int radius) {
    const int window = 2 * radius + 1;
    // Division by the window through multiplying: exact for windows below
    // 2^16 pixels.
    const std::uint64_t reciprocal = (std::uint64_t{1} << 40) / window + 1;
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(line) * lineStep;
        std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(line) * lineStep;
        auto at = [&](int i) { return src + static_cast<std::ptrdiff_t>(std::clamp(i, 0, length - 1)) * pixelStep; };
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += at(i)[c];
        for (int i = 0; i < length; ++i) {
            std::uint8_t* o = dst + static_cast<std::ptrdiff_t>(i) * pixelStep;
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<std::uint8_t>(sum[c] * reciprocal >> 40);
            const std::uint8_t* leaving = at(i - radius);
            const std::uint8_t* entering = at(i + radius + 1);
            for (int c = 0; c < 4; ++c)
                sum[c] += entering[c] - leaving[c];
        }
    }
}

// a * (256 - weight) + b * weight over `bytes` bytes.
void mixRow(std::uint8_t* __restrict out, const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
            int weight, int bytes) {
    const int keep = 256 - weight;
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * weight + 128) >> 8);
}

}  // namespace

void BlurRenderer::shrinkAndBlur(const Picture& picture, Small& small) {
    small.width = std::max(1, picture.width / kFactor);
    small.height = std::max(1, picture.height / kFactor);
    small.pixels.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    small.scratch.resize(small.pixels.size());
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < kFactor && y * kFactor + dy < picture.height; ++dy)
                for (int dx = 0; dx < kFactor && x * kFactor + dx < picture.width; ++dx, ++n) {
                    const std::uint8_t* p = picture.At(x * kFactor + dx, y * kFactor + dy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            std::uint8_t* o = &small.pixels[(static_cast<std::size_t>(y) * small.width + x) * 4];
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<std::uint8_t>(sum[c] / std::max(1, n));
        }
    // Two box passes per axis come close to a Gaussian blur.
    const int radius = std::max(1, small.height / 30);
    const int rowBytes = small.width * 4;
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(small.pixels.data(), small.scratch.data(), small.height, small.width, 4, rowBytes, radius);
        boxBlur(small.scratch.data(), small.pixels.data(), small.width, small.height, rowBytes, 4, radius);
    }
}

void BlurRenderer::enlargedRow(Small& small, int y, int width, int height, std::vector<std::uint8_t>& row) {
    row.resize(static_cast<std::size_t>(width) * 4);
    const double fy = std::clamp((y + 0.5) * small.height / height - 0.5, 0.0, small.height - 1.0);
    const int y0 = static_cast<int>(fy);
    const int y1 = std::min(y0 + 1, small.height - 1);
    const int wy = static_cast<int>((fy - y0) * 256);
    const std::uint8_t* r0 = &small.pixels[static_cast<std::size_t>(y0) * small.width * 4];
    const std::uint8_t* r1 = &small.pixels[static_cast<std::size_t>(y1) * small.width * 4];
    // The rows blended first, then each pixel between two of its columns.
    std::vector<std::uint16_t>& blended = small.blended;
    blended.resize(static_cast<std::size_t>(small.width) * 4);
    for (int i = 0; i < small.width * 4; ++i)
        blended[i] = static_cast<std::uint16_t>((r0[i] * (256 - wy) + r1[i] * wy) >> 4);
    // Each column's left neighbour in the small row and its weight, kept
    // while the sizes stay.
    if (small.columnsWidth != width || small.columnsFrom != small.width) {
        const int factor = std::max(1, (width + small.width - 1) / small.width);
        small.columns.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            // Fixed steps of 1 / factor between the columns' centres.
            const int scaled = std::max(0, x * 256 / factor - 128 + 256 / (2 * factor));
            const int x0 = std::min(scaled >> 8, small.width - 1);
            small.columns[x] = {x0 * 4, std::min(x0 + 1, small.width - 1) * 4, scaled & 255};
        }
        small.columnsWidth = width;
        small.columnsFrom = small.width;
    }
    std::uint8_t* o = row.data();
    for (const Small::Column& column : small.columns) {
        const std::uint16_t* left = &blended[column.left];
        const std::uint16_t* right = &blended[column.right];
        for (int c = 0; c < 4; ++c, ++o)
            *o = static_cast<std::uint8_t>((left[c] * (256 - column.weight) + right[c] * column.weight + 2048) >> 12);
    }
}

void BlurRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const int blurA = blurA_ ? Pixels::Weight(Pixels::SmoothStep(2 * progress)) : 0;
    const int blurB = blurB_ ? Pixels::Weight(Pixels::SmoothStep(2 - 2 * progress)) : 0;
    const int weight = Pixels::Weight(Pixels::SmoothStep(progress));
    const bool useA = weight < 256;
    const bool useB = weight > 0;
    if (useA && blurA > 0)
        shrinkAndBlur(pictures.a, smallA_);
    if (useB && blurB > 0)
        shrinkAndBlur(pictures.b, smallB_);
    const int bytes = width * 4;
    mixedA_.resize(static_cast<std::size_t>(bytes));
    mixedB_.resize(static_cast<std::size_t>(bytes));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* fromA = pictures.a.Row(y);
        const std::uint8_t* fromB = pictures.b.Row(y);
        if (useA && blurA > 0) {
            enlargedRow(smallA_, y, width, height, rowA_);
            mixRow(mixedA_.data(), fromA, rowA_.data(), blurA, bytes);
            fromA = mixedA_.data();
        }
        if (useB && blurB > 0) {
            enlargedRow(smallB_, y, width, height, rowB_);
            mixRow(mixedB_.data(), fromB, rowB_.data(), blurB, bytes);
            fromB = mixedB_.data();
        }
        mixRow(pictures.out.Row(y), fromA, fromB, weight, bytes);
    }
}

}  // namespace Korvel::FF
