#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Twists the picture round its centre: the turn at the edge (`startRotate` plus
// `speedRotate` per second, in turns) and the twist towards the centre (`startTwirl`
// plus `speedTwirl` per second).
class SettingsEffectTwirl : public SettingsOf<SettingsEffectTwirl> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectTwirl";

    void SetParams(double startRotateValue, double speedRotateValue, double startTwirlValue, double speedTwirlValue) {
        startRotate = startRotateValue;
        speedRotate = speedRotateValue;
        startTwirl = startTwirlValue;
        speedTwirl = speedTwirlValue;
    }

    double startRotate = 0;
    double speedRotate = 0.1;
    double startTwirl = 0;
    double speedTwirl = 0.2;
};

}  // namespace Korvel::Proc
