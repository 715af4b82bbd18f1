#include "engine/frames/RgbToYuv.h"

#include "engine/frames/YuvColours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Korvel::FF {

namespace {

constexpr int lumaShift = 15;
constexpr int chromaShift = 17;
constexpr int lumaOffset = (16 << lumaShift) + (1 << (lumaShift - 1));
constexpr int chromaOffset = (128 << chromaShift) + (1 << (chromaShift - 1));

// The multipliers of R, G and B for Y, U and V, at 2^15 for one pixel.
struct Coefficients {
    int ry, gy, by;
    int ru, gu, bu;
    int rv, gv, bv;
};

// The coefficients of the matrix with these weights of red and blue, in
// limited range: each rounded, but G's chroma ones taken so that grey has
// no chroma.
Coefficients coefficientsOf(double kr, double kb) {
    const double kg = 1 - kr - kb;
    const double luma = 219.0 / 255 * (1 << lumaShift);
    const double chroma = 224.0 / 255 * (1 << lumaShift);
    const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
    Coefficients c{};
    c.ry = round(kr * luma);
    c.gy = round(kg * luma);
    c.by = round(kb * luma);
    c.ru = round(-kr / (2 * (1 - kb)) * chroma);
    c.bu = round(chroma / 2);
    c.gu = -c.ru - c.bu;
    c.rv = round(chroma / 2);
    c.bv = round(-kb / (2 * (1 - kr)) * chroma);
    c.gv = -c.rv - c.bv;
    return c;
}

const Coefficients& coefficientsOf(AVColorSpace matrix) {
    static const Coefficients bt601 = coefficientsOf(0.299, 0.114);
    static const Coefficients bt709 = coefficientsOf(0.2126, 0.0722);
    static const Coefficients fcc = coefficientsOf(0.30, 0.11);
    static const Coefficients smpte240 = coefficientsOf(0.212, 0.087);
    static const Coefficients bt2020 = coefficientsOf(0.2627, 0.0593);
    switch (matrix) {
        case AVCOL_SPC_BT709: return bt709;
        case AVCOL_SPC_FCC: return fcc;
        case AVCOL_SPC_SMPTE240M: return smpte240;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL: return bt2020;
        default: return bt601;
    }
}

// Where a pixel's bytes are: BGRA, or RGB24 (bytes R, G, B).
struct Layout {
    int bytes;
    int blue;
    int red;
};
constexpr Layout bgra{4, 0, 2};
constexpr Layout rgb24{3, 2, 0};

// Two rows of the source and what they give: `bottom` is `top` again for
// the last row of an odd height, with no luma row of its own (null).
struct RowPair {
    const std::uint8_t* top;
    const std::uint8_t* bottom;
    std::uint8_t* lumaTop;
    std::uint8_t* lumaBottom;
    std::uint8_t* u;
    std::uint8_t* v;
    int width;
    Layout layout;
    const Coefficients* matrix;
};

inline std::uint8_t luma(const std::uint8_t* pixel, const Layout& layout, const Coefficients& c) {
    return static_cast<std::uint8_t>(
        (c.ry * pixel[layout.red] + c.gy * pixel[1] + c.by * pixel[layout.blue] + lumaOffset) >> lumaShift);
}

// The columns from `from` (even) on, one pixel at a time.
void plainPair(const RowPair& rows, int from) {
    const Layout& layout = rows.layout;
    const Coefficients& c = *rows.matrix;
    for (int x = from; x < rows.width; x += 2) {
        const int next = std::min(x + 1, rows.width - 1);
        const std::uint8_t* corners[] = {rows.top + x * layout.bytes, rows.top + next * layout.bytes,
                                         rows.bottom + x * layout.bytes, rows.bottom + next * layout.bytes};
        rows.lumaTop[x] = luma(corners[0], layout, c);
        if (next != x)
            rows.lumaTop[next] = luma(corners[1], layout, c);
        if (rows.lumaBottom) {
            rows.lumaBottom[x] = luma(corners[2], layout, c);
            if (next != x)
                rows.lumaBottom[next] = luma(corners[3], layout, c);
        }
        int b = 0, g = 0, r = 0;
        for (const std::uint8_t* pixel : corners) {
            b += pixel[layout.blue];
            g += pixel[1];
            r += pixel[layout.red];
        }
        rows.u[x / 2] = static_cast<std::uint8_t>((c.ru * r + c.gu * g + c.bu * b + chromaOffset) >> chromaShift);
        rows.v[x / 2] = static_cast<std::uint8_t>((c.rv * r + c.gv * g + c.bv * b + chromaOffset) >> chromaShift);
    }
}

#if defined(__x86_64__)
#define KORVEL_RGB_TO_YUV_AVX2 1

// The pixels are read as 32-bit BGRA words (RGB24 ones spread out to them):
// masked, a word holds B in its low half and R in its high half; shifted
// down by 8 and masked, G and A. One multiply-add of each with a pair of
// coefficients gives a sum per pixel.
#define KORVEL_AVX2 __attribute__((target("avx2")))

KORVEL_AVX2 inline __m256i pair(int low, int high) {
    return _mm256_set1_epi32(
        static_cast<int>((static_cast<unsigned>(high) << 16) | (static_cast<unsigned>(low) & 0xFFFF)));
}

// The coefficient pairs of one of Y, U and V: for B and R, and for G and A.
struct Pairs {
    __m256i blueRed;
    __m256i greenAlpha;
};

KORVEL_AVX2 inline Pairs pairsOf(int r, int g, int b) { return {pair(b, r), pair(g, 0)}; }

// Eight pixels' luma as 32-bit words.
KORVEL_AVX2 inline __m256i lumaOf(__m256i pixels, const Pairs& y) {
    const __m256i mask = _mm256_set1_epi32(0x00FF00FF);
    const __m256i blueRed = _mm256_and_si256(pixels, mask);
    const __m256i greenAlpha = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), mask);
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, y.blueRed),
                                         _mm256_madd_epi16(greenAlpha, y.greenAlpha));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(lumaOffset)), lumaShift);
}

// 32 pixels' luma, in order.
KORVEL_AVX2 inline void storeLuma(std::uint8_t* target, const __m256i* pixels, const Pairs& y) {
    const __m256i low = _mm256_packs_epi32(lumaOf(pixels[0], y), lumaOf(pixels[1], y));
    const __m256i high = _mm256_packs_epi32(lumaOf(pixels[2], y), lumaOf(pixels[3], y));
    const __m256i bytes = _mm256_packus_epi16(low, high);
    const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target), ordered);
}

// Sums of the two rows' pixels, masked as in lumaOf.
struct Sums {
    __m256i blueRed;
    __m256i greenAlpha;
};

KORVEL_AVX2 inline Sums sumsOf(__m256i top, __m256i bottom) {
    const __m256i mask = _mm256_set1_epi32(0x00FF00FF);
    return {_mm256_add_epi32(_mm256_and_si256(top, mask), _mm256_and_si256(bottom, mask)),
            _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(top, 8), mask),
                             _mm256_and_si256(_mm256_srli_epi32(bottom, 8), mask))};
}

// The 2x2 block sums of 16 pixels of two rows, `first` their first eight:
// the eight words hold blocks 0 4 1 5 | 2 6 3 7.
KORVEL_AVX2 inline __m256i blocks(__m256i first, __m256i second) {
    const __m256i even = _mm256_add_epi32(first, _mm256_srli_epi64(first, 32));
    const __m256i odd = _mm256_add_epi32(second, _mm256_slli_epi64(second, 32));
    return _mm256_blend_epi32(even, odd, 0xAA);
}

KORVEL_AVX2 inline __m256i chromaOf(__m256i blueRed, __m256i greenAlpha, const Pairs& c) {
    const __m256i sum =
        _mm256_add_epi32(_mm256_madd_epi16(blueRed, c.blueRed), _mm256_madd_epi16(greenAlpha, c.greenAlpha));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(chromaOffset)), chromaShift);
}

// Eight pixels from `pixels` as BGRA words. For RGB24 each half of the
// register takes four pixels from a load of 16 bytes, the last reaching 4
// bytes past the eighth pixel.
template <bool Rgb24>
KORVEL_AVX2 inline __m256i load8(const std::uint8_t* pixels) {
    if constexpr (Rgb24) {
        const __m256i bytes = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 12)), 1);
        const __m256i spread = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1, 0, -1, 5,
                                                4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
        return _mm256_shuffle_epi8(bytes, spread);
    } else {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    }
}

// The columns from 0 on in runs of 32; gives the columns done.
template <bool Rgb24>
KORVEL_AVX2 int avx2Pair(const RowPair& rows) {
    constexpr int bytes = Rgb24 ? 3 : 4;
    // An RGB24 run's last load needs 4 bytes more in the row.
    const int done = std::max(rows.width - (Rgb24 ? 2 : 0), 0) / 32 * 32;
    // After the packs, each lane holds blocks 0 4 1 5 8 12 9 13 (U) or the
    // like; the permute and shuffle put them in order.
    const __m256i order =
        _mm256_setr_epi8(0, 2, 8, 10, 1, 3, 9, 11, 4, 6, 12, 14, 5, 7, 13, 15, 0, 2, 8, 10, 1, 3, 9, 11, 4, 6, 12, 14,
                         5, 7, 13, 15);
    const Coefficients& c = *rows.matrix;
    const Pairs y = pairsOf(c.ry, c.gy, c.by);
    const Pairs u = pairsOf(c.ru, c.gu, c.bu);
    const Pairs v = pairsOf(c.rv, c.gv, c.bv);
    for (int x = 0; x < done; x += 32) {
        __m256i top[4];
        __m256i bottom[4];
        for (int i = 0; i < 4; ++i) {
            top[i] = load8<Rgb24>(rows.top + (x + i * 8) * bytes);
            bottom[i] = load8<Rgb24>(rows.bottom + (x + i * 8) * bytes);
        }
        storeLuma(rows.lumaTop + x, top, y);
        if (rows.lumaBottom)
            storeLuma(rows.lumaBottom + x, bottom, y);
        Sums sums[4];
        for (int i = 0; i < 4; ++i)
            sums[i] = sumsOf(top[i], bottom[i]);
        __m256i us[2];
        __m256i vs[2];
        for (int half = 0; half < 2; ++half) {
            const Sums& first = sums[half * 2];
            const Sums& second = sums[half * 2 + 1];
            const __m256i blueRed = blocks(first.blueRed, second.blueRed);
            const __m256i greenAlpha = blocks(first.greenAlpha, second.greenAlpha);
            us[half] = chromaOf(blueRed, greenAlpha, u);
            vs[half] = chromaOf(blueRed, greenAlpha, v);
        }
        const __m256i bytes =
            _mm256_packus_epi16(_mm256_packs_epi32(us[0], us[1]), _mm256_packs_epi32(vs[0], vs[1]));
        const __m256i planes = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(bytes, 0xD8), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.u + x / 2), _mm256_castsi256_si128(planes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.v + x / 2), _mm256_extracti128_si256(planes, 1));
    }
    return done;
}

#undef KORVEL_AVX2

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

template <typename ConvertPair>
void convert(const AVFrame& source, AVFrame& target, const ConvertPair& convertPair) {
    if ((source.format != AV_PIX_FMT_BGRA && source.format != AV_PIX_FMT_RGB24) ||
        target.format != AV_PIX_FMT_YUV420P || source.width != target.width || source.height != target.height ||
        source.width <= 0 || source.height <= 0)
        throw std::invalid_argument("RgbToYuv420");
    const YuvColours colours = *ColoursOf(target);
    if (colours.full)
        throw std::invalid_argument("RgbToYuv420");
    const Coefficients& matrix = coefficientsOf(colours.matrix);
    const Layout layout = source.format == AV_PIX_FMT_BGRA ? bgra : rgb24;
    const auto row = [](const AVFrame& frame, int plane, int y) {
        return frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
    };
    for (int y = 0; y < source.height; y += 2) {
        const bool single = y + 1 == source.height;
        const RowPair rows{row(source, 0, y),
                           row(source, 0, single ? y : y + 1),
                           row(target, 0, y),
                           single ? nullptr : row(target, 0, y + 1),
                           row(target, 1, y / 2),
                           row(target, 2, y / 2),
                           source.width,
                           layout,
                           &matrix};
        convertPair(rows);
    }
}

}  // namespace

void RgbToYuv420(const AVFrame& source, AVFrame& target) {
#ifdef KORVEL_RGB_TO_YUV_AVX2
    if (hasAvx2())
        return convert(source, target, [](const RowPair& rows) {
            plainPair(rows, rows.layout.bytes == 3 ? avx2Pair<true>(rows) : avx2Pair<false>(rows));
        });
#endif
    RgbToYuv420Plain(source, target);
}

void RgbToYuv420Plain(const AVFrame& source, AVFrame& target) {
    convert(source, target, [](const RowPair& rows) { plainPair(rows, 0); });
}

}  // namespace Korvel::FF
