#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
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
    // Per pixel of a row: its point of the picture (16.16) and shade where
    // its group of four lies wholly inside one picture, and what each group
    // is; the samples of a run of groups.
    std::vector<int> xs_;
    std::vector<int> ys_;
    std::vector<int> shades_;
    std::vector<unsigned char> groups_;
    std::vector<std::uint32_t> samples_;
};

}  // namespace Korvel::FF
