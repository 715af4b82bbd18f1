#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A sideways motion blur over `scale` times the frame's width.
class SettingsEffectMotionBlur : public SettingsOf<SettingsEffectMotionBlur> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectMotionBlur";

    void SetScale(double value) { scale = value; }

    double scale = 0.02;
};

}  // namespace Korvel::Proc
