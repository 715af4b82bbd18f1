#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Film grain of strength `level` (0 to 1); `type` 0 grey, 1 coloured grain.
class SettingsEffectAddNoize : public SettingsOf<SettingsEffectAddNoize> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectAddNoize";

    void SetLevel(double value) { level = value; }

    double level = 0.15;
    int type = 1;
};

}  // namespace Korvel::Proc
