#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A lens flare, `preset` 1 to 5; 0 draws none.
class SettingsEffectLensFlare : public SettingsOf<SettingsEffectLensFlare> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectLensFlare";

    // The flare's look, 0 to 5; any other value shows none.
    int preset = 0;
};

}  // namespace Korvel::Proc
