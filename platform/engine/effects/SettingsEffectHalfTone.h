#pragma once

#include <engine/Color.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Printed dots of `dot` colour on `background`: dots on a grid `scale` of the frame
// wide... turned by `angle` degrees, drawn where the picture is darker than
// `threshold`, with `opacity` (0 to 1).
class SettingsEffectHalfTone : public SettingsOf<SettingsEffectHalfTone> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectHalfTone";

    void SetParam(double opacityValue, double thresholdValue, double scaleValue, int angleValue) {
        opacity = opacityValue;
        threshold = thresholdValue;
        scale = scaleValue;
        angle = angleValue;
    }

    Color background = Color::Black(1);
    Color dot = Color::Black(1);
    double opacity = 0.5;
    double threshold = 0.6;
    double scale = 0.001;
    int angle = 30;
};

}  // namespace Korvel::Proc
