#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Old colours: 0 sepia, 1 black and white, 2 faded colour film, 3 cyan tint.
class SettingsEffectRetroColors : public SettingsOf<SettingsEffectRetroColors> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectRetroColors";

    int type = 0;
};

}  // namespace Korvel::Proc
