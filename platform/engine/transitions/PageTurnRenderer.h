#pragma once

#include <engine/transitions/TransitionRenderer.h>

namespace Korvel::FF {

// A turns over like a page from one corner: it curls round a cylinder that
// rolls to the opposite corner and lies back flat over itself beyond it,
// its back up. The curl is lit from above; B lies under it, shadowed along
// the curl. Samples are bilinear and the page's edges smooth.
class PageTurnRenderer final : public TransitionRenderer {
public:
    // `corner`: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
    // `mirroredBack`: the back of the page shows A mirrored instead of blank
    // paper.
    PageTurnRenderer(int corner, bool mirroredBack) : corner_(corner), mirroredBack_(mirroredBack) {}

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    int corner_;
    bool mirroredBack_;
};

}  // namespace Korvel::FF
