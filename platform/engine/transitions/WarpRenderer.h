#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <functional>
#include <vector>

namespace Korvel::FF {

// The transitions that bend both pictures smoothly while they blend: a
// field gives, for a point of the canvas, where A and B are sampled
// (offsets in pixels) and how much of B shows. The field is evaluated on a
// grid of 16-pixel cells and interpolated in between; samples are
// bilinear, the edge pixels repeated past the picture.
class WarpRenderer final : public TransitionRenderer {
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

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    Field field_;
    std::vector<Warp> grid_;
    std::vector<Warp> row_;
};

}  // namespace Korvel::FF
