#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// The picture twists around an axis while A turns into B.
class SettingsTransitionTwist : public SettingsOf<SettingsTransitionTwist> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionTwist";

    void SetType(int value) { type = value; }

    // 0 down, 1 left, 2 left and down, 3 left and up, 4 right, 5 right and down, 6 right and up, 7 up.
    int type = 0;
};

}  // namespace Korvel::Proc
