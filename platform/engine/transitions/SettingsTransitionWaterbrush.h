#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B is painted over A with a wet brush.
class SettingsTransitionWaterbrush : public SettingsOf<SettingsTransitionWaterbrush> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionWaterbrush";

    void SetType(int value) { type = value; }
    void SetAngle(int value) { angle = value; }
    void SetSize(unsigned int value) { size = value; }
    void SetRough(unsigned int value) { rough = value; }

    // 0 smooth, 1 rough.
    int type = 0;
    // Stroke angle in degrees.
    int angle = 0;
    // Brush width, in percent of the frame.
    unsigned int size = 10u;
    // Roughness of the stroke edge, in percent.
    unsigned int rough = 70u;
};

}  // namespace Korvel::Proc
