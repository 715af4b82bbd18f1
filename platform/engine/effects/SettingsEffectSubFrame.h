#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Shows a part of the picture in a part of the frame: `source` of the
// picture is drawn into `target` of the frame. Rectangles are fractions of
// the frame.
class SettingsEffectSubFrame : public SettingsOf<SettingsEffectSubFrame> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectSubFrame";

    struct Rect {
        double left = 0, top = 0, right = 1, bottom = 1;
    };

    Rect source;
    Rect target;
};

}  // namespace Korvel::Proc
