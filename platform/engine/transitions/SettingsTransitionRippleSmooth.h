#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Soft rings spread from the centre while A fades into B.
class SettingsTransitionRippleSmooth : public SettingsOf<SettingsTransitionRippleSmooth> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionRippleSmooth";

    void SetFreq(int value) { freq = value; }
    void SetAmpl(int value) { ampl = value; }

    // Rings across the frame, in tenths.
    int freq = 30;
    // Ring strength, in pixels of a 1080-line frame.
    int ampl = 60;
};

}  // namespace Korvel::Proc
