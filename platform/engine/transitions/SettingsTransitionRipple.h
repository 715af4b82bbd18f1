#pragma once

#include <engine/Settings.h>
#include <engine/transitions/RelativePoint.h>

namespace Korvel::Proc {

// Waves run over the picture while A fades into B.
class SettingsTransitionRipple : public SettingsOf<SettingsTransitionRipple> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionRipple";

    void SetAmplitude(unsigned int value) { amplitude = value; }
    void SetAmpMode(unsigned int value) { ampMode = value; }
    void SetPeriod(unsigned int value) { period = value; }
    void SetWaveCount(unsigned int value) { waveCount = value; }
    void SetPoint(RelativePoint::Centers value) { point = RelativePoint(value); }
    void SetMode(int value) { mode = value; }

    // Largest displacement, in pixels of a 1080-line frame.
    unsigned int amplitude = 32u;
    // How strongly the waves fade away from the centre, 0 to 255.
    unsigned int ampMode = 64u;
    // Wave length, in pixels of a 1080-line frame.
    unsigned int period = 24u;
    // Number of waves.
    unsigned int waveCount = 2u;
    // Where the waves start.
    RelativePoint point{RelativePoint::Centers::Center};
    // 0 ripple (radial waves), 1 warp (waves along the direction).
    int mode = 0;
};

}  // namespace Korvel::Proc
