#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// The halves of A slide apart, uncovering B.
class SettingsTransitionSlidingDoor : public SettingsOf<SettingsTransitionSlidingDoor> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSlidingDoor";

    // 0 vertical halves slide left and right, 1 horizontal halves slide up and down.
    int direction = 0;
};

}  // namespace Korvel::Proc
