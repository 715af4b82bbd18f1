#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B wipes over A behind a soft edge.
class SettingsTransitionWipe : public SettingsOf<SettingsTransitionWipe> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionWipe";

    void SetSmoothWidth(int value) { smoothWidth = value; }

    // Where the edge moves: 0 up, 1 down, 2 left, 3 right, 4 left and up, 5 left and down, 6 right and up, 7 right and down, 8 from the upper left corner in a circle, 9 from the centre.
    int direction = 3;
    // Width of the soft edge, in percent of the frame.
    int smoothWidth = 0;
};

}  // namespace Korvel::Proc
