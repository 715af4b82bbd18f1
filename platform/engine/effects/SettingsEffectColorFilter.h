#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// One of 36 colour looks (`preset` 0 to 35).
class SettingsEffectColorFilter : public SettingsOf<SettingsEffectColorFilter> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectColorFilter";

    int preset = 0;
};

}  // namespace Korvel::Proc
