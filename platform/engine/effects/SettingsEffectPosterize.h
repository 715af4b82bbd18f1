#pragma once

#include <engine/Color.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Reduces each colour channel to `colorsNumber` levels; `grey` makes the result grey;
// `seed` below 0 leaves the levels evenly spread.
class SettingsEffectPosterize : public SettingsOf<SettingsEffectPosterize> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectPosterize";

    void SetColorsNumber(int value) { colorsNumber = value; }

    int colorsNumber = 15;
    bool grey = false;
    int seed = -1;
};

}  // namespace Korvel::Proc
