#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B opens from the middle of A.
class SettingsTransitionBarnDoor : public SettingsOf<SettingsTransitionBarnDoor> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionBarnDoor";

    // 0 horizontal, 1 horizontal closing, 2 vertical closing, 3 vertical, 4 corners closing, 5 corners.
    int direction = 0;
};

}  // namespace Korvel::Proc
