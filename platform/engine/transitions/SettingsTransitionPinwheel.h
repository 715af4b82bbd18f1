#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B turns in with blades around the centre.
class SettingsTransitionPinwheel : public SettingsOf<SettingsTransitionPinwheel> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPinwheel";

    void SetNum(int value) { num = value; }
    void SetAmpl(int value) { ampl = value; }
    void SetFreq(int value) { freq = value; }
    void SetSmoothness(int value) { smoothness = value; }

    // Number of blades.
    int num = 5;
    // Waviness of the blade edges, in percent.
    int ampl = 50;
    // Waves along a blade edge, in tenths.
    int freq = 50;
    // Softness of the blade edges, in percent.
    int smoothness = 100;
};

}  // namespace Korvel::Proc
