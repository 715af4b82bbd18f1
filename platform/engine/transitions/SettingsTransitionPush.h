#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B pushes A out of the frame.
class SettingsTransitionPush : public SettingsOf<SettingsTransitionPush> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPush";

    void SetDir(int value) { dir = value; }

    // Where the pictures move: 0 left, 1 right, 2 down, 3 up.
    int dir = 0;
};

}  // namespace Korvel::Proc
