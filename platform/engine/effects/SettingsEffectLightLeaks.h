#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Light leaking into the camera, `preset` 0 to 15.
class SettingsEffectLightLeaks : public SettingsOf<SettingsEffectLightLeaks> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectLightLeaks";

    int preset = 0;
};

}  // namespace Korvel::Proc
