#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Scatters pixels by up to `level` times the frame's height, each with probability
// `prob`.
class SettingsEffectDiffuse : public SettingsOf<SettingsEffectDiffuse> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectDiffuse";

    void SetParams(double levelValue, double probValue) {
        level = levelValue;
        prob = probValue;
    }

    double level = 0.05;
    double prob = 0.33;
};

}  // namespace Korvel::Proc
