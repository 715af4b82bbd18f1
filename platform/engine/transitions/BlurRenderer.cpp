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
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(line) * lineStep;
        std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(line) * lineStep;
        auto at = [&](int i) { return src + static_cast<std::ptrdiff_t>(std::clamp(i, 0, length - 1)) * pixelStep; };
        int sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += at(i)[c];
        for (int i = 0; i < length; ++i) {
            std::uint8_t* o = dst + static_cast<std::ptrdiff_t>(i) * pixelStep;
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<std::uint8_t>(sum[c] / window);
            const std::uint8_t* leaving = at(i - radius);
            const std::uint8_t* entering = at(i + radius + 1);
            for (int c = 0; c < 4; ++c)
                sum[c] += entering[c] - leaving[c];
        }
    }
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
    const int factor = std::max(1, (width + small.width - 1) / small.width);
    for (int x = 0; x < width; ++x) {
        // Fixed steps of 1 / factor between the columns' centres.
        const int scaled = std::max(0, x * 256 / factor - 128 + 256 / (2 * factor));
        const int x0 = std::min(scaled >> 8, small.width - 1);
        const int x1 = std::min(x0 + 1, small.width - 1);
        const int wx = scaled & 255;
        std::uint8_t* o = &row[static_cast<std::size_t>(x) * 4];
        for (int c = 0; c < 4; ++c)
            o[c] = static_cast<std::uint8_t>((blended[x0 * 4 + c] * (256 - wx) + blended[x1 * 4 + c] * wx + 2048) >> 12);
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
    std::uint8_t mixedA[4];
    std::uint8_t mixedB[4];
    for (int y = 0; y < height; ++y) {
        if (useA && blurA > 0)
            enlargedRow(smallA_, y, width, height, rowA_);
        if (useB && blurB > 0)
            enlargedRow(smallB_, y, width, height, rowB_);
        const std::uint8_t* a = pictures.a.Row(y);
        const std::uint8_t* b = pictures.b.Row(y);
        std::uint8_t* out = pictures.out.Row(y);
        for (int x = 0; x < width; ++x, a += 4, b += 4, out += 4) {
            const std::uint8_t* fromA = a;
            const std::uint8_t* fromB = b;
            if (useA && blurA > 0) {
                Pixels::Mix(mixedA, a, &rowA_[static_cast<std::size_t>(x) * 4], blurA);
                fromA = mixedA;
            }
            if (useB && blurB > 0) {
                Pixels::Mix(mixedB, b, &rowB_[static_cast<std::size_t>(x) * 4], blurB);
                fromB = mixedB;
            }
            Pixels::Mix(out, fromA, fromB, weight);
        }
    }
}

}  // namespace Korvel::FF
