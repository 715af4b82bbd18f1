#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A swirls around a point into B.
class SettingsTransitionSpiral : public SettingsOf<SettingsTransitionSpiral> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSpiral";

    void SetType(int value) { type = value; }

    // 0 right and down, 1 left and up, 2 from the centre.
    int type = 0;
};

}  // namespace Korvel::Proc
