#pragma once

#include <engine/Color.h>
#include <engine/Settings.h>

#include <cstdint>

namespace Korvel::Proc {

// Shades the picture towards its edges with `color` (its alpha the strength): `shape`
// 0 to 5 (ellipse, circle, wide ellipse, rounded rectangle, tall ellipse, soft
// box), `fit` 1 keeps a circle round on frames of any shape, `invert` 1 shades the
// inside of the shape instead of the outside; centre at (centerX, centerY), radius
// and softness as fractions of the frame.
class SettingsEffectVignetteFilter : public SettingsOf<SettingsEffectVignetteFilter> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectVignetteFilter";

    void SetParams(double centerXValue, double centerYValue, double radiusValue, double softnessValue) {
        centerX = centerXValue;
        centerY = centerYValue;
        radius = radiusValue;
        softness = softnessValue;
    }

    std::int32_t shape = 0;
    std::int32_t fit = 0;
    std::int32_t invert = 0;
    Color color{0, 0, 0, 255};
    double centerX = 0.5;
    double centerY = 0.5;
    double radius = 0.4;
    double softness = 0.5;
};

}  // namespace Korvel::Proc
