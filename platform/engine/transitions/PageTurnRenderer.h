#pragma once

#include <engine/transitions/TransitionRenderer.h>

namespace Korvel::FF {

// A turns over like a page from one corner, folded flat along a line that
// moves to the opposite corner; B lies under it, shadowed along the fold.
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
