#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Sharpens frames by an unsharp mask; `level` 0 (none) to 1 (strong).
class SettingsEffectSharpen : public SettingsOf<SettingsEffectSharpen> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectSharpen";

    double level = 0.5;
};

}  // namespace Korvel::Proc
