#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A is smeared along a direction while it fades into B.
class SettingsTransitionSmear : public SettingsOf<SettingsTransitionSmear> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSmear";

    void SetDirection(int value) { direction = value; }

    // 0 down, 1 left, 2 left and down, 3 right, 4 left and up, 5 up, 6 right and down, 7 right and up.
    int direction = 0;
};

}  // namespace Korvel::Proc
