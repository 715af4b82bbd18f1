#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A lens bulge travels over the picture while A fades into B.
class SettingsTransitionLens : public SettingsOf<SettingsTransitionLens> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionLens";

    void SetType(int value) { type = value; }

    // 0 to the lower right, 1 to the upper right, 2 from the centre.
    int type = 0;
};

}  // namespace Korvel::Proc
