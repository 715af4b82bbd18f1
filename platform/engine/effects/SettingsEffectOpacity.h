#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Scales the picture's opacity, 0 to 1.
class SettingsEffectOpacity : public SettingsOf<SettingsEffectOpacity> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectOpacity";

    double opacity = 1.0;
};

}  // namespace Korvel::Proc
