#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Replaces every colour by its complement; alpha stays.
class SettingsEffectInvert : public SettingsOf<SettingsEffectInvert> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectInvert";
};

}  // namespace Korvel::Proc
