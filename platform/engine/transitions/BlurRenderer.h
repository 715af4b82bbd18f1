#pragma once

#include <engine/transitions/Pictures.h>
#include <engine/transitions/SmallPicture.h>
#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <vector>

namespace Korvel::FF {

// A crossfade through blur: A blends into a strongly blurred copy of itself
// while it fades into B, and B comes out of its own blurred copy, as the
// settings ask. Blurring is linear, so the blurred shares of A and B are
// made as one picture: the two pictures mixed while they are shrunk to a
// quarter of the size, box-blurred there and enlarged again smoothly, row
// by row, into the sharp mix.
class BlurRenderer final : public TransitionRenderer {
public:
    BlurRenderer(bool blurA, bool blurB) : blurA_(blurA), blurB_(blurB) {}

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    // The blurred picture: A and B mixed with `weightB` of B (0 to 256),
    // shrunk and blurred.
    void shrinkAndBlur(const TransitionPictures& pictures, int weightB);

    bool blurA_;
    bool blurB_;
    SmallPicture small_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace Korvel::FF
