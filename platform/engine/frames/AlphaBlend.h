#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvel::FF {

// Rows of 32-bit BGRA pixels (bytes B, G, R, A; straight alpha): the first
// row, the bytes from one row to the next (may be negative) and the size.
template <typename Byte>
struct BgraRows {
    Byte* data = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};
using ConstBgraRows = BgraRows<const std::uint8_t>;
using MutableBgraRows = BgraRows<std::uint8_t>;

// Draws `source` over `target` with its top-left pixel at (x, y) of the
// target, clipped to the target, source-over with straight alpha: each
// source pixel's alpha is first scaled by `alpha` (0 to 255, clamped). The
// target keeps straight alpha. A source pixel whose scaled alpha is 0 leaves
// its target pixel as it was. The two must not share memory.
//
// With s = source alpha × alpha / 255 and d = target alpha (both rounded
// to integers 0..255), the result is
//   A = round((255·s + d·(255 − s)) / 255)
//   C = round((255·s·Cs + d·(255 − s)·Cd) / (255·s + d·(255 − s)))
// exactly, for each colour C.
void BlendOver(const ConstBgraRows& source, const MutableBgraRows& target, int x, int y, int alpha);

// The columns [first, last) of a row from its first pixel with alpha to its
// last; first == last for a clear row.
struct ColumnSpan {
    int first = 0;
    int last = 0;
};

// The span of each row of `picture`.
std::vector<ColumnSpan> DrawnSpans(const ConstBgraRows& picture);

// BlendOver of a source whose DrawnSpans are `spans`: the same result,
// reading nothing of the source's clear rows and row ends.
void BlendOver(const ConstBgraRows& source, const std::vector<ColumnSpan>& spans, const MutableBgraRows& target,
               int x, int y, int alpha);

// Whether every pixel of `picture` has alpha 255.
bool IsOpaque(const ConstBgraRows& picture);

// `source` as it shows over opaque black, into `target` of the same size:
// C = round(Cs·As / 255), A = 255. The two may be the same rows.
void OverBlack(const ConstBgraRows& source, const MutableBgraRows& target);

}  // namespace Korvel::FF
