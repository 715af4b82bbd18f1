#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Pop art: the picture in `tiles` by `tiles` copies, each posterized to `levels` levels
// and tinted with its own hue; `saturation` and `contrast` of the tint, `hueStep`
// between tiles (turns) and `hueStart`.
class SettingsEffectPopArt : public SettingsOf<SettingsEffectPopArt> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectPopArt";

    void SetParams(int tilesValue, int levelsValue, double saturationValue, double contrastValue,
                   double hueStepValue, double hueStartValue) {
        tiles = tilesValue;
        levels = levelsValue;
        saturation = saturationValue;
        contrast = contrastValue;
        hueStep = hueStepValue;
        hueStart = hueStartValue;
    }

    double saturation = 0.7;
    double hueStep = 0.1;
    double contrast = 0.3;
    double hueStart = 0.5;
    int tiles = 4;
    int levels = 2;
    int border = 2;
    bool greyFirst = false;
    int seed = 0;
};

}  // namespace Korvel::Proc
