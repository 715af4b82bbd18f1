#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Erosion (darker areas grow) or dilation (lighter areas grow) over `radius` times the
// frame's height.
class SettingsEffectErosion : public SettingsOf<SettingsEffectErosion> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectErosion";

    enum Types { EROSION = 0, DILATION = 1 };

    void SetParams(double radiusValue, Types typeValue) {
        radius = radiusValue;
        type = typeValue;
    }

    double radius = 0.01;
    Types type = EROSION;
};

}  // namespace Korvel::Proc
