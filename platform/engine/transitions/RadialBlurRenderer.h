#pragma once

#include <engine/transitions/SmallPicture.h>
#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Korvel::FF {

// A transition drawn by another renderer, then blurred along the lines
// through the middle of the frame, as a fast zoom blurs: each point is
// smeared over `streak` of its distance from the middle, half inwards and
// half outwards. The blur is drawn at a quarter of the width and the height,
// from the transition drawn there between the pictures shrunk (two passes
// of a few samples each, the second spanning eight times the first), and
// mixed into the sharp picture where the streak is longer than a pixel: the
// sharp transition is drawn at full size only in the rows where it shows.
// So the other renderer must draw the same transition at any size.
class RadialBlurRenderer final : public TransitionRenderer {
public:
    // `streak`: share of the distance from the middle, 0 to 1, for the
    // progress; 0 at progress 0 and 1.
    RadialBlurRenderer(std::unique_ptr<TransitionRenderer> sharp, std::function<double(double progress)> streak);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    // One pass over the small picture, from `from` into `to`.
    void smear(const Canvas& from, const Canvas& to, double length);

    std::unique_ptr<TransitionRenderer> sharp_;
    std::function<double(double)> streak_;
    SmallPicture small_;  // A shrunk, then the blur
    SmallPicture smallB_;
    std::vector<std::uint8_t> drawn_;  // the transition drawn small
    std::vector<std::uint8_t> scratch_;
    std::vector<std::int16_t> sums_;  // the channel sums of a row
    std::vector<std::uint32_t> tap_;  // a row's samples of one tap
    std::vector<int> weights_;
};

}  // namespace Korvel::FF
