#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B sweeps in around the centre.
class SettingsTransitionRadial : public SettingsOf<SettingsTransitionRadial> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionRadial";

    // 0 clockwise, 1 counterclockwise.
    int direction = 0;
};

}  // namespace Korvel::Proc
