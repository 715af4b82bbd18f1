#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A zooms and pans while it fades into B.
class SettingsTransitionKenBurns : public SettingsOf<SettingsTransitionKenBurns> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionKenBurns";

    void SetDirection(int value) { direction = value; }
    void SetFade(unsigned int value) { fade = value; }
    void SetZoom(unsigned int value) { zoom = value; }

    // Where the zoom heads: 0 to 8, a 3 x 3 grid read row by row, 4 the centre.
    int direction = 5;
    // Share of the transition, in percent, over which A fades into B.
    unsigned int fade = 50u;
    // Zoom at the end of A, in percent over the full size.
    unsigned int zoom = 50u;
};

}  // namespace Korvel::Proc
