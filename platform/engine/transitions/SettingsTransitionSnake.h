#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B appears along a band that winds over the frame row by row.
class SettingsTransitionSnake : public SettingsOf<SettingsTransitionSnake> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionSnake";

    void SetThickness(unsigned int value) { thickness = value; }
    void SetSmoothness(unsigned int value) { smoothness = value; }

    // Rows of the band across the frame height.
    unsigned int thickness = 4u;
    // Softness of the band's head.
    unsigned int smoothness = 2u;
};

}  // namespace Korvel::Proc
