#include "engine/transitions/WarpRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/PixelRows.h"
#include "engine/transitions/Sampling.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

constexpr int kCell = 16;
constexpr int kAhead = 6;
// Where the samples of one row spread over more than kStripSpread rows of a
// picture (a turn), the rows they read no longer stay in the cache until
// the next row reads them again: the canvas is then drawn in strips of
// kStripCells cells, each from top to bottom.
constexpr int kStripCells = 16;
constexpr double kStripSpread = 512;
// Where the rows sampled along a row of the canvas move by more than this
// (16.16) from one cell corner to the next, its points count as scattered.
constexpr long long kScatteredRows = 4LL << 16;

void lerpInto(WarpRenderer::Warp& out, const WarpRenderer::Warp& from, const WarpRenderer::Warp& to, double t) {
    out.ax = from.ax + (to.ax - from.ax) * t;
    out.ay = from.ay + (to.ay - from.ay) * t;
    out.bx = from.bx + (to.bx - from.bx) * t;
    out.by = from.by + (to.by - from.by) * t;
    out.weight = from.weight + (to.weight - from.weight) * t;
}

// (start + k * step) >> shift for k < count into `into`, the sums held
// within [low, high], both of which fit 32 bits, and differ by less than
// 2^31.
inline void fillSteps(int* into, long long start, long long step, int count, long long low, long long high, int shift) {
    const long long end = start + step * (count - 1);
    if (std::min(start, end) >= low && std::max(start, end) <= high) {
        // All within: in 32 bits, four at a time (into has room for up to
        // three more past `count`).
        const auto by = static_cast<unsigned>(step);
        __m128i sums = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(start)),
                                     _mm_set_epi32(static_cast<int>(3 * by), static_cast<int>(2 * by),
                                                   static_cast<int>(by), 0));
        const __m128i four = _mm_set1_epi32(static_cast<int>(4 * by));
        const __m128i shifts = _mm_cvtsi32_si128(shift);
        for (int k = 0; k < count; k += 4, sums = _mm_add_epi32(sums, four))
            _mm_storeu_si128(reinterpret_cast<__m128i*>(into + k), _mm_sra_epi32(sums, shifts));
        return;
    }
    for (int k = 0; k < count; ++k)
        into[k] = static_cast<int>(std::clamp(start + step * k, low, high) >> shift);
}

}  // namespace

void WarpRenderer::drawCells(const TransitionPictures& pictures, const Pixels::Sampler& samplerA,
                             const Pixels::Sampler& samplerB, int y, int first, int end, bool single) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const long long lastX = samplerA.LastX();
    const long long lastY = samplerA.LastY();
    const int start = first * kCell;
    const int count = std::min(width, end * kCell) - start;
    bool together = true;
    bool onlyA = true;
    bool onlyB = true;
    // The sample points and the weight at the cells' corners, in 16.16
    // fixed point; along a cell they move in equal steps.
    for (int i = first; i <= end; ++i) {
        auto fixed = [](double v) { return Pixels::Round(v * 65536); };
        const Warp& w = row_[i];
        corners_[i] = {fixed(i * kCell + w.ax), fixed(y + w.ay), fixed(i * kCell + w.bx), fixed(y + w.by),
                       fixed(w.weight * 256)};
    }
    bool scattered = false;
    for (int i = first; i < end; ++i)
        scattered = scattered || std::abs(corners_[i + 1].ay - corners_[i].ay) > kScatteredRows ||
                    std::abs(corners_[i + 1].by - corners_[i].by) > kScatteredRows;
    for (int i = first; i < end; ++i) {
        const Corner& left = corners_[i];
        const Corner& right = corners_[i + 1];
        const int x0 = i * kCell;
        const int at = x0 - start;
        const long long ax = left.ax;
        const long long ay = left.ay;
        const long long bx = left.bx;
        const long long by = left.by;
        const long long wb = left.weight;
        const long long dax = (right.ax - ax) / kCell;
        const long long day = (right.ay - ay) / kCell;
        const long long dbx = (right.bx - bx) / kCell;
        const long long dby = (right.by - by) / kCell;
        const long long dwb = (right.weight - wb) / kCell;
        const int cellCount = std::min(width, x0 + kCell) - x0;
        const long long lowest = -65536;
        fillSteps(&ax_[at], ax, dax, cellCount, lowest, lastX + 65536, 0);
        fillSteps(&ay_[at], ay, day, cellCount, lowest, lastY + 65536, 0);
        // A cell whose points are its own pixels' centres (of both
        // pictures where both are sampled) needs no sampling.
        const long long centre = static_cast<long long>(x0) << 16;
        const long long row = static_cast<long long>(y) << 16;
        still_[i - first] = ax == centre && ay == row && dax == 65536 && day == 0;
        // The samples of the rows a few below lie close below these:
        // their cache lines are fetched ahead, as no prefetcher follows
        // reads spread over many rows.
        auto ahead = [&](const Picture& picture, long long sx, long long sy) {
            const int column = static_cast<int>(std::clamp(sx, 0LL, lastX) >> 16);
            const int row = std::min(height - 1, static_cast<int>(std::clamp(sy, 0LL, lastY) >> 16) + kAhead);
            _mm_prefetch(reinterpret_cast<const char*>(picture.At(column, row)), _MM_HINT_T0);
        };
        const long long n = cellCount - 1;
        if (single) {
            // Only A is sampled.
            ahead(pictures.a, ax, ay);
            ahead(pictures.a, ax + dax * n, ay + day * n);
            continue;
        }
        fillSteps(&bx_[at], bx, dbx, cellCount, lowest, lastX + 65536, 0);
        fillSteps(&by_[at], by, dby, cellCount, lowest, lastY + 65536, 0);
        // Weights 0 to 256: the sums held where >> 16 gives that.
        fillSteps(&weights_[at], wb + 0x8000, dwb, cellCount, 0, (257LL << 16) - 1, 16);
        together = together && ax == bx && ay == by && dax == dbx && day == dby;
        still_[i - first] = still_[i - first] && bx == centre && by == row && dbx == 65536 && dby == 0;
        const bool needA = weights_[at] < 256 || weights_[at + n] < 256;
        const bool needB = weights_[at] > 0 || weights_[at + n] > 0;
        onlyA = onlyA && !needB;
        onlyB = onlyB && !needA;
        if (needA) {
            ahead(pictures.a, ax, ay);
            ahead(pictures.a, ax + dax * n, ay + day * n);
        }
        if (needB) {
            ahead(pictures.b, bx, by);
            ahead(pictures.b, bx + dbx * n, by + dby * n);
        }
    }
    std::uint8_t* out = pictures.out.At(start, y);
    // Samples go straight to the canvas where their count fills whole
    // fours, as Points writes them.
    auto sample = [&](const Pixels::Sampler& sampler, const int* xs, const int* ys, int n, std::uint8_t* into) {
        if (n % 4 == 0)
            return sampler.Points(xs, ys, n, reinterpret_cast<std::uint32_t*>(into), scattered);
        sampler.Points(xs, ys, n, samples_.data(), scattered);
        std::memcpy(into, samples_.data(), static_cast<std::size_t>(n) * 4);
    };
    // A span all of one picture reads only that one.
    if (!single && (onlyA || onlyB)) {
        sample(onlyA ? samplerA : samplerB, onlyA ? ax_.data() : bx_.data(), onlyA ? ay_.data() : by_.data(), count,
               out);
        return;
    }
    // Runs of cells that stay, copied or mixed from the pictures' own
    // pixels, and of cells that move, sampled.
    for (int i = first; i < end;) {
        const bool still = still_[i - first];
        int next = i + 1;
        while (next < end && still_[next - first] == still)
            ++next;
        const int at = (i - first) * kCell;
        const int n = std::min(width, next * kCell) - i * kCell;
        if (single && still)
            std::memcpy(out + at * 4, pictures.a.At(i * kCell, y), static_cast<std::size_t>(n) * 4);
        else if (single)
            sample(samplerA, &ax_[at], &ay_[at], n, out + at * 4);
        else if (still)
            Pixels::MixPixels(out + at * 4, pictures.a.At(i * kCell, y), pictures.b.At(i * kCell, y), &weights_[at], n);
        else
            samplerA.MixedPoints(samplerB, &ax_[at], &ay_[at], together ? &ax_[at] : &bx_[at],
                                 together ? &ay_[at] : &by_[at], &weights_[at], n, out + at * 4, scattered);
        i = next;
    }
}

void WarpRenderer::drawColumns(const TransitionPictures& pictures, int first, int end) {
    const int width = pictures.out.width;
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    // Rows further than the picture past it read as its edge: held there,
    // every sum fits 32 bits.
    const long long reach = samplerA.LastY() + 65536LL;
    for (std::vector<int>* list : {&columnA_, &columnB_, &columnWeights_})
        list->resize(static_cast<std::size_t>(width) + 8);
    // As drawCells steps along a row of cells, from the first grid row.
    for (int i = 0; i * kCell < width; ++i) {
        auto fixed = [](double v) { return Pixels::Round(v * 65536); };
        const Warp& left = grid_[i];
        const Warp& right = grid_[i + 1];
        const int at = i * kCell;
        const int count = std::min(width, at + kCell) - at;
        fillSteps(&columnA_[at], fixed(left.ay), (fixed(right.ay) - fixed(left.ay)) / kCell, count, -reach, reach, 0);
        fillSteps(&columnB_[at], fixed(left.by), (fixed(right.by) - fixed(left.by)) / kCell, count, -reach, reach, 0);
        fillSteps(&columnWeights_[at], fixed(left.weight * 256) + 0x8000,
                  (fixed(right.weight * 256) - fixed(left.weight * 256)) / kCell, count, 0, (257LL << 16) - 1, 16);
    }
    for (int y = first; y < end; ++y)
        samplerA.MixedColumns(samplerB, 0, y * 65536, columnA_.data(), columnB_.data(), columnWeights_.data(), width,
                              pictures.out.Row(y));
}

void WarpRenderer::drawRows(const TransitionPictures& pictures, int first, int end) {
    const int width = pictures.out.width;
    const int columns = (width - 1) / kCell + 2;
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    movedA_.resize(static_cast<std::size_t>(width) * 4);
    movedB_.resize(static_cast<std::size_t>(width) * 4);
    for (int y = first; y < end; ++y) {
        // The row's place between the grid rows, as drawCells has it.
        const int j = y / kCell;
        Warp w;
        lerpInto(w, grid_[static_cast<std::size_t>(j) * columns], grid_[static_cast<std::size_t>(j + 1) * columns],
                 static_cast<double>(y - j * kCell) / kCell);
        const long long ax = Pixels::Round(w.ax * 65536);
        const long long bx = Pixels::Round(w.bx * 65536);
        const int weight = static_cast<int>(
            std::clamp<long long>((Pixels::Round(w.weight * 256 * 65536) + 0x8000) >> 16, 0, 256));
        std::uint8_t* out = pictures.out.Row(y);
        // Where both samples lie between two pixels of their row, each row
        // is its pixels mixed with their right neighbours' by one weight.
        const long long moveA = ax >> 16;
        const long long moveB = bx >> 16;
        const long long low = std::max(-moveA, -moveB);
        const long long high = std::min(width - 1 - moveA, width - 1 - moveB);
        int from = static_cast<int>(std::clamp(low, 0LL, static_cast<long long>(width)));
        int to = static_cast<int>(std::clamp(high, 0LL, static_cast<long long>(width)));
        if (from >= to)
            from = to = width;
        else {
            const int count = to - from;
            Pixels::MixRow(movedA_.data(), pictures.a.At(from + static_cast<int>(moveA), y),
                           pictures.a.At(from + static_cast<int>(moveA) + 1, y),
                           static_cast<int>(((ax & 0xFFFF) + 128) >> 8), count);
            Pixels::MixRow(movedB_.data(), pictures.b.At(from + static_cast<int>(moveB), y),
                           pictures.b.At(from + static_cast<int>(moveB) + 1, y),
                           static_cast<int>(((bx & 0xFFFF) + 128) >> 8), count);
            Pixels::MixRow(out + from * 4, movedA_.data(), movedB_.data(), weight, count);
        }
        // Near the edges, sample by sample.
        auto sampled = [&](int x) {
            const long long at = static_cast<long long>(x) << 16;
            auto point = [&](long long move, const Pixels::Sampler& sampler) {
                return static_cast<int>(std::clamp(at + move, -65536LL, sampler.LastX() + 65536LL));
            };
            const std::uint32_t a = samplerA.Pixel(point(ax, samplerA), y << 16);
            const std::uint32_t b = samplerB.Pixel(point(bx, samplerB), y << 16);
            Pixels::Mix(out + x * 4, reinterpret_cast<const std::uint8_t*>(&a),
                        reinterpret_cast<const std::uint8_t*>(&b), weight);
        };
        for (int x = 0; x < from; ++x)
            sampled(x);
        for (int x = to; x < width; ++x)
            sampled(x);
    }
}

WarpRenderer::WarpRenderer(Field field) : field_(std::move(field)) {}

void WarpRenderer::DrawRows(const TransitionPictures& pictures, double progress, int first, int end) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const int columns = (width - 1) / kCell + 2;
    const int rows = (height - 1) / kCell + 2;
    grid_.resize(static_cast<std::size_t>(columns) * rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            field_(i * kCell, j * kCell, width, height, progress, grid_[static_cast<std::size_t>(j) * columns + i]);
    const bool ofColumns = std::all_of(grid_.begin(), grid_.end(), [&](const Warp& w) {
        const Warp& top = grid_[static_cast<std::size_t>(&w - grid_.data()) % columns];
        return w.ax == 0 && w.bx == 0 && w.ay == top.ay && w.by == top.by && w.weight == top.weight;
    });
    if (ofColumns)
        return drawColumns(pictures, first, end);
    const bool ofRows = std::all_of(grid_.begin(), grid_.end(), [&](const Warp& w) {
        const Warp& start = grid_[static_cast<std::size_t>(&w - grid_.data()) / columns * columns];
        return w.ay == 0 && w.by == 0 && w.ax == start.ax && w.bx == start.bx && w.weight == start.weight;
    });
    if (ofRows)
        return drawRows(pictures, first, end);
    row_.resize(columns);
    // Room for a row and up to seven more.
    for (std::vector<int>* list : {&ax_, &ay_, &bx_, &by_, &weights_})
        list->resize(static_cast<std::size_t>(width) + 8);
    samples_.resize(static_cast<std::size_t>(width) + 8);
    still_.resize(static_cast<std::size_t>(columns));
    corners_.resize(static_cast<std::size_t>(columns));
    // Where both pictures are sampled at the same points and mixed with one
    // weight everywhere, they are mixed first, row by row just before the
    // rows are read, and the mix is sampled once: the same up to a level's
    // rounding, at half the sampling.
    const int weight = static_cast<int>(
        std::clamp<long long>((Pixels::Round(grid_[0].weight * 256 * 65536) + 0x8000) >> 16, 0, 256));
    const bool premix = weight > 0 && weight < 256 && std::all_of(grid_.begin(), grid_.end(), [&](const Warp& w) {
                            return w.ax == w.bx && w.ay == w.by && w.weight == grid_[0].weight;
                        });
    TransitionPictures drawn = pictures;
    if (premix) {
        mixed_.resize(static_cast<std::size_t>(width) * height * 4);
        drawn.a = drawn.b = Picture{mixed_.data(), static_cast<std::ptrdiff_t>(width) * 4, width, height};
    }
    int mixedRows = 0;
    auto mixUpTo = [&](int rowsNeeded) {
        for (; mixedRows < std::min(height, rowsNeeded); ++mixedRows)
            Pixels::MixRow(&mixed_[static_cast<std::size_t>(mixedRows) * width * 4], pictures.a.Row(mixedRows),
                           pictures.b.Row(mixedRows), weight, width);
    };
    const Pixels::Sampler samplerA(drawn.a);
    const Pixels::Sampler samplerB(drawn.b);
    // How many source rows the samples of one grid row spread over, at most.
    double spread = 0;
    for (int j = 0; j < rows; ++j) {
        const auto first = grid_.begin() + static_cast<std::ptrdiff_t>(j) * columns;
        const auto [lowA, highA] =
            std::minmax_element(first, first + columns, [](const Warp& l, const Warp& r) { return l.ay < r.ay; });
        const auto [lowB, highB] =
            std::minmax_element(first, first + columns, [](const Warp& l, const Warp& r) { return l.by < r.by; });
        spread = std::max({spread, highA->ay - lowA->ay, highB->by - lowB->by});
    }
    // (A mix is read row by row, however far its samples spread.)
    const int stripCells = spread > kStripSpread && !premix ? kStripCells : columns;
    // Per grid row, how far below its rows its samples reach, at most.
    std::vector<double>& reach = reach_;
    reach.resize(rows);
    for (int j = 0; j < rows; ++j) {
        const auto first = grid_.begin() + static_cast<std::ptrdiff_t>(j) * columns;
        reach[j] = std::max_element(first, first + columns, [](const Warp& l, const Warp& r) { return l.ay < r.ay; })->ay;
    }
    for (int stripStart = 0; stripStart < columns - 1; stripStart += stripCells) {
        const int stripEnd = std::min(columns - 1, stripStart + stripCells);
        for (int y = first; y < end; ++y) {
            const int j = y / kCell;
            if (premix)
                mixUpTo(y + static_cast<int>(std::ceil(std::max(reach[j], reach[j + 1]))) + 2);
            const double fy = static_cast<double>(y - j * kCell) / kCell;
            for (int i = stripStart; i <= stripEnd; ++i)
                lerpInto(row_[i], grid_[static_cast<std::size_t>(j) * columns + i],
                         grid_[static_cast<std::size_t>(j + 1) * columns + i], fy);
            drawCells(drawn, samplerA, samplerB, y, stripStart, stripEnd, premix);
        }
    }
}

}  // namespace Korvel::FF
