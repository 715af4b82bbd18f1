#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B slides in over A.
class SettingsTransitionSlide : public SettingsOf<SettingsTransitionSlide> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSlide";

    // Where B moves: 0 right, 1 left, 2 up, 3 down, 4 right and down, 5 left and down, 6 right and up, 7 left and up.
    int direction = 0;
};

}  // namespace Korvel::Proc
