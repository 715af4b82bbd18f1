#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::FF {

// The transitions that scale, turn and move one picture over the other: the
// front picture, turned by `angle` and scaled by `scale` about the middle,
// then moved by (dx, dy) pixels, is blended with `opacity` over the back
// picture, which stays as it is.
class AffineRenderer final : public TransitionRenderer {
public:
    struct Placement {
        bool frontIsB = false;
        double scale = 1;
        double angle = 0;  // radians, clockwise on screen
        double dx = 0;
        double dy = 0;
        double opacity = 1;
    };
    using Place = std::function<void(int width, int height, double progress, Placement& placement)>;

    explicit AffineRenderer(Place place);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    Place place_;
    std::vector<std::uint32_t> samples_;  // a row's run of samples
};

}  // namespace Korvel::FF
