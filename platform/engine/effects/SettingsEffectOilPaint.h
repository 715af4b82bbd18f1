#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// An oil painting: each pixel takes the most common colour within `radius` pixels (at
// 1080 rows; scaled with the frame).
class SettingsEffectOilPaint : public SettingsOf<SettingsEffectOilPaint> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectOilPaint";

    int radius = 3;
};

}  // namespace Korvel::Proc
