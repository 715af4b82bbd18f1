#pragma once

#include <engine/Color.h>

#include <cstdint>

// The conversions that several builders of engine settings share.
namespace Effect::Convert {

// An effect's colour (alpha in bits 24 to 31, then red, green, blue) as the
// engine's colour; the alpha is not carried.
Korvel::Proc::Color SplitColour(std::uint32_t argb);

// `value` when it lies in [low, high], else `initial`.
int Carried(int value, int low, int high, int initial);

// The key colour of the chroma-key and colour-select settings S: tolerance
// and the three strengths through SetParams, then the colour's red, green
// and blue bytes.
template <class S>
void SetKeyColour(S& settings, int hueTolerance, int noiseLevel, int harshness, int transparency,
                  std::uint32_t colour) {
    settings.SetParams(hueTolerance, noiseLevel / 256.0, harshness / 100.0, transparency / 100.0);
    const Korvel::Proc::Color split = SplitColour(colour);
    settings.red = split.red;
    settings.green = split.green;
    settings.blue = split.blue;
}

}  // namespace Effect::Convert
