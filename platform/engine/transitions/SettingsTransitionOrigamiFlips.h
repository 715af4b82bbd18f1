#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Vertical flaps turn over, A on their fronts and B on their backs.
class SettingsTransitionOrigamiFlips : public SettingsOf<SettingsTransitionOrigamiFlips> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionOrigamiFlips";

    void SetNum(unsigned int value) { num = value; }

    // Number of flaps.
    unsigned int num = 2u;
};

}  // namespace Korvel::Proc
