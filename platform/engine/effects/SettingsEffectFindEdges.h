#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Draws the edges of the picture: `type` light edges on black or dark edges on white,
// mixed with the picture by `blend` (0 picture, 1 edges); `sensibility` 0 to 1 lowers
// the threshold.
class SettingsEffectFindEdges : public SettingsOf<SettingsEffectFindEdges> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFindEdges";

    enum Type : int { LIGHT_ON_DARK = 0, DARK_ON_LIGHT = 1 };

    void SetParams(Type typeValue, double blendValue, double sensibilityValue) {
        type = typeValue;
        blend = blendValue;
        sensibility = sensibilityValue;
    }

    Type type = LIGHT_ON_DARK;
    double blend = 1.0;
    double sensibility = 1.0;
};

}  // namespace Korvel::Proc
