#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A worn video tape: tracking bands roll at `speed` (screens per second), rows shift by up
// to `shift` (fraction of the width), colours bleed by `smoothness` and edges stand
// out by `relief`.
class SettingsEffectVHS : public SettingsOf<SettingsEffectVHS> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectVHS";

    void SetParams(double speedValue, double shiftValue, double smoothnessValue, double reliefValue) {
        speed = speedValue;
        shift = shiftValue;
        smoothness = smoothnessValue;
        relief = reliefValue;
    }

    double speed = 0.2;
    double shift = 0.05;
    double smoothness = 1.0;
    double relief = 0.5;
};

}  // namespace Korvel::Proc
