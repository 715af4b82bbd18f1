#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <vector>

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
    // Per pixel of a row's stretch on the cylinder: B's shade, and of the
    // page's inside and top, the points (16.16), their weights over what
    // lies below, their lights and their samples.
    std::vector<int> shades_;
    std::vector<int> innerX_;
    std::vector<int> innerY_;
    std::vector<int> innerWeights_;
    std::vector<int> innerLights_;
    std::vector<int> outerX_;
    std::vector<int> outerY_;
    std::vector<int> outerWeights_;
    std::vector<int> outerLights_;
    std::vector<std::uint32_t> inner_;
    std::vector<std::uint32_t> outer_;
};

}  // namespace Korvel::FF
