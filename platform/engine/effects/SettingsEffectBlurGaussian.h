#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A Gaussian blur whose radius is `scale` times the frame's height.
class SettingsEffectBlurGaussian : public SettingsOf<SettingsEffectBlurGaussian> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectBlurGaussian";

    void SetScale(double value) { scale = value; }

    double scale = 0.02;
};

}  // namespace Korvel::Proc
