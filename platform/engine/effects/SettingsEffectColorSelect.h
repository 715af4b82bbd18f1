#pragma once

#include <engine/Settings.h>

#include <cstdint>

namespace Korvel::Proc {

// Keeps the colours near a key colour and turns the rest grey: `hueTolerance` degrees
// round the key's hue, `noiseLevel` (0 to 1) of saturation below which pixels count as
// grey, `harshness` (0 to 1) of the edge, `transparency` (0 to 1) of the colour kept.
class SettingsEffectColorSelect : public SettingsOf<SettingsEffectColorSelect> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectColorSelect";

    void SetParams(int hueToleranceValue, double noiseLevelValue, double harshnessValue, double transparencyValue) {
        hueTolerance = hueToleranceValue;
        noiseLevel = noiseLevelValue;
        harshness = harshnessValue;
        transparency = transparencyValue;
    }

    int hueTolerance = 80;
    double noiseLevel = 0;
    double harshness = 0;
    double transparency = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

}  // namespace Korvel::Proc
