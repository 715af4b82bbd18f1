#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A toy-world focus: sharp between two lines a*x + b*y + c = 0 (x and y fractions of the
// frame), blurred beyond them up to `blur`; `saturation` scales the colours.
class SettingsEffectTiltShiftRMK : public SettingsOf<SettingsEffectTiltShiftRMK> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectTiltShiftRMK";

    void SetParams(double saturationValue, double blurValue) {
        saturation = saturationValue;
        blur = blurValue;
    }
    void SetUpperLine(double a, double b, double c) {
        upperA = a;
        upperB = b;
        upperC = c;
    }
    void SetLowerLine(double a, double b, double c) {
        lowerA = a;
        lowerB = b;
        lowerC = c;
    }

    double saturation = 1.0;
    double upperA = 2.0;
    double upperB = -0.3333;
    double lowerA = 2.0;
    double lowerB = 1.0;
    double lowerC = -0.6666;
    double blur = 0.05;
    double upperC = 0.01;
};

}  // namespace Korvel::Proc
