#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A picture seen through glass tiles: `repeatsH` and `repeatsV` tiles per width and
// height (as fractions: 0.25 gives 4), turned by `angle` (turns) with lens `curve`.
class SettingsEffectGlassMosaic : public SettingsOf<SettingsEffectGlassMosaic> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectGlassMosaic";

    void SetParams(double angleValue, double curveValue, double repeatsHValue, double repeatsVValue) {
        angle = angleValue;
        curve = curveValue;
        repeatsH = repeatsHValue;
        repeatsV = repeatsVValue;
    }

    double angle = 0.5;
    double curve = 0.1;
    double repeatsH = 0.25;
    double repeatsV = 0.25;
};

}  // namespace Korvel::Proc
