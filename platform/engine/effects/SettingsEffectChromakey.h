#pragma once

#include <engine/Settings.h>

#include <cstdint>

namespace Korvel::Proc {

// Makes the key colour transparent: pixels within `hueTolerance` degrees of
// the key's hue, and with more than `noiseLevel` (0 to 1) saturation, lose
// their opacity; `harshness` (0 to 1) sharpens the edge of the key,
// `transparency` (0 to 1) widens the soft band round it.
class SettingsEffectChromakey : public SettingsOf<SettingsEffectChromakey> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectChromakey";

    void SetParams(int hueToleranceValue, double noiseLevelValue, double harshnessValue, double transparencyValue) {
        hueTolerance = hueToleranceValue;
        noiseLevel = noiseLevelValue;
        harshness = harshnessValue;
        transparency = transparencyValue;
    }

    int hueTolerance = 80;
    double noiseLevel = 0;
    double harshness = 0.5;
    double transparency = 0.5;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

}  // namespace Korvel::Proc
