#pragma once

#include <engine/Settings.h>
#include <engine/transitions/RelativePoint.h>

namespace Korvel::Proc {

// B appears inside a growing circle, or A shrinks to a circle.
class SettingsTransitionCircle : public SettingsOf<SettingsTransitionCircle> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionCircle";

    // 0 in (A shrinks), 1 out (B grows).
    int direction = 0;
    // Centre of the circle.
    RelativePoint center{RelativePoint::Centers::Center};
};

}  // namespace Korvel::Proc
