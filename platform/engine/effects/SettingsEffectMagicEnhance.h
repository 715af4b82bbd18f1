#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Colour correction, automatic or by hand.
class SettingsEffectMagicEnhance : public SettingsOf<SettingsEffectMagicEnhance> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectMagicEnhance";

    void SetGamma(double value) { gamma = value; }
    void SetBrightness(int value) { brightness = value; }
    void SetContrast(int value) { contrast = value; }
    void SetSaturation(double value) { saturation = value; }
    void SetTemperature(int value) { temperature = value; }
    void SetTint(int value) { tint = value; }

    // 0 off, 1 gentle, 2 strong.
    int autoContrast = 0;
    int highlights = 0;
    int shadows = 0;
    // 0 or 1.
    int autoWhiteBalance = 0;
    // 0 off, 1 gentle, 2 strong.
    int autoSaturation = 0;
    // Degrees, 0 to 359.
    int hue = 0;

    double gamma = 1.0;
    int brightness = 0;
    int contrast = 0;
    double saturation = 1.0;
    int temperature = 0;
    int tint = 0;
};

}  // namespace Korvel::Proc
