#pragma once

#include <engine/transitions/TransitionRenderer.h>

namespace Korvel::FF {

// A breaks into tiles that grow to a twelfth of the frame height; at the
// middle the tiles turn to B's, then shrink back to single pixels. Each tile
// takes the colour of the pixel at its middle.
class MosaicRenderer final : public TransitionRenderer {
public:
    void Render(const TransitionPictures& pictures, double progress) override;
};

}  // namespace Korvel::FF
