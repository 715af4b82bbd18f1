#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Turns frames by a multiple of 90 degrees clockwise; a quarter or three
// quarters swap width and height.
class SettingsEffectTranspose : public SettingsOf<SettingsEffectTranspose> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectTranspose";

    // A quarter turn more clockwise, or less.
    void AddAngle90() { angle = (angle + 90) % 360; }
    void SubAngle90() { angle = (angle + 270) % 360; }

    // Degrees clockwise: 0, 90, 180 or 270.
    int angle = 0;
};

}  // namespace Korvel::Proc
