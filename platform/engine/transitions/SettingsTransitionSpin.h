#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A spins away into B, or B spins in.
class SettingsTransitionSpin : public SettingsOf<SettingsTransitionSpin> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSpin";

    // 0 in (B spins in), 1 out (A spins away).
    int mode = 0;
};

}  // namespace Korvel::Proc
