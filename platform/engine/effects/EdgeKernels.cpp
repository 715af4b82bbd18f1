// The kernel that draws edges: Canny edges of each colour mixed with the
// picture.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectFindEdges.h"
#include "engine/frames/TargetClones.h"

#include <cmath>
#include <cstdlib>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// The rows are worked on as runs of bytes, four to a pixel, so a pixel's
// neighbour across is four bytes away; alpha is worked on like the colours
// and left as it was in the last step.
constexpr int NEXT = 4;

// The stages keep their last three rows each.
struct Rows {
    std::uint8_t* blur;        // 3 rows
    std::uint8_t* edges;       // 1 row
    std::uint16_t* strength;   // 3 rows
    std::uint16_t* direction;  // 3 rows: 0 across, 1 down-right, 2 down, 3 down-left
    std::uint16_t* thin;       // 3 rows
    std::uint16_t* columns;    // 3 rows: the blur's column sums by their weight across
    std::uint16_t* most;       // 1 row
    int n;                     // bytes in a row

    template <class T>
    static T* ring(T* rows, int n, int y) { return rows + static_cast<std::size_t>(y % 3) * n; }
};

// A 5 x 5 Gaussian of sigma 1.4 in 159ths, rounded down; the two outer rows
// and columns of the picture stay as they are.
inline __attribute__((always_inline)) void blurRow(const ConstBgraRows& in, int y, const Rows& rows) {
    const int n = rows.n;
    std::uint8_t* __restrict t = Rows::ring(rows.blur, n, y);
    std::memcpy(t, At(in, 0, y), static_cast<std::size_t>(n));
    if (y < 2 || y > in.height - 3 || n < 5 * NEXT)
        return;
    const std::uint8_t *__restrict r0 = At(in, 0, y - 2), *__restrict r1 = At(in, 0, y - 1), *__restrict r2 = At(in, 0, y),
                                  *__restrict r3 = At(in, 0, y + 1), *__restrict r4 = At(in, 0, y + 2);
    std::uint16_t* __restrict outer = rows.columns;
    std::uint16_t* __restrict inner = rows.columns + n;
    std::uint16_t* __restrict centre = rows.columns + 2 * n;
    // The rows and the sums do not overlap.
#pragma GCC ivdep
    for (int i = 0; i < n; ++i) {
        const int a = r0[i] + r4[i], b = r1[i] + r3[i], c = r2[i];
        outer[i] = static_cast<std::uint16_t>(2 * a + 4 * b + 5 * c);
        inner[i] = static_cast<std::uint16_t>(4 * a + 9 * b + 12 * c);
        centre[i] = static_cast<std::uint16_t>(5 * a + 12 * b + 15 * c);
    }
    for (int i = 2 * NEXT; i < n - 2 * NEXT; ++i) {
        const std::uint32_t sum = outer[i - 2 * NEXT] + outer[i + 2 * NEXT] + inner[i - NEXT] + inner[i + NEXT] + centre[i];
        // sum / 159 for every sum up to 159 * 255.
        t[i] = static_cast<std::uint8_t>((sum * 52759u) >> 23);
    }
}

// The Sobel gradient's strength (|gx| + |gy|) and its direction in four
// steps; nothing on the picture's outer pixels.
inline __attribute__((always_inline)) void gradientRow(int y, int height, const Rows& rows) {
    const int n = rows.n;
    std::uint16_t* __restrict strength = Rows::ring(rows.strength, n, y);
    std::uint16_t* __restrict direction = Rows::ring(rows.direction, n, y);
    std::memset(strength, 0, static_cast<std::size_t>(n) * sizeof *strength);
    std::memset(direction, 0, static_cast<std::size_t>(n) * sizeof *direction);
    if (y < 1 || y > height - 2)
        return;
    const std::uint8_t* __restrict u = Rows::ring(rows.blur, n, y - 1);
    const std::uint8_t* __restrict m = Rows::ring(rows.blur, n, y);
    const std::uint8_t* __restrict d = Rows::ring(rows.blur, n, y + 1);
    for (int i = NEXT; i < n - NEXT; ++i) {
        const int gx = (u[i + NEXT] - u[i - NEXT]) + 2 * (m[i + NEXT] - m[i - NEXT]) + (d[i + NEXT] - d[i - NEXT]);
        const int gy = (d[i - NEXT] + 2 * d[i] + d[i + NEXT]) - (u[i - NEXT] + 2 * u[i] + u[i + NEXT]);
        const int ax = std::abs(gx), ay = std::abs(gy);
        strength[i] = static_cast<std::uint16_t>(ax + ay);
        // Across when ay < (sqrt 2 - 1) ax, down when ay > (sqrt 2 + 1) ax,
        // both squared to stay in integers.
        const int sum = ax + ay, excess = ay - ax;
        const bool across = sum * sum < 2 * ax * ax;
        const bool down = excess > 0 && excess * excess > 2 * ax * ax;
        direction[i] = static_cast<std::uint16_t>(across ? 0 : down ? 2 : (gx ^ gy) >= 0 ? 1 : 3);
    }
}

// Keeps a strength only where it is above both its neighbours along its
// direction.
inline __attribute__((always_inline)) void thinRow(int y, int height, const Rows& rows) {
    const int n = rows.n;
    std::uint16_t* __restrict thin = Rows::ring(rows.thin, n, y);
    std::memset(thin, 0, static_cast<std::size_t>(n) * sizeof *thin);
    if (y < 1 || y > height - 2)
        return;
    const std::uint16_t* __restrict u = Rows::ring(rows.strength, n, y - 1);
    const std::uint16_t* __restrict m = Rows::ring(rows.strength, n, y);
    const std::uint16_t* __restrict d = Rows::ring(rows.strength, n, y + 1);
    const std::uint16_t* __restrict direction = Rows::ring(rows.direction, n, y);
    for (int i = NEXT; i < n - NEXT; ++i) {
        // Every neighbour read, one picked: no branch in the loop.
        const std::uint16_t k = direction[i], left = m[i - NEXT], right = m[i + NEXT];
        const std::uint16_t upLeft = u[i - NEXT], up = u[i], upRight = u[i + NEXT];
        const std::uint16_t downLeft = d[i - NEXT], down = d[i], downRight = d[i + NEXT];
        const std::uint16_t a = k == 0 ? left : k == 1 ? upLeft : k == 2 ? up : upRight;
        const std::uint16_t b = k == 0 ? right : k == 1 ? downRight : k == 2 ? down : downLeft;
        const std::uint16_t value = m[i];
        thin[i] = value > a && value > b ? value : 0;
    }
}

// The thinned strength, at most 255, where it passes the high threshold, or
// the low one next to a pixel that passes the high one; else 0.
inline __attribute__((always_inline)) void edgeRow(int y, int height, int high, int low, const Rows& rows) {
    const int n = rows.n;
    std::uint8_t* __restrict edges = rows.edges;
    std::uint16_t* __restrict most = rows.most;
    std::memset(edges, 0, static_cast<std::size_t>(n));
    if (y < 1 || y > height - 2)
        return;
    const std::uint16_t* __restrict u = Rows::ring(rows.thin, n, y - 1);
    const std::uint16_t* __restrict m = Rows::ring(rows.thin, n, y);
    const std::uint16_t* __restrict d = Rows::ring(rows.thin, n, y + 1);
    for (int i = 0; i < n; ++i)
        most[i] = std::max(std::max(u[i], m[i]), d[i]);
    for (int i = NEXT; i < n - NEXT; ++i) {
        const int around = std::max(std::max(most[i - NEXT], most[i]), most[i + NEXT]);
        const int value = m[i];
        edges[i] = static_cast<std::uint8_t>(value > low && around > high ? std::min(value, 255) : 0);
    }
}

// Each colour: the mean of its edge and itself, inverted when dark on
// light, then mixed with the picture by `blend` in 256ths; alpha stays.
KORVEL_TARGET_CLONES void findEdges(const ConstBgraRows& in, const MutableBgraRows& out, int high, int low, bool dark,
                                    int blend, Scratch& scratch) {
    const int w = in.width, h = in.height, n = w * NEXT;
    const std::size_t row = static_cast<std::size_t>(n);
    scratch.pixels.resize(4 * row);
    scratch.narrowSums.resize(13 * row);
    std::uint16_t* wide = scratch.narrowSums.data();
    const Rows rows{scratch.pixels.data(), scratch.pixels.data() + 3 * row, wide,           wide + 3 * row,
                    wide + 6 * row,        wide + 9 * row,                  wide + 12 * row, n};
    const int invert = dark ? 255 : 0;
    // Row k is blurred while the rows above it go through the later stages.
    for (int k = 0; k < h + 3; ++k) {
        if (k < h)
            blurRow(in, k, rows);
        if (k >= 1 && k - 1 < h)
            gradientRow(k - 1, h, rows);
        if (k >= 2 && k - 2 < h)
            thinRow(k - 2, h, rows);
        const int y = k - 3;
        if (y < 0)
            continue;
        edgeRow(y, h, high, low, rows);
        const std::uint8_t* __restrict p = At(in, 0, y);
        const std::uint8_t* __restrict edges = rows.edges;
        std::uint8_t* __restrict t = At(out, 0, y);
        for (int i = 0; i < n; ++i) {
            const int edge = ((edges[i] + p[i]) >> 1) ^ invert;
            const int mixed = (p[i] * (256 - blend) + edge * blend + 128) >> 8;
            t[i] = static_cast<std::uint8_t>((i & 3) == 3 ? p[i] : mixed);
        }
    }
}

}  // namespace

void Render(const Proc::SettingsEffectFindEdges& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    // Thresholds in 255ths of the strength: full sensibility 0.05 and
    // 0.025 of 255, none 0.5 and 0.25.
    const double high = Clamp(0.5 - 0.45 * Clamp(settings.sensibility, 0.0, 1.0), 0.01, 1.0);
    const int blend = static_cast<int>(std::lround(Clamp(settings.blend, 0.0, 1.0) * 256));
    findEdges(in, out, static_cast<int>(std::lround(high * 255)), static_cast<int>(std::lround(high / 2 * 255)),
              settings.type == Proc::SettingsEffectFindEdges::DARK_ON_LIGHT, blend, scratch);
}

}  // namespace Korvel::FF
