#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A hand-held camera: the picture wanders by up to `shiftX` and `shiftY` (fractions of
// the frame) and turns by up to `rotate` (radians) at `frequency` (cycles per second);
// `persistence` (0 to 1) weights the finer wobbles.
class SettingsEffectCameraShake : public SettingsOf<SettingsEffectCameraShake> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectCameraShake";

    void SetSettings(double shiftXValue, double shiftYValue, double rotateValue, double frequencyValue,
                     double persistenceValue) {
        shiftX = shiftXValue;
        shiftY = shiftYValue;
        rotate = rotateValue;
        frequency = frequencyValue;
        persistence = persistenceValue;
    }

    double shiftX = 0.35;
    double shiftY = 0.35;
    double rotate = 0.2;
    double frequency = 0.2;
    double persistence = 0.8;
};

}  // namespace Korvel::Proc
