#include "engine/frames/AlphaBlend.h"
#include "engine/frames/TargetClones.h"

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

namespace {

// Pixels are read as little-endian words: B in the low byte, A in the high.
using Pixel = std::uint32_t;
constexpr int alphaShift = 24;
constexpr Pixel opaque = 0xFF000000u;

// Pixels are handled in runs of this many, each run taking the fastest way
// its pixels allow. The loops are kept free of branches for the compiler to
// vectorise.
constexpr int runLength = 16;

// x / 255 rounded to the nearest integer, exact for 0 <= x <= 65535.
inline Pixel div255(Pixel x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The source's alpha scaled by the global alpha.
inline Pixel scaledAlpha(Pixel source, Pixel alpha) { return div255((source >> alphaShift) * alpha); }

// Over an opaque target, where the general formula reduces to
// C = round((a·Cs + (255 − a)·Cd) / 255). Blue and red share a word in
// 16-bit lanes, where every product fits.
__attribute__((always_inline)) inline void overOpaque(const Pixel* source, Pixel* target, int count, Pixel alpha) {
    constexpr Pixel lanes = 0x00FF00FFu;
    constexpr Pixel half = 0x00800080u;
    for (int i = 0; i < count; ++i) {
        const Pixel a = scaledAlpha(source[i], alpha);
        const Pixel rest = 255 - a;
        Pixel rb = (source[i] & lanes) * a + (target[i] & lanes) * rest + half;
        Pixel g = ((source[i] >> 8) & 0xFF) * a + ((target[i] >> 8) & 0xFF) * rest + 128;
        rb = ((rb + ((rb >> 8) & lanes)) >> 8) & lanes;
        g = ((g + (g >> 8)) >> 8) & 0xFF;
        target[i] = rb | g << 8 | opaque;
    }
}

// Over a clear target the source keeps its colour and takes its scaled alpha.
__attribute__((always_inline)) inline void overClear(const Pixel* source, Pixel* target, int count, Pixel alpha) {
    for (int i = 0; i < count; ++i) {
        const Pixel a = scaledAlpha(source[i], alpha);
        target[i] = a == 0 ? target[i] : (source[i] & ~opaque) | a << alphaShift;
    }
}

// round(n / divisor) for numerators below 2^24, where n already holds
// half the divisor: the float estimate from the reciprocal is off by at
// most one, and is corrected to the exact quotient.
inline Pixel quotient(std::int32_t n, std::int32_t divisor, float inverse) {
    std::int32_t q = static_cast<std::int32_t>(static_cast<float>(n) * inverse);
    q -= q * divisor > n;
    q += (q + 1) * divisor <= n;
    return static_cast<Pixel>(q);
}

// The general formula.
__attribute__((always_inline)) inline void overAny(const Pixel* source, Pixel* target, int count, Pixel alpha) {
    for (int i = 0; i < count; ++i) {
        const Pixel s = source[i];
        const Pixel t = target[i];
        const Pixel a = scaledAlpha(s, alpha);
        const auto sourceWeight = static_cast<std::int32_t>(a * 255);
        const auto targetWeight = static_cast<std::int32_t>((t >> alphaShift) * (255 - a));
        const std::int32_t total = sourceWeight + targetWeight;  // 255 × the result's alpha
        const std::int32_t divisor = total + (total == 0);       // only a clear pixel over a clear one has 0
        const float inverse = 1.0f / static_cast<float>(divisor);
        auto mix = [&](int shift) {
            const std::int32_t n = static_cast<std::int32_t>((s >> shift) & 0xFF) * sourceWeight +
                                   static_cast<std::int32_t>((t >> shift) & 0xFF) * targetWeight + total / 2;
            return quotient(n, divisor, inverse) << shift;
        };
        const Pixel result = mix(0) | mix(8) | mix(16) | div255(static_cast<Pixel>(total)) << alphaShift;
        const Pixel keep = Pixel(0) - (a == 0);  // all ones where the target stays
        target[i] = (t & keep) | (result & ~keep);
    }
}

// Up to runLength pixels.
__attribute__((always_inline)) inline void blendRun(const std::uint8_t* sourceBytes, std::uint8_t* targetBytes,
                                                    int count, Pixel alpha) {
    Pixel source[runLength];
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(Pixel);
    std::memcpy(source, sourceBytes, bytes);
    Pixel any = 0, all = ~Pixel(0);
    for (int i = 0; i < count; ++i) {
        any |= source[i];
        all &= source[i];
    }
    if (any >> alphaShift == 0)
        return;
    if (all >> alphaShift == 255 && alpha == 255) {
        std::memcpy(targetBytes, source, bytes);
        return;
    }
    Pixel target[runLength];
    std::memcpy(target, targetBytes, bytes);
    Pixel targetAny = 0, targetAll = ~Pixel(0);
    for (int i = 0; i < count; ++i) {
        targetAny |= target[i];
        targetAll &= target[i];
    }
    if (targetAll >> alphaShift == 255)
        overOpaque(source, target, count, alpha);
    else if (targetAny >> alphaShift == 0)
        overClear(source, target, count, alpha);
    else
        overAny(source, target, count, alpha);
    std::memcpy(targetBytes, target, bytes);
}

KORVEL_TARGET_CLONES void blendRow(const std::uint8_t* source, std::uint8_t* target, int count, Pixel alpha) {
    int i = 0;
    for (; i + runLength <= count; i += runLength)
        blendRun(source + i * 4, target + i * 4, runLength, alpha);
    if (i < count)
        blendRun(source + i * 4, target + i * 4, count - i, alpha);
}

// Blends the columns [from, to) of each source row that `columns(row)`
// gives, clipped to the target.
template <typename Columns>
void blendRows(const ConstBgraRows& source, const MutableBgraRows& target, int x, int y, int alpha,
               const Columns& columns) {
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == 0 || !source.data || !target.data)
        return;
    const long long left = std::max(0LL, static_cast<long long>(x));
    const long long right = std::min(static_cast<long long>(target.width), static_cast<long long>(x) + source.width);
    const long long top = std::max(0LL, static_cast<long long>(y));
    const long long bottom = std::min(static_cast<long long>(target.height), static_cast<long long>(y) + source.height);
    if (left >= right || top >= bottom)
        return;
    for (long long row = top; row < bottom; ++row) {
        const ColumnSpan span = columns(static_cast<int>(row - y));
        const long long from = std::max(left - x, static_cast<long long>(span.first));
        const long long to = std::min(right - x, static_cast<long long>(span.last));
        if (from >= to)
            continue;
        blendRow(source.data + (row - y) * source.stride + from * 4, target.data + row * target.stride + (from + x) * 4,
                 static_cast<int>(to - from), static_cast<Pixel>(alpha));
    }
}

// Whether any of `count` pixels from `bytes` has alpha.
KORVEL_TARGET_CLONES bool drawn(const std::uint8_t* bytes, int count) {
    std::uint8_t any = 0;
    for (int i = 0; i < count; ++i)
        any |= bytes[i * 4 + 3];
    return any != 0;
}

ColumnSpan spanOf(const std::uint8_t* row, int width) {
    int first = 0;
    while (first < width && !drawn(row + first * 4, std::min(runLength, width - first)))
        first += runLength;
    if (first >= width)
        return {};
    int last = width;
    for (int from = std::max(first, last - runLength); !drawn(row + from * 4, last - from);
         from = std::max(first, last - runLength))
        last = from;
    while (row[first * 4 + 3] == 0)
        ++first;
    while (row[(last - 1) * 4 + 3] == 0)
        --last;
    return {first, last};
}

}  // namespace

std::vector<ColumnSpan> DrawnSpans(const ConstBgraRows& picture) {
    std::vector<ColumnSpan> spans(static_cast<std::size_t>(std::max(0, picture.height)));
    for (int y = 0; y < picture.height; ++y)
        spans[static_cast<std::size_t>(y)] = spanOf(picture.data + y * picture.stride, picture.width);
    return spans;
}

void BlendOver(const ConstBgraRows& source, const MutableBgraRows& target, int x, int y, int alpha) {
    blendRows(source, target, x, y, alpha, [&](int) { return ColumnSpan{0, source.width}; });
}

void BlendOver(const ConstBgraRows& source, const std::vector<ColumnSpan>& spans, const MutableBgraRows& target,
               int x, int y, int alpha) {
    blendRows(source, target, x, y, alpha, [&](int row) { return spans[static_cast<std::size_t>(row)]; });
}

KORVEL_TARGET_CLONES bool IsOpaque(const ConstBgraRows& picture) {
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.data + y * picture.stride;
        std::uint8_t all = 255;
        for (int x = 0; x < picture.width; ++x)
            all &= row[x * 4 + 3];
        if (all != 255)
            return false;
    }
    return true;
}

KORVEL_TARGET_CLONES void OverBlack(const ConstBgraRows& source, const MutableBgraRows& target) {
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* from = source.data + y * source.stride;
        std::uint8_t* to = target.data + y * target.stride;
        for (int x = 0; x < source.width * 4; x += 4) {
            const Pixel a = from[x + 3];
            for (int c = 0; c < 3; ++c)
                to[x + c] = static_cast<std::uint8_t>(div255(from[x + c] * a));
            to[x + 3] = 255;
        }
    }
}

}  // namespace Korvel::FF
