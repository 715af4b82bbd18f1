#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::FF {

// The transitions in which each pixel turns from A to B at a time of its
// own: a map gives every pixel its threshold in [0, 1], the pixel turns
// when the progress passes it, over `softness` of the progress. The map is
// made once per picture size.
class ThresholdRenderer final : public TransitionRenderer {
public:
    // Fills `thresholds` (width * height, row by row) with values in [0, 1].
    using MakeMap = std::function<void(std::vector<float>& thresholds, int width, int height)>;

    ThresholdRenderer(MakeMap makeMap, double softness);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    void prepare(int width, int height);

    MakeMap makeMap_;
    double softness_;
    std::vector<std::uint16_t> map_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Korvel::FF
