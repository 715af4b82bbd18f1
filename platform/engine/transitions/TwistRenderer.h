#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <vector>

namespace Korvel::FF {

// The picture as a ribbon that turns over strip by strip along a
// direction: each strip across the direction turns about the middle line,
// narrowing, and shows B once it has turned past the half; the strips at
// the start turn first. Samples are bilinear and the strips' ends smooth.
class TwistRenderer final : public TransitionRenderer {
public:
    // Direction of travel, (dx, dy), not both zero.
    TwistRenderer(double dx, double dy);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    double dx_;
    double dy_;
    std::vector<double> narrowing_;
    std::vector<double> inverse_;
    std::vector<unsigned char> fromB_;
    std::vector<int> shade_;
    // The same in float, for four pixels at a time.
    std::vector<float> narrowingF_;
    std::vector<float> inverseF_;
};

}  // namespace Korvel::FF
