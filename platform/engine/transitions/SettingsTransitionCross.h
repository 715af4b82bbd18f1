#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B opens in a cross from the centre.
class SettingsTransitionCross : public SettingsOf<SettingsTransitionCross> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionCross";

    // The diagonal cross instead of the upright one.
    bool cross2 = false;
};

}  // namespace Korvel::Proc
