#pragma once

#include <engine/transitions/RowRenderer.h>

#include <functional>
#include <vector>

namespace Korvel::FF {

// A smears along a direction while it fades into B. The canvas is cut
// into streaks across the direction, kStreak wide: streak n holds the
// pixels whose place across, x * -dy + y * dx, lies in
// [n * kStreak, (n + 1) * kStreak). Each streak is pulled its own length:
// A sampled its length times the eased progress back along the direction,
// B its length times the rest of it ahead. Samples are bilinear, the edge
// pixels repeated past the picture; within a streak a row moves whole, so
// it is read in order.
class SmearRenderer final : public RowRenderer {
public:
    static constexpr int kStreak = 24;

    // The length in pixels of the streak `n` on a canvas `height` high.
    using Length = std::function<double(int n, int height)>;

    // (dx, dy): the direction, each -1, 0 or 1, not both 0.
    SmearRenderer(int dx, int dy, Length length);

private:
    void DrawRows(const TransitionPictures& pictures, double progress, int first, int end) override;

    // Where a streak samples A and B, relative to the pixel, 16.16.
    struct Offsets {
        int ax;
        int ay;
        int bx;
        int by;
    };

    int dx_;
    int dy_;
    Length length_;
    // The offsets of the streaks that the canvas crosses, from
    // firstStreak_ on, for the progress being drawn.
    int firstStreak_ = 0;
    std::vector<Offsets> streaks_;
};

}  // namespace Korvel::FF
