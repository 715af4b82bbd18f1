#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Burns the colours: darker, richer shadows, by `strength` (0 none to 1 full).
class SettingsEffectColorMixBurn : public SettingsOf<SettingsEffectColorMixBurn> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectColorMixBurn";

    void SetStrength(double value) { strength = value; }

    double strength = 1.0;
};

}  // namespace Korvel::Proc
