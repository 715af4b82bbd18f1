#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A wide lens: radial distortion `deviation` (below 0 barrel, above 0 pincushion).
class SettingsEffectFishEye : public SettingsOf<SettingsEffectFishEye> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFishEye";

    void SetDeviation(double value) { deviation = value; }

    double deviation = -0.04;
};

}  // namespace Korvel::Proc
