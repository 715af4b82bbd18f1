#pragma once

#include <engine/Color.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Printed dots of `dot` colour on `background`, mixed over the picture by
// `opacity` (0 to 1): one dot per cell of a grid turned by `angle` degrees, cells
// `scale` times 8 frame heights wide, each dot as large as its cell is dark; cells
// lighter than `threshold` (0 to 1) have none. Dots of the background's colour
// show the picture's own colours.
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
