#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A pulsing zoom whose trail stays on screen: the zoom swings by `scale` (fraction of the
// frame) at `speed` cycles per frame-second.
class SettingsEffectVertigo : public SettingsOf<SettingsEffectVertigo> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectVertigo";

    void SetParams(double scaleValue, double speedValue) {
        scale = scaleValue;
        speed = speedValue;
    }

    double scale = 0.07;
    double speed = 0.05;
};

}  // namespace Korvel::Proc
