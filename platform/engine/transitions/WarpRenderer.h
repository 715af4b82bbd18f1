#pragma once

#include <engine/transitions/RowRenderer.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::FF {

namespace Pixels {
class Sampler;
}

// The transitions that bend both pictures smoothly while they blend: a
// field gives, for a point of the canvas, where A and B are sampled
// (offsets in pixels) and how much of B shows. The field is evaluated on a
// grid of 16-pixel cells and interpolated in between; samples are
// bilinear, the edge pixels repeated past the picture. Where both pictures
// are sampled at the same points with one weight, their mix is sampled
// instead, which differs by about a level of rounding. A field that moves
// the pictures only up and down, alike in every row, is drawn with each
// column's rows and weights worked out once; one that moves them only
// sideways, alike all along each row, as rows moved whole.
class WarpRenderer final : public RowRenderer {
public:
    struct Warp {
        double ax = 0;
        double ay = 0;
        double bx = 0;
        double by = 0;
        // Share of B, 0 to 1.
        double weight = 0;
    };
    // Fills `warp` for the point (x, y) of a canvas of width and height at
    // the progress. At progress 0 it must give no offset of A and weight 0,
    // at 1 no offset of B and weight 1.
    using Field = std::function<void(double x, double y, int width, int height, double progress, Warp& warp)>;

    explicit WarpRenderer(Field field);

private:
    void DrawRows(const TransitionPictures& pictures, double progress, int first, int end) override;

    // Draws the cells [first, end) of the canvas row y from the field
    // interpolated down to the row in `row_`; `single`: from A alone.
    void drawCells(const TransitionPictures& pictures, const Pixels::Sampler& samplerA,
                   const Pixels::Sampler& samplerB, int y, int first, int end, bool single);

    // Draws the rows [first, end) of a field that moves both pictures only
    // up and down, the same in every row: each column then samples its
    // rows at the same distance all the way down.
    void drawColumns(const TransitionPictures& pictures, int first, int end);
    // Draws the rows [first, end) of a field that moves both pictures only
    // sideways, the same all along each row: each row is then its picture
    // row moved by a part of a pixel.
    void drawRows(const TransitionPictures& pictures, int first, int end);

    Field field_;
    std::vector<Warp> grid_;
    std::vector<Warp> row_;
    // Per pixel of the cells being drawn: the points of A and B (16.16)
    // and the weight of B; and the samples of one picture.
    std::vector<int> ax_;
    std::vector<int> ay_;
    std::vector<int> bx_;
    std::vector<int> by_;
    std::vector<int> weights_;
    std::vector<std::uint32_t> samples_;
    // Per cell corner of the row being drawn: the points and the weight,
    // 16.16.
    struct Corner {
        long long ax;
        long long ay;
        long long bx;
        long long by;
        long long weight;
    };
    std::vector<Corner> corners_;
    std::vector<unsigned char> still_;  // per cell: its points are its pixels
    std::vector<std::uint8_t> mixed_;    // A and B mixed, where sampled as one
    std::vector<double> reach_;          // per grid row: its samples' reach below
    // Per column of a field of columns: the rows of A and B (16.16, from
    // the canvas row) and the weight of B.
    std::vector<int> columnA_;
    std::vector<int> columnB_;
    std::vector<int> columnWeights_;
    // A row of A and one of B, moved, for a field of rows.
    std::vector<std::uint8_t> movedA_;
    std::vector<std::uint8_t> movedB_;
};

}  // namespace Korvel::FF
