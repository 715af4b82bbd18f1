#pragma once

#include <engine/FrameInfo.h>

namespace Korvel::Proc {
class SettingsResizer;
}

namespace Korvel::FF {

// A rectangle of pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How a frame is resized: the output frame, the part of the source shown
// and where in the output it goes (the rest of the output is bars).
struct ResizeLayout {
    Conf::FrameInfo output;
    PixelRect source;
    PixelRect target;

    bool HasBars() const {
        return target.x > 0 || target.y > 0 || target.width < static_cast<int>(output.width) ||
               target.height < static_cast<int>(output.height);
    }
};

// The layout for a frame of `input` under `settings`.
ResizeLayout LayoutOf(const Proc::SettingsResizer& settings, const Conf::FrameInfo& input);

}  // namespace Korvel::FF
