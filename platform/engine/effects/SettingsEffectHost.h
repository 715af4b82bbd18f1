#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// An effect-host filter (IFilterEffectHost) over a video or audio stream.
class SettingsEffectHost : public SettingsOf<SettingsEffectHost> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectHost";
};

}  // namespace Korvel::Proc
